/*
 * Draws small charts into an in-memory picture and checks them by counting or collecting pixels of
 * each palette colour, and by reading the table of plotted objects. The fixture holds one view,
 * geometry, option set and palette, which the tests change before drawing; Layers allows a single
 * star to be plotted, while Draw runs the whole chart. Expected positions come from projecting the
 * same coordinates through the fixture's current view. Tests that need catalogue records make a
 * temporary directory first, write the files into it and only then draw.
 */
#include <set>
#include <utility>

#include "chart_fixture.h"

namespace ardow::test {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Scans the whole picture for an exact colour match, so comparing the result with an expected set
// also catches stray pixels. The pairs are (x, y).
PixelSet LitPixels(const ui::Picture& p, ui::Color color) {
    PixelSet lit;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.Pixel(x, y) == color) lit.insert({x, y});
    return lit;
}

class RendererTest : public ChartTest {
protected:
    // RA 2 h, Dec 10 is the centre of this view and falls on pixel (200, 150) of the 400 x 300
    // window; the tests place their objects around it.
    RendererTest() { view = View(geometry, 2, 10, 40); }

    ChartLayers Layers() {
        Prepare(picture, geometry);
        return ChartLayers(picture.canvas(), view, geometry, options, colors, plotted);
    }
    // The picture takes its size from geometry at the time of the call, so a test must change
    // ImageW or ImageH beforehand.
    void Draw() {
        picture.Create(geometry.ImageW, geometry.ImageH);
        DrawChart(picture.canvas(), view, geometry, options, colors, plotted);
    }
    // Uses the view as it stands now, so after a test recentres the view the same coordinates give
    // another pixel.
    Pixel At(long double ra, long double dec) const { return ProjectPoint(view, geometry, ra, dec); }
};

// The pattern grows through 1, 2, 3, 5, 9 and 11 pixels as the star gets brighter, that is, as the
// magnitude falls. Each threshold is strict: 4.0 still gives one pixel and 3.9999 gives two.
TEST_F(RendererTest, PlotStarPatternsChangeAtTheThresholds) {
    const PixelSet one = {{10, 10}};
    const PixelSet two = {{10, 10}, {11, 10}};
    const PixelSet bar = {{9, 10}, {10, 10}, {11, 10}};
    const PixelSet plus = {{9, 10}, {10, 10}, {11, 10}, {10, 9}, {10, 11}};
    PixelSet square;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) square.insert({10 + dx, 10 + dy});
    PixelSet wide = square;
    wide.insert({8, 10});
    wide.insert({12, 10});

    // The literal 2.3L sits on the threshold and gets the bar, but 2.3 read back from a record is
    // slightly smaller and gets the plus. The two cases below pin down that difference.
    Real48Field stored23;
    stored23.set(2.3L);
    struct Case {
        long double mag;
        const PixelSet* shape;
    } cases[] = {{6.5L, &one},   {4.0L, &one},          {3.9999L, &two},  {3.0L, &two},  {2.9999L, &bar},
                 {2.3L, &bar},   {stored23.get(), &plus}, {1.5L, &plus},  {1.4999L, &square}, {0.5L, &square},
                 {0.4999L, &wide}, {-1.46L, &wide}};
    for (const Case& c : cases) {
        ChartLayers layers = Layers();
        layers.PlotStar(10, 10, c.mag);
        EXPECT_EQ(LitPixels(picture, kStars), *c.shape) << double(c.mag);
    }
}

TEST_F(RendererTest, PlotStarAtTheImageCornerIsClipped) {
    ChartLayers layers = Layers();
    layers.PlotStar(0, 0, -1.0L);
    layers.PlotStar(400, 300, -1.0L);  // ClientW, ClientH: just outside the bitmap
    // The 11-pixel pattern spans two pixels either side in its middle row and one elsewhere. At
    // (0, 0) five of its pixels have no negative coordinate; at (400, 300) only the upper left
    // corner of the square, (399, 299), lies inside.
    EXPECT_EQ(LitPixels(picture, kStars), (PixelSet{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {399, 299}}));
}

