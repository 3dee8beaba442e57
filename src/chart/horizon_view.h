#pragma once
// The sky above a place at an instant, as a stereographic projection in
// altitude and azimuth: the zenith view, centred overhead like a planisphere
// held over one's head (north at the top, east at the left), or a view facing
// one direction. Beside the star chart's Projection, not a copy of it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "chart/view.h"
#include "sky/frame.h"
#include "ui/canvas.h"

namespace ardow {

// Which way the chart looks. The zenith view faces south tipped up to the
// zenith, which puts north at the top and east at the left.
struct HorizonView {
    double AzDeg = 180;
    double AltDeg = 90;
    int FieldDeg = 0;  // 0: the whole sky, the horizon fitted to the window

    bool IsZenithView() const { return FieldDeg == 0; }
};

constexpr int kSmallestHorizonField = 15;
constexpr int kLargestHorizonField = 180;
constexpr int kDefaultFacingField = 90;

// A direction in the place's east, north and up.
using LocalVector = sky::Vec3;
LocalVector LocalOf(const sky::Horizontal& h);
sky::Horizontal HorizontalOf(const LocalVector& v);

// How the eye sees a catalogue position from the frame's place at its
// instant: as a direction in the place's east, north and up, rotated,
// aberrated and lifted by the air without going through angles.
class CatalogueSight {
public:
    explicit CatalogueSight(const sky::SkyFrame& frame);
    LocalVector Seen(double raHours, double decDeg) const;
    // The rotation's rows are the place's axes in catalogue axes.
    const std::array<sky::Vec3, 3>& ToHorizon() const { return toHorizon_; }

private:
    const sky::SkyFrame& frame_;
    std::array<sky::Vec3, 3> toHorizon_;
    sky::Vec3 velocity_;
};

// Every position of the chart's catalogue files as CatalogueSight sees it,
// worked out once for a time step, so that a redraw spends no trigonometry
// on them: a chart of half the sky asks for some eight thousand. A position
// it does not hold (a computed one, a file changed since) is worked out as
// it is asked for, to the same bits.
class SeenCatalogue {
public:
    explicit SeenCatalogue(const CatalogueSight& sight);
    // `next` is where the last position asked for was found, plus one: the
    // layers read their files in order, so the next one asked for is mostly
    // there, or a few records on.
    const LocalVector* Find(double raHours, double decDeg, std::size_t& next) const;

private:
    struct Entry {
        uint64_t ra, dec;  // the bits of the position
        LocalVector seen;
    };
    static std::size_t Hash(uint64_t ra, uint64_t dec);
    // Every position of the files, in the order the layers draw them, and a
    // table of open addressing into them (at most half full) that finds the
    // first of each.
    std::vector<Entry> entries_;
    static constexpr uint32_t kNoEntry = ~uint32_t(0);
    std::vector<uint32_t> slots_;
    std::size_t mask_ = 0;
};
std::shared_ptr<const SeenCatalogue> SeeCatalogue(const sky::SkyFrame& frame);

class HorizonProjection : public SkyProjection {
public:
    // `seen`, when given, holds the catalogue as seen from the frame.
    HorizonProjection(const sky::SkyFrame& frame, const HorizonView& view, const WindowGeometry& geometry,
                      const SeenCatalogue* seen = nullptr);

    // Where the eye sees a catalogue position (refraction included), from the
    // frame's fast rotation.
    sky::Horizontal Observed(long double raHours, long double decDeg) const;
    // The pixel of an observed direction; kFarOffScreen for the point behind the view.
    Pixel ProjectObserved(const sky::Horizontal& h) const;
    // The same for a direction in the place's east, north and up, of any length.
    Pixel ProjectLocal(const LocalVector& v) const;

    Pixel Project(long double raHours, long double decDeg) const override;
    Pixel Project(const Real48Field& raHours, const Real48Field& decDeg) const override;
    // Below the horizon, or off the window.
    bool OffScreen(long double raHours, long double decDeg) const override;
    bool OffScreen(const Real48Field& raHours, const Real48Field& decDeg) const override;

    // The horizon's image is a circle (a line when the view faces the
    // horizon itself): the runs of the window's pixels that lie below it, in
    // order of row and then of column.
    std::vector<ui::RowRun> GroundRuns() const;
    // A direction farther from the view's centre than anything the window
    // shows, by more than a degree: its pixel is off the window.
    bool BeyondReach(const LocalVector& v) const;
    // Pixels per unit of the projection plane.
    double Scale() const { return scale_; }
    // For the mouse, unrounded: the chart point of a direction (none for the
    // point behind the view), and the direction of unit length shown at a
    // chart point; the one undoes the other.
    std::optional<ChartPoint> ChartPointOf(const LocalVector& v) const;
    LocalVector LocalAt(double x, double y) const;

private:
    // A catalogue position as the eye sees it, and its pixel. The layers ask
    // whether a point is off the window, then where it is: the last two
    // points seen are kept, with their pixels, for the second question.
    struct Remembered {
        double raHours = -1, decDeg = 0;
        LocalVector seen{};
        std::optional<Pixel> pixel;
    };
    Remembered& See(double raHours, double decDeg) const;
    Pixel PixelOf(Remembered& r) const;
    // The overrides' work, in the doubles every position is stored as.
    bool OffScreenAt(double raHours, double decDeg) const;
    Pixel ProjectAt(double raHours, double decDeg) const;
    // The chart point of a direction, false for the point behind the view.
    bool PlaneOf(const LocalVector& v, double& x, double& y) const;
    mutable std::array<Remembered, 2> remembered_{};
    mutable std::size_t nextRemembered_ = 0;
    mutable std::size_t nextSeen_ = 0;
    // The cap of catalogue directions round the view's centre that holds
    // everything the window can show: its centre, its radius, and the
    // half-width in right ascension of its bounding box (none round a pole).
    // A point outside the box is off the window without any trigonometry.
    bool OutsideCap(double raHours, double decDeg) const;
    double capRaHours_ = 0, capDecDeg_ = 0, capRadiusDeg_ = 180;
    double cosBeyond_ = -2;
    std::optional<double> capHalfWidthHours_;

    const WindowGeometry& geometry_;
    CatalogueSight sight_;
    const SeenCatalogue* seenCatalogue_;
    LocalVector right_, up_, centre_;
    double scale_ = 1;
    double viewAltDeg_ = 90;
};

}  // namespace ardow
