#pragma once
// The chart view: which part of the sky is shown, the stereographic projection
// onto the chart image, and the zone table that lets layers skip most records.
#include <array>
#include <cstdint>

#include "formats/fields.h"

namespace ardow {

// Measured once when the main window is created; constant for the run.
struct WindowGeometry {
    int16_t ClientW = 0;
    int16_t ClientH = 0;
    int16_t MidX = 0;
    int16_t MidY = 0;
    int16_t ImageW = 0;
    int16_t ImageH = 0;
};

// The one way a geometry is made: a client area of clientW x clientH whose
// centre is the chart's, and the chart image's size.
inline WindowGeometry MeasuredGeometry(int clientW, int clientH, int imageW, int imageH) {
    return {int16_t(clientW), int16_t(clientH), int16_t(clientW / 2), int16_t(clientH / 2), int16_t(imageW),
            int16_t(imageH)};
}
// An image that fills a client area of width x height, as ardow-chart, the
// worksheet and the benchmarks draw.
inline WindowGeometry ChartGeometry(int width, int height) { return MeasuredGeometry(width, height, width, height); }

struct Pixel {
    int16_t X = 0;
    int16_t Y = 0;
    bool operator==(const Pixel&) const = default;
};

// Real values here are always held rounded through Real48 (see R48).
struct ViewState {
    long double CenterRA = 0;   // hours
    long double CenterDec = 0;  // degrees
    int16_t FieldSize = 0;      // whole degrees
    long double HomeRA = 0;
    long double HomeDec = 0;
    int16_t HomeFieldSize = 0;
    long double CenterRARad = 0;
    long double CenterDecRad = 0;
    long double ChartScale = 0;  // pixels per unit of the projection plane
    int16_t CurrentConst = 0;
    // ZoneVisible[h][d + 9]: the node at h hours, 10*d degrees (d = -9..9) is on screen.
    bool ZoneVisible[24][19] = {};
    // GridPoints[h][d + 8]: the projected node, d = -8..8.
    Pixel GridPoints[24][17] = {};
};

constexpr long double RadPerHour = 0.261845L;
constexpr long double DegToRad = 0.017453292519943295L;

// The field size the scale is computed with. A field of 0 or less (a damaged
// settings file) would divide by zero or mirror the chart: it is drawn as the
// smallest field the program itself offers, 15 degrees. FieldSize keeps its value.
constexpr int16_t kSmallestFieldSize = 15;
int16_t ScaleFieldSize(int16_t fieldSize);

// CenterRARad, CenterDecRad and ChartScale from CenterRA, CenterDec and FieldSize.
void ApplyView(ViewState& view, const WindowGeometry& geometry);
// The same projection centre and scale on another position, leaving the centre
// and home view that navigation uses as they were (a quiz's chart of one object).
void CentreProjectionOn(ViewState& view, const WindowGeometry& geometry, long double raHours, long double decDeg);
// Centres the view on a position, makes it the home view at the current field
// size (what Home returns to) and applies it. The position is stored as given:
// a catalogue's, or one already rounded through Real48.
void CenterAndMakeHome(ViewState& view, const WindowGeometry& geometry, long double raHours, long double decDeg);
// Centres on CurrentConst's const.dat position, makes it the home view and
// applies it. When const.dat has no record for CurrentConst nothing changes
// (the view stays as it was) and false is returned.
bool CenterOnConstellation(ViewState& view, const WindowGeometry& geometry);

// The stereographic projection of the current view, with the centre's sine and
// cosine computed once; Project gives exactly what ProjectPoint gives.
class Projection {
public:
    Projection(const ViewState& view, const WindowGeometry& geometry);
    Pixel Project(long double raHours, long double decDeg) const;
    // The same for a position as a record stores it.
    Pixel Project(const Real48Field& raHours, const Real48Field& decDeg) const;
    // The same projection from the stored sines and cosines of the declination
    // and of the RA difference, for callers that share them between points.
    Pixel FromSines(long double sinDec, long double cosDec, long double sinDA, long double cosDA) const;
    // The RA difference of a position from the centre, as Project rounds it.
    long double RADifference(long double raHours) const;

private:
    // The same in double precision, false where its result could differ.
    bool ProjectDouble(double raHours, double decDeg, Pixel& p) const;
    bool FromSinesDouble(double sinDec, double cosDec, double sinDA, double cosDA, Pixel& p) const;

