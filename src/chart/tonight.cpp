#include "chart/tonight.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "chart/catalogue.h"
#include "chart/fonts.h"
#include "chart/renderer.h"
#include "sky/cities.h"
#include "sky/zones.h"

namespace ardow {

namespace {

std::string Degrees(double value, char positive, char negative) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f\u00b0 %c", std::fabs(value), value < 0 ? negative : positive);
    return text;
}

// The sine and cosine of every whole degree, worked out once: the grid and
// the horizon are drawn through a few thousand such directions.
struct WholeDegrees {
    std::array<double, 361> sin{}, cos{};
    WholeDegrees() {
        for (int d = 0; d <= 360; ++d) {
            sin[std::size_t(d)] = std::sin(d * (3.14159265358979323846 / 180));
            cos[std::size_t(d)] = std::cos(d * (3.14159265358979323846 / 180));
        }
    }
};

// The direction at whole degrees of altitude (0..90) and azimuth (0..360), as LocalOf gives it.
LocalVector Node(int altDeg, int azDeg) {
    static const WholeDegrees t;
    const double ca = t.cos[std::size_t(altDeg)];
    return {ca * t.sin[std::size_t(azDeg)], ca * t.cos[std::size_t(azDeg)], t.sin[std::size_t(altDeg)]};
}

// A line through the nodes from..to (inclusive) by `step`, each chord drawn
// when one of its ends is on the window. A node beyond the window's reach is
// projected only for a chord that needs it.
template <class NodeAt>
void DrawNodes(ui::Canvas& canvas, const HorizonProjection& projection, const WindowGeometry& geometry, int from,
               int to, int step, NodeAt node) {
    const auto shown = [&](const LocalVector& v, Pixel& p) {
        if (projection.BeyondReach(v)) return false;
        p = projection.ProjectLocal(v);
        return OnScreen(geometry, p);
    };
    LocalVector a = node(from);
    Pixel p;
    bool aShown = shown(a, p);
    for (int i = from + step; i <= to; i += step) {
        const LocalVector b = node(i);
        Pixel q;
        const bool bShown = shown(b, q);
        if (aShown || bShown) {
            const Pixel start = aShown ? p : projection.ProjectLocal(a);
            const Pixel end = bShown ? q : projection.ProjectLocal(b);
            canvas.MoveTo(start.X, start.Y);
            canvas.LineTo(end.X, end.Y);
        }
        a = b;
        p = q;
        aShown = bShown;
    }
}

// The alt-az grid: the parallels of altitude every 10 degrees and the
// verticals every 30 degrees of azimuth, as chords of 2 degrees, each chord
// drawn when one of its ends is on the window.
void DrawHorizonGrid(ui::Canvas& canvas, const HorizonProjection& projection, const WindowGeometry& geometry,
                     const ColorRecord& colors, const HorizonView& facing) {
    canvas.SetPenColor(colors.GridColor.get());
    canvas.SetPenStyle(ui::PenStyle::Dotted);
    for (int alt = 10; alt <= 80; alt += 10)
        DrawNodes(canvas, projection, geometry, 0, 360, 2, [alt](int az) { return Node(alt, az); });
    for (int az = 0; az < 360; az += 30)
        DrawNodes(canvas, projection, geometry, 0, 80, 2, [az](int alt) { return Node(alt, az); });
    // Each parallel named where it crosses the vertical the view faces.
    canvas.SetFont(ToUiFont(colors.GridLabelFont));
    for (int alt = 10; alt <= 80; alt += 10) {
        const Pixel p = projection.ProjectObserved({double(alt), facing.AzDeg});
        if (OnScreen(geometry, p)) canvas.TextOut(p.X + 2, p.Y + 1, std::to_string(alt) + "\u00b0");
    }
}

void PaintGround(ui::Canvas& canvas, std::span<const ui::RowRun> ground) {
    canvas.SetBrushColor(kGroundColor);
    canvas.SetBrushStyle(ui::BrushStyle::Solid);
    canvas.FillRuns(ground);
    canvas.SetBrushStyle(ui::BrushStyle::Clear);
}

void DrawHorizon(ui::Canvas& canvas, const HorizonProjection& projection, const WindowGeometry& geometry,
                 const ColorRecord& colors) {
    canvas.SetPenColor(kHorizonColor);
    canvas.SetPenStyle(ui::PenStyle::Solid);
    DrawNodes(canvas, projection, geometry, 0, 360, 1, [](int az) { return Node(0, az); });
    // The cardinal points stand on the ground just below the horizon, centred on their azimuth.
    canvas.SetFont(ToUiFont(colors.ConLabelFont));
    static constexpr struct {
        const char* letter;
        double az;
    } kCardinals[] = {{"N", 0}, {"E", 90}, {"S", 180}, {"W", 270}};
    for (const auto& c : kCardinals) {
        const Pixel p = projection.ProjectObserved({-2.5, c.az});
        if (!OnScreen(geometry, p)) continue;
        const ui::Canvas::TextBox box = canvas.TextExtent(0, 0, c.letter);
        canvas.TextOut(p.X - (box.right + box.left) / 2, p.Y - (box.bottom + box.top) / 2, c.letter);
    }
}

// The Moon's disk, lit on the side towards the Sun: a pixel is lit when it
// lies beyond the terminator, the half-ellipse whose width follows the lit fraction.
void DrawMoonDisk(ui::Canvas& canvas, Pixel at, double towardSunX, double towardSunY, double litFraction) {
    constexpr int kRadius = 6;
    const double length = std::hypot(towardSunX, towardSunY);
    const double ux = length > 0 ? towardSunX / length : 1, uy = length > 0 ? towardSunY / length : 0;
    const double r = kRadius + 0.5;
    for (int dy = -kRadius; dy <= kRadius; ++dy)
        for (int dx = -kRadius; dx <= kRadius; ++dx) {
            if (dx * dx + dy * dy > r * r) continue;
            const double along = dx * ux + dy * uy, across = -dx * uy + dy * ux;
            const double half = std::sqrt(std::max(0.0, r * r - across * across));
            const bool lit = along > (1 - 2 * litFraction) * half;
            canvas.SetPixel(at.X + dx, at.Y + dy, lit ? ui::Rgb(235, 235, 215) : ui::Rgb(70, 70, 80));
        }
}

}  // namespace