TEST_F(RendererTest, PlottedObjectsListMessierObjectsThenNamedStarsInFileOrder) {
    TempWorkDir dir;
    // Messier objects: 3 on screen, 4 just outside the window in a visible cell,
    // the rest far away.
    std::vector<MessierRecord> messier(kMessierCount, Messier(14, -40));
    // Slot n holds object n + 1, so these are M3, M1 and M110. They are filled out of order on
    // purpose: the table must follow the file.
    messier[2] = Messier(2.1, 12);
    messier[0] = Messier(1.9, 8);
    messier[109] = Messier(2.0, 10);
    messier[3] = Messier(2, 27);  // north of the top edge
    WriteRecords("MESSIER.DAT", messier);
    // Named stars: 2 on screen, 1 just outside (listed all the same), 3 far away.
    std::vector<NamedStarRecord> named = {NamedStar(2.05, 11, "Alpha"), NamedStar(2, 27, "Outside"),
                                          NamedStar(14, -40, "Far"), NamedStar(1.95, 9, "Beta")};
    WriteRecords("starname.dat", named);
    // Both conditions must hold for the case to mean anything: the point passes the coarse zone
    // test yet projects outside the window. There M4 is dropped, while the named star is kept.
    ASSERT_FALSE(OnScreen(geometry, At(2, 27)));
    ASSERT_FALSE(ZoneOffScreen(view, 2, 27));

    Draw();
    // Number is the one-based position in the file, not a running count: Beta stays 4 although the
    // third star is skipped.
    struct Entry {
        char kind;
        int number;
        Pixel at;
    } expected[] = {{'M', 1, At(1.9, 8)},    {'M', 3, At(2.1, 12)},  {'M', 110, At(2.0, 10)},
                    {'S', 1, At(2.05, 11)}, {'S', 2, At(2, 27)},    {'S', 4, At(1.95, 9)}};
    ASSERT_EQ(plotted.PlottedCount, 6);
    for (int i = 0; i < 6; ++i) {
        const PlottedObject& o = plotted.PlottedObjects[std::size_t(i)];
        EXPECT_EQ(o.Kind, expected[i].kind) << i;
        EXPECT_EQ(o.Number, expected[i].number) << i;
        EXPECT_EQ((Pixel{o.X, o.Y}), expected[i].at) << i;
    }

    // A second drawing starts the table afresh.
    Draw();
    // Without a reset the count would have reached 12.
    EXPECT_EQ(plotted.PlottedCount, 6);
}

TEST_F(RendererTest, MessierSymbolsAndNumbersFollowTheirFlags) {
    TempWorkDir dir;
    std::vector<MessierRecord> messier(kMessierCount, Messier(14, -40));
    messier[30] = Messier(1.5, 0);   // M31
    messier[31] = Messier(2.0, 0);   // M32: never numbered
    messier[42] = Messier(2.5, 0);   // M43: numbered above
    messier[101] = Messier(2.0, 20); // M102: never numbered
    WriteRecords("MESSIER.DAT", messier);
    // Only the last two flags are on, the Messier symbols and their numbers, so any ink comes from
    // that layer.
    options = Options('N', 'N', 'N', 'N', 'N', 'N', 'Y', 'Y');

    // The pointer stays null if object n was not listed, so these helpers may be called only for
    // plotted objects. The box starts at X + 3, clear of the symbol, whose last column is X + 1.
    const auto right = [&](int n) {  // ink where a number at (X + 2, Y) would be
        const PlottedObject* o = nullptr;
        for (int i = 0; i < plotted.PlottedCount; ++i)
            if (plotted.PlottedObjects[std::size_t(i)].Number == n) o = &plotted.PlottedObjects[std::size_t(i)];
        return Ink(picture, o->X + 3, o->Y, o->X + 14, o->Y + 12);
    };
    // The rows Y - 6 to Y - 4 lie above the symbol, which starts at Y - 2, so only a raised number
    // can leave ink there.
    const auto above = [&](int n) {
        const PlottedObject* o = nullptr;
        for (int i = 0; i < plotted.PlottedCount; ++i)
            if (plotted.PlottedObjects[std::size_t(i)].Number == n) o = &plotted.PlottedObjects[std::size_t(i)];
        return Ink(picture, o->X, o->Y - 6, o->X + 14, o->Y - 3);
    };

    Draw();
    ASSERT_EQ(plotted.PlottedCount, 4);
    EXPECT_GT(right(31), 0);
    EXPECT_EQ(right(32), 0);
    EXPECT_EQ(right(102), 0);
    EXPECT_GT(above(43), 0);
    EXPECT_EQ(above(31), 0);
    // The circle: the box (X - 2, Y - 2)..(X + 2, Y + 2), right and bottom exclusive.
    const Pixel m31 = At(1.5, 0);
    EXPECT_GT(CountColor(picture, kMObject, m31.X - 2, m31.Y - 2, m31.X + 2, m31.Y + 2), 0);
    EXPECT_EQ(CountColor(picture, kMObject, m31.X - 1, m31.Y - 1, m31.X + 1, m31.Y + 1), 0);  // hollow

    options.MLabelsFlag = 'N';
    Draw();
    EXPECT_EQ(right(31), 0);
    EXPECT_GT(CountColor(picture, kMObject), 0);

    // Without symbols nothing of the layer is drawn, numbers included, yet every
    // on-screen object is still listed.
    options.MObjectsFlag = 'N';
    // The number flag goes back on so that the missing numbers can only be due to the symbol flag.
    options.MLabelsFlag = 'Y';
    Draw();
    EXPECT_EQ(CountColor(picture, kMObject), 0);
    EXPECT_EQ(Ink(picture, 0, 0, 400, 300), 0);
    EXPECT_EQ(plotted.PlottedCount, 4);
}