    long double raRad_, sinDec0_, cosDec0_, scale_;
    int16_t midX_, midY_;
    double raRadd_ = 0, sinDec0d_ = 0, cosDec0d_ = 0, scaled_ = 0;  // the same, as doubles
    bool doubleRoute_ = false;
};

// What the chart layers ask of a projection other than the star chart's own:
// where a catalogue position goes, and whether it is to be left out (off
// screen, or not in the sky that projection shows).
class SkyProjection {
public:
    virtual ~SkyProjection() = default;
    virtual Pixel Project(long double raHours, long double decDeg) const = 0;
    virtual Pixel Project(const Real48Field& raHours, const Real48Field& decDeg) const = 0;
    virtual bool OffScreen(long double raHours, long double decDeg) const = 0;
    virtual bool OffScreen(const Real48Field& raHours, const Real48Field& decDeg) const = 0;
};

// sin x and cos x rounded to Real48: exactly what the library's sine and cosine
// give, only faster.
void StoredSinCos(long double x, long double& s, long double& c);

// Where a point that cannot be projected (the point opposite the centre) goes:
// far off screen, never onto the chart.
constexpr Pixel kFarOffScreen{INT16_MIN, INT16_MIN};

Pixel ProjectPoint(const ViewState& view, const WindowGeometry& geometry, long double raHours, long double decDeg);
// Both edges included: 0 <= X <= ClientW and 0 <= Y <= ClientH.
bool OnScreen(const WindowGeometry& geometry, Pixel p);
// Projects the 24 x 19 nodes of the zone table for the current view.
void BuildZoneTable(ViewState& view, const WindowGeometry& geometry);
// A position a catalogue can hold: 0 <= RA <= 24 hours, -90 <= Dec <= 90
// degrees. Anything else comes from a damaged file and is no place in the sky.
inline bool InSky(long double raHours, long double decDeg) {
    return raHours >= 0 && raHours <= 24 && decDeg >= -90 && decDeg <= 90;
}
// True when no corner of the 1-hour x 10-degree cell holding the position is on
// screen, so the position can be skipped without projecting it.
bool ZoneOffScreen(const ViewState& view, long double raHours, long double decDeg);
// The zone test of positions as records store them, with the answers of
// ZoneOffScreen for their decoded values, looked up per cell: a drawing
// rejects most of its thousands of positions here, before decoding them for
// the projection. Built from a view whose zone table is built.
class ZoneCells {
public:
    explicit ZoneCells(const ViewState& view);
    bool OffScreen(const Real48Field& raHours, const Real48Field& decDeg) const {
        const double ra = StoredDouble(raHours), dec = StoredDouble(decDeg);
        if (!(ra >= 0.0 && ra < 24.0)) return ZoneOffScreen(view_, raHours.get(), decDeg.get());  // a damaged record
        // A stored value has 40 significant bits, so a whole ten lies at least one
        // part in 2^40 away from it: far beyond the product's rounding, and
        // Trunc(dec * 0.1) is exactly the band of the decoded value's dec / 10.
        const int d = dec >= 80.0 ? 8 : dec > -80.0 ? int(dec * 0.1) : -8;
        return hidden_[int(ra)][dec < 0.0 ? d + 8 : d + 9];
    }

private:
    const ViewState& view_;
    // hidden_[h][k]: the southern bands d = -8..0 at k = d + 8, the northern
    // bands d = 0..8 at k = d + 9 (a stored value is never NaN).
    bool hidden_[24][18];
};

}  // namespace ardow