sky::Checked<TonightPlace> PlaceOfCity(const std::string& name, const char* cityLibrary) {
    const auto cities = sky::FindCities(name, 1, cityLibrary);
    if (!cities.Ok()) return sky::Failed<TonightPlace>(cities.Error);
    const sky::City& city = cities.Value.front();
    const auto where = sky::MakePlace(city.LatitudeDeg, city.LongitudeDeg);
    if (!where.Ok()) return sky::Failed<TonightPlace>(where.Error);
    return {{city.Name, false, where.Value, city.TimeZone}};
}

sky::Checked<TonightPlace> PlaceAt(double latitudeDeg, double longitudeDeg) {
    const auto where = sky::MakePlace(latitudeDeg, longitudeDeg);
    if (!where.Ok()) return sky::Failed<TonightPlace>(where.Error);
    return {{"", false, where.Value, "UTC"}};
}

sky::Checked<TonightPlace> PlaceOfSystemZone() {
    const auto zone = sky::SystemZoneName();
    if (!zone.Ok()) return sky::Failed<TonightPlace>(zone.Error);
    const auto city = sky::PrincipalCity(zone.Value);
    if (!city.Ok()) return sky::Failed<TonightPlace>(city.Error);
    const auto where = sky::MakePlace(city.Value.LatitudeDeg, city.Value.LongitudeDeg);
    if (!where.Ok()) return sky::Failed<TonightPlace>(where.Error);
    return {{city.Value.Name, true, where.Value, zone.Value}};
}

sky::Checked<TonightSky> TonightSkyAt(const TonightPlace& place, sky::UtcInstant when) {
    const auto offset = sky::UtcOffsetSeconds(place.Zone, when);
    if (!offset.Ok()) return sky::Failed<TonightSky>(offset.Error);
    auto ephemeris = sky::EphemerisAt(place.Where, when);
    if (!ephemeris.Ok()) return sky::Failed<TonightSky>(ephemeris.Error);
    auto seen = SeeCatalogue(ephemeris.Value.Frame);
    return {{place, std::move(ephemeris.Value), offset.Value, std::move(seen)}};
}