TEST_F(RendererTest, WithEveryLayerOffOnlyBackgroundAndStarsAreDrawn) {
    TempWorkDir dir;
    WriteRecords("stars.dat", std::vector<StarRecord>{Star(2, 10, 1.0), Star(2.2, 5, 5.0), Star(14, -40, 0)});
    // Each layer gets something inside the view, so an empty chart shows that the flags work and
    // not that there was nothing to draw.
    WriteRecords("MESSIER.DAT", std::vector<MessierRecord>{Messier(1.8, 12)});
    WriteRecords("starname.dat", std::vector<NamedStarRecord>{NamedStar(2, 10, "Name")});
    WriteRecords("LINES.DAT", std::vector<LineRecord>{Line(0, 1.8, 5, 2.2, 15)});
    WriteRecords("BOUNDS.DAT", std::vector<BoundRecord>{Bound(0, 1.8, 5), Bound(0, 2.2, 15)});
    WriteRecords("const.dat", std::vector<ConstRecord>{Const(0, 2.1, 8)});
    options = Options('N', 'N', 'N', 'N', 'N', 'N', 'N', 'N');
    geometry.ImageW = 420;  // the fill covers the whole image, beyond the client area
    geometry.ImageH = 310;
    // This colour is neither the background nor a star, so a pixel the fill missed would make the
    // background count fall short.
    picture.Create(geometry.ImageW, geometry.ImageH, ui::Rgb(1, 2, 3));
    DrawChart(picture.canvas(), view, geometry, options, colors, plotted);

    // Magnitude 1.0 gives the nine-pixel square and 5.0 a single pixel; the third star is far
    // outside the view.
    EXPECT_EQ(CountColor(picture, kStars), 9 + 1);
    EXPECT_EQ(CountColor(picture, kChartBackground), 420 * 310 - 10);
    EXPECT_EQ(plotted.PlottedCount, 2);  // the Messier object and the named star
}

TEST_F(RendererTest, TheLayersPaintInOrderStarsOverEverything) {
    TempWorkDir dir;
    // A star on a figure line on a boundary, all through one pixel.
    WriteRecords("stars.dat", std::vector<StarRecord>{Star(2, 10, 1.0)});
    // The line and the boundary run along the same declination on both sides of the star, so they
    // compete for the same pixels.
    WriteRecords("LINES.DAT", std::vector<LineRecord>{Line(0, 1.8, 10, 2.2, 10)});
    WriteRecords("BOUNDS.DAT", std::vector<BoundRecord>{Bound(0, 1.8, 10), Bound(0, 2.2, 10)});
    options = Options('N', '1', '1', 'N', 'N', 'N', 'N', 'N');
    Draw();
    const Pixel star = At(2, 10);
    ASSERT_EQ(star, (Pixel{200, 150}));
    // All nine pixels of the star's square survive, so nothing was painted over it.
    EXPECT_EQ(CountColor(picture, kStars, 199, 149, 202, 152), 9);
    EXPECT_GT(CountColor(picture, kConLine), 0);
    // Mode '1' draws the current constellation in the ordinary colours only.
    EXPECT_EQ(CountColor(picture, kCurLine), 0);
    EXPECT_EQ(CountColor(picture, kCurBound), 0);
    options.BoundsMode = 'A';
    options.LinesMode = 'A';
    Draw();
    EXPECT_GT(CountColor(picture, kCurLine), 0);  // the current one again, over the others
    // The only line belongs to the current constellation, so its second painting hides the
    // ordinary colour completely.
    EXPECT_EQ(CountColor(picture, kConLine), 0);
    // Lower-case codes switch nothing on.
    options = Options('y', 'a', '1', 'y', 'y', 'y', 'y', 'y');
    Draw();
    // The line colours are left out of this sum because the third code is still a valid '1'.
    EXPECT_EQ(CountColor(picture, kConBound) + CountColor(picture, kCurBound) + CountColor(picture, kGrid), 0);
}

TEST_F(RendererTest, MessierRingCirclesTheCentredObject) {
    MessierRecord m42 = Messier(5.59, -5.39, 59);
    // The field is set before centring because centring records it as the home field, checked
    // below.
    view.FieldSize = 30;
    CenterOnMessier(view, geometry, m42);
    EXPECT_EQ(view.CurrentConst, 59);
    EXPECT_EQ(view.HomeRA, m42.RA.get());
    EXPECT_EQ(view.HomeFieldSize, 30);
    EXPECT_EQ(At(m42.RA.get(), m42.Dec.get()), (Pixel{200, 150}));
    Prepare(picture, geometry);
    DrawMessierRing(picture.canvas(), view, geometry, colors, m42);
    // Radius 5 around (200, 150): the box 195..205, right and bottom exclusive.
    EXPECT_GT(CountColor(picture, kMObject), 20);
    // The inner 6 x 6 pixels are empty: the ring is hollow, and this call draws no symbol at its
    // centre.
    EXPECT_EQ(CountColor(picture, kMObject, 197, 147, 203, 153), 0);
    // The whole window's count less the box's count must be zero, so no part of the ring falls
    // outside its box.
    EXPECT_EQ(CountColor(picture, kMObject, 0, 0, 400, 300) - CountColor(picture, kMObject, 195, 145, 205, 155), 0);
}

}  // namespace
}  // namespace ardow::test
