#pragma once
// The sky above a place at an instant, as a stereographic projection in
// altitude and azimuth: the zenith view, centred overhead like a planisphere
// held over one's head (north at the top, east at the left), or a view facing
// one direction. Beside the star chart's Projection, not a copy of it.
#include <array>
#include <optional>

#include "chart/view.h"
#include "sky/frame.h"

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

class HorizonProjection : public SkyProjection {
public:
    HorizonProjection(const sky::SkyFrame& frame, const HorizonView& view, const WindowGeometry& geometry);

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
    // horizon itself): the pixel spans of row y that lie above it, as [x1, x2)
    // ranges clipped to the window.
    struct Span {
        int x1 = 0, x2 = 0;
    };
    std::array<std::optional<Span>, 2> GroundSpans(int y) const;
    // Pixels per unit of the projection plane.
    double Scale() const { return scale_; }
    // For the mouse, unrounded: the chart point of a direction (none for the
    // point behind the view), and the direction of unit length shown at a
    // chart point; the one undoes the other.
    std::optional<ChartPoint> ChartPointOf(const LocalVector& v) const;
    LocalVector LocalAt(double x, double y) const;

private:
    // A catalogue position as the eye sees it, as a direction in the place's
    // east, north and up: rotated, aberrated and lifted by the air without
    // going through angles, so a chart's thousands of positions cost a
    // product and one pair of sines each.
    LocalVector See(long double raHours, long double decDeg) const;
    LocalVector Lifted(long double raHours, long double decDeg) const;
    // The layers ask whether a point is off the window, then where it is:
    // the last two points seen are kept for the second question.
    struct Remembered {
        long double raHours = -1, decDeg = 0;
        LocalVector seen{};
    };
    mutable std::array<Remembered, 2> remembered_{};
    mutable std::size_t nextRemembered_ = 0;
    // The cap of catalogue directions round the view's centre that holds
    // everything the window can show: its centre, its radius, and the
    // half-width in right ascension of its bounding box (none round a pole).
    // A point outside the box is off the window without any trigonometry.
    bool OutsideCap(long double raHours, long double decDeg) const;
    double capRaHours_ = 0, capDecDeg_ = 0, capRadiusDeg_ = 180;
    std::optional<double> capHalfWidthHours_;

    const WindowGeometry& geometry_;
    const sky::SkyFrame& frame_;
    std::array<sky::Vec3, 3> toHorizon_;
    sky::Vec3 velocity_;
    LocalVector right_, up_, centre_;
    double scale_ = 1;
    double viewAltDeg_ = 90;
};

}  // namespace ardow