std::string PlaceLine(const TonightPlace& place) {
    const std::string coordinates =
        Degrees(place.Where.LatitudeDeg, 'N', 'S') + ", " + Degrees(place.Where.LongitudeDeg, 'E', 'W');
    if (place.Name.empty()) return "Place: " + coordinates;
    if (place.FromSystemZone) return "Place: " + place.Name + ", from the system time zone";
    return "Place: " + place.Name + " (" + coordinates + ")";
}

std::string TimeLine(const TonightSky& sky) {
    const sky::CivilTime t = sky::CivilFromUtc(sky.Sky.Frame.When(), sky.UtcOffsetSeconds);
    const int minutes = std::abs(sky.UtcOffsetSeconds) / 60;
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d UTC%s%02d:%02d", t.Year, t.Month, t.Day, t.Hour,
                  t.Minute, sky.UtcOffsetSeconds < 0 ? "\u2212" : "+", minutes / 60, minutes % 60);
    return text;
}

ui::Color SkyColor(sky::Daylight daylight, const ColorRecord& colors) {
    switch (daylight) {
        case sky::Daylight::Day: return ui::Rgb(96, 150, 215);
        case sky::Daylight::CivilTwilight: return ui::Rgb(58, 84, 145);
        case sky::Daylight::NauticalTwilight: return ui::Rgb(30, 42, 92);
        case sky::Daylight::AstronomicalTwilight: return ui::Rgb(14, 18, 48);
        case sky::Daylight::Night: break;
    }
    return colors.BackgroundColor.get();
}

ui::Color BodyColor(sky::Body body) {
    switch (body) {
        case sky::Body::Sun: return ui::Rgb(255, 214, 50);
        case sky::Body::Moon: return ui::Rgb(235, 235, 215);
        case sky::Body::Mercury: return ui::Rgb(196, 182, 166);
        case sky::Body::Venus: return ui::Rgb(255, 246, 200);
        case sky::Body::Mars: return ui::Rgb(232, 98, 56);
        case sky::Body::Jupiter: return ui::Rgb(236, 204, 160);
        case sky::Body::Saturn: return ui::Rgb(218, 196, 120);
        case sky::Body::Uranus: return ui::Rgb(150, 220, 228);
        case sky::Body::Neptune: return ui::Rgb(104, 132, 240);
    }
    return 0;
}

std::vector<TonightObject> DrawTonightChart(ui::Canvas& canvas, const TonightSky& sky, const HorizonView& facing,
                                            const ViewState& view, const WindowGeometry& geometry,
                                            const OptionRecord& options, const ColorRecord& colors,
                                            PlottedTable& plotted, const ChartExtras& extras) {
    const sky::SkyFrame& frame = sky.Sky.Frame;
    const HorizonProjection projection(frame, facing, geometry, sky.Seen.get());

    // The ground covers what is drawn below the horizon, so the sky need not be cleared under it.
    const std::vector<ui::RowRun> ground = projection.GroundRuns();
    ClearChart(canvas, SkyColor(sky.Sky.Sky(), colors), geometry, plotted, ground);

    // The star chart's layers in the star chart's order, the grid being this chart's own.
    if (FlagOn(options.GridFlag)) DrawHorizonGrid(canvas, projection, geometry, colors, facing);
    ChartLayers(canvas, view, geometry, options, colors, plotted, projection).DrawCatalogueLayers(extras);

    // The Sun, the Moon and the planets, each with its name.
    std::vector<TonightObject> drawn;
    const Pixel sunPixel = projection.ProjectObserved(sky.Sky.Of(sky::Body::Sun).Seen.Observed);
    for (const sky::Body body : sky::kBodies) {
        const sky::Horizontal seen = sky.Sky.Of(body).Seen.Observed;
        const Pixel p = projection.ProjectObserved(seen);
        if (seen.AltDeg < 0 || !OnScreen(geometry, p)) continue;
        std::string name = sky::BodyName(body);
        int radius = 3;
        if (body == sky::Body::Moon) {
            radius = 6;
            // Towards the Sun along the sky, a few degrees from the Moon.
            const LocalVector m = LocalOf(seen), s = LocalOf(sky.Sky.Of(sky::Body::Sun).Seen.Observed);
            const double along = m[0] * s[0] + m[1] * s[1] + m[2] * s[2];
            LocalVector step{s[0] - along * m[0], s[1] - along * m[1], s[2] - along * m[2]};
            const double length = std::hypot(step[0], step[1], step[2]);
            double tx = sunPixel.X - p.X, ty = sunPixel.Y - p.Y;
            if (length > 0) {
                const LocalVector near{m[0] + 0.05 * step[0] / length, m[1] + 0.05 * step[1] / length,
                                       m[2] + 0.05 * step[2] / length};
                const Pixel q = projection.ProjectObserved(HorizontalOf(near));
                tx = q.X - p.X;
                ty = q.Y - p.Y;
            }
            DrawMoonDisk(canvas, p, tx, ty, sky.Sky.Moon.LitFraction);
            name = sky::MoonLabel(sky.Sky.Moon);
        } else {
            if (body == sky::Body::Sun) radius = 6;
            canvas.SetPenColor(BodyColor(body));
            canvas.SetPenStyle(ui::PenStyle::Solid);
            canvas.SetBrushColor(BodyColor(body));
            canvas.SetBrushStyle(ui::BrushStyle::Solid);
            canvas.Ellipse(p.X - radius, p.Y - radius, p.X + radius + 1, p.Y + radius + 1);
            canvas.SetBrushStyle(ui::BrushStyle::Clear);
        }
        drawn.push_back({name, seen, p, body, radius});
    }

    PaintGround(canvas, ground);
    DrawHorizon(canvas, projection, geometry, colors);

    // The bodies' names go over the ground and the horizon: one low in the
    // sky keeps the whole of its name. The Moon's and the Sun's go last, over
    // a planet's beside them.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const TonightObject& o = *it;
        ui::Font font = ToUiFont(colors.StarLabelFont);
        font.color = BodyColor(*o.Body);
        canvas.SetFont(font);
        canvas.TextOut(o.At.X + o.Radius + 3, o.At.Y - o.Radius - 3, o.Name);
    }

    // Where and when, and how dark, in the top left corner.
    canvas.SetFont(ToUiFont(colors.ConLabelFont));
    const std::string lines[] = {PlaceLine(sky.Place), TimeLine(sky), sky::SunLine(sky.Sky.SunAltitudeDeg())};
    int y = 6;
    for (const std::string& line : lines) {
        const ui::Canvas::TextBox box = canvas.TextExtent(8, y, line);
        canvas.TextOut(8, y, line);
        y = std::max(box.bottom, y + 1) + 3;
    }
    return drawn;
}

std::vector<TonightObject> ListPlotted(const TonightSky& sky, const HorizonView& facing,
                                       const WindowGeometry& geometry, const PlottedTable& plotted) {
    const HorizonProjection projection(sky.Sky.Frame, facing, geometry, sky.Seen.get());
    const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameChartFile, kNamedStarCount);
    const auto messier = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
    std::vector<TonightObject> listed;
    for (int i = 0; i < plotted.PlottedCount; ++i) {
        const PlottedObject& o = plotted.PlottedObjects[std::size_t(i)];
        const std::size_t n = std::size_t(o.Number - 1);
        if (o.Kind == 'M' && n < messier.size())
            listed.push_back({"M" + std::to_string(o.Number),
                              projection.Observed(messier[n].RA.get(), messier[n].Dec.get()),
                              {o.X, o.Y},
                              std::nullopt,
                              0});
        else if (o.Kind == 'S' && n < stars.size())
            listed.push_back({stars[n].Name.str(),
                              projection.Observed(stars[n].RA.get(), stars[n].Dec.get()),
                              {o.X, o.Y},
                              std::nullopt,
                              0});
    }
    return listed;
}

}  // namespace ardow
