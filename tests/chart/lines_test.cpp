#include "chart_fixture.h"

namespace ardow::test {
namespace {

class LinesTest : public ChartTest {
protected:

    ChartLayers Layers() {
        Prepare(picture, geometry);
        return ChartLayers(picture.canvas(), view, geometry, options, colors, plotted);
    }
    Pixel At(long double ra, long double dec) const { return ProjectPoint(view, geometry, ra, dec); }
    // Pixels of `color` within 1 pixel of the middle of the chord between two positions.
    int AtMiddle(ui::Color color, long double ra1, long double dec1, long double ra2, long double dec2) const {
        const Pixel a = At(ra1, dec1), b = At(ra2, dec2);
        const int x = (a.X + b.X) / 2, y = (a.Y + b.Y) / 2;
        return CountColor(picture, color, x - 1, y - 1, x + 2, y + 2);
    }
    int InkAt(Pixel p) const { return Ink(picture, p.X, p.Y, p.X + 20, p.Y + 14); }
};

TEST(GridLabelDeclination, RoundsNorthToNearestTenSouthTowardTheEquatorAndClamps) {
    const int cases[][2] = {{25, 30}, {24, 20}, {-27, -20}, {-23, -20}, {-5, 0}, {5, 10}, {0, 0},
                            {83, 70}, {-83, -70}, {-75, -70}, {75, 70}, {65, 70}, {-65, -60}};
    for (const auto& c : cases) EXPECT_EQ(GridLabelDeclination(c[0]), c[1]) << c[0];
}

TEST_F(LinesTest, GridLabelsTheHoursOnOneParallelAndTheDeclinationsOnTwoMeridians) {
    // Nearly the whole hemisphere around 5 h on the equator, so the +-80 nodes are in view.
    geometry = Geometry(1280, 1280);
    view = View(geometry, 5, 0, 180);
    ChartLayers layers = Layers();
    layers.DrawGrid(5, 25);  // the centre declination decides the hour labels' parallel
    const auto hourLabel = [&](int hp, int dec) {
        const Pixel l = At(hp + 0.5L, dec);
        return InkAt({int16_t(l.X - 5), int16_t(l.Y + 3)});
    };
    EXPECT_GT(hourLabel(4, 30), 0);
    EXPECT_GT(hourLabel(6, 30), 0);
    EXPECT_EQ(hourLabel(4, 20), 0);
    EXPECT_EQ(hourLabel(4, 40), 0);
    // Declinations along the centre's hour line, -80 excepted.
    const auto decLabel = [&](int h, int dec) {
        const Pixel p = view.GridPoints[h][dec / 10 + 8];
        return InkAt({int16_t(p.X + 2), int16_t(p.Y + 3)});
    };
    EXPECT_GT(decLabel(5, 80), 0);
    EXPECT_GT(decLabel(5, -70), 0);
    EXPECT_GT(decLabel(5, 0), 0);
    EXPECT_EQ(decLabel(5, -80), 0);
    EXPECT_EQ(decLabel(3, 40), 0);  // other hour lines carry none
    // The equator is solid, the other parallels dotted.
    const Pixel a = view.GridPoints[4][8], b = view.GridPoints[5][8];
    ASSERT_EQ(a.Y, b.Y);
    EXPECT_EQ(CountColor(picture, kGrid, b.X + 1, b.Y, a.X, b.Y + 1), a.X - b.X - 1);
    const Pixel c = view.GridPoints[4][9], d = view.GridPoints[5][9];
    const int along = std::abs(c.X - d.X);
    const int dots = CountColor(picture, kGrid, std::min(c.X, d.X), std::min(c.Y, d.Y) - 1, std::max(c.X, d.X),
                                std::max(c.Y, d.Y) + 2);
    EXPECT_GT(dots, along / 3);
    EXPECT_LT(dots, along * 2 / 3);
}

TEST_F(LinesTest, GridSegmentsWithBothEndsOffScreenAreNotDrawn) {
    view = View(geometry, 16.5, 5, 10);  // inside one grid cell, none of its nodes on screen
    ChartLayers layers = Layers();
    layers.DrawGrid(16, 5);
    EXPECT_EQ(CountColor(picture, kGrid), 0);
    EXPECT_EQ(Ink(picture, 0, 0, 400, 300), 0);
}

// Squares of 3 x 3 degrees; vertices in file order, the last joined back to the first.
std::vector<BoundRecord> Square(uint8_t con, long double ra, long double dec) {
    return {Bound(con, ra, dec), Bound(con, ra + 0.2, dec), Bound(con, ra + 0.2, dec + 3), Bound(con, ra, dec + 3)};
}

TEST_F(LinesTest, BoundsInModeOneForSerpensDrawBothPartsEachClosedOnItself) {
    std::vector<BoundRecord> bounds;
    for (auto part : {Square(74, 15.6, 8), Square(75, 16.1, 2), Square(88, 16.5, -6), Square(76, 15.2, -10)})
        bounds.insert(bounds.end(), part.begin(), part.end());
    WriteRecords("BOUNDS.DAT", bounds);
    view.CurrentConst = kSerpens;
    ChartLayers layers = Layers();
    layers.DrawBounds(kConBound, false);
    // Both parts, with their closing edges.
    EXPECT_GT(AtMiddle(kConBound, 16.1, 2, 16.3, 2), 0);
    EXPECT_GT(AtMiddle(kConBound, 16.1, 5, 16.1, 2), 0);
    EXPECT_GT(AtMiddle(kConBound, 16.5, -6, 16.7, -6), 0);
    EXPECT_GT(AtMiddle(kConBound, 16.5, -3, 16.5, -6), 0);
    // No stroke from one part to the other, and no other constellation.
    EXPECT_EQ(AtMiddle(kConBound, 16.1, 5, 16.5, -6), 0);
    EXPECT_EQ(AtMiddle(kConBound, 15.6, 8, 15.8, 8), 0);
    EXPECT_EQ(AtMiddle(kConBound, 15.2, -10, 15.4, -10), 0);

    Layers().DrawBounds(kConBound, true);
    EXPECT_GT(AtMiddle(kConBound, 15.6, 8, 15.6, 11), 0);   // 74's closing edge
    EXPECT_GT(AtMiddle(kConBound, 15.2, -7, 15.2, -10), 0); // 76's, the file's last outline
    EXPECT_EQ(AtMiddle(kConBound, 15.6, 11, 16.1, 2), 0);

    // Serpens' second part alone is not Serpens.
    view.CurrentConst = kSerpensCauda;
    Layers().DrawBounds(kConBound, false);
    EXPECT_EQ(AtMiddle(kConBound, 16.1, 2, 16.3, 2), 0);
    EXPECT_GT(AtMiddle(kConBound, 16.5, -6, 16.7, -6), 0);
}

TEST_F(LinesTest, AnOutlineOfOneVertexDrawsNothing) {
    WriteRecords("BOUNDS.DAT", std::vector<BoundRecord>{Bound(3, 16, 0)});
    ChartLayers layers = Layers();
    layers.DrawBounds(kConBound, true);
    EXPECT_EQ(CountColor(picture, kConBound), 0);
}

TEST_F(LinesTest, AnOutlineIsClosedWhenItsFirstVertexIsOnScreen) {
    // From the centre down to -60 (drawn: the centre's cell is visible), on to a far
    // point east (not drawn: both cells hidden), and back to the centre (drawn: the
    // first vertex is on screen).
    WriteRecords("BOUNDS.DAT", std::vector<BoundRecord>{Bound(3, 16, 0), Bound(3, 16, -60), Bound(3, 23, 0)});
    ASSERT_TRUE(ZoneOffScreen(view, 16, -60));
    ASSERT_TRUE(ZoneOffScreen(view, 23, 0));
    ChartLayers layers = Layers();
    layers.DrawBounds(kConBound, true);
    EXPECT_EQ(CountColor(picture, kConBound, 200, 151, 201, 300), 149);  // down from the centre
    EXPECT_EQ(CountColor(picture, kConBound, 0, 150, 200, 151), 200);    // the closing chord, to the east
    EXPECT_EQ(CountColor(picture, kConBound), 149 + 200 + 1);
}

TEST_F(LinesTest, FigureLinesOfTheCurrentConstellationExcludeSerpensSecondPart) {
    WriteRecords("LINES.DAT", std::vector<LineRecord>{Line(75, 16.0, 2, 16.3, 5), Line(88, 16.5, -6, 16.7, -3),
                                                      Line(74, 15.6, 8, 15.8, 11)});
    view.CurrentConst = kSerpens;
    ChartLayers layers = Layers();
    layers.DrawLines(kConLine, false);
    EXPECT_GT(AtMiddle(kConLine, 16.0, 2, 16.3, 5), 0);
    EXPECT_EQ(AtMiddle(kConLine, 16.5, -6, 16.7, -3), 0);
    EXPECT_EQ(AtMiddle(kConLine, 15.6, 8, 15.8, 11), 0);
    Layers().DrawLines(kConLine, true);
    EXPECT_GT(AtMiddle(kConLine, 16.5, -6, 16.7, -3), 0);
    EXPECT_GT(AtMiddle(kConLine, 15.6, 8, 15.8, 11), 0);
}

TEST_F(LinesTest, AFigureStrokeWithOneVisibleEndIsDrawnInFull) {
    // From the centre to a point 100 degrees east: the canvas clips the stroke.
    WriteRecords("LINES.DAT", std::vector<LineRecord>{Line(0, 16, 0, 22.7, 0)});
    ChartLayers layers = Layers();
    layers.DrawLines(kConLine, true);
    EXPECT_EQ(CountColor(picture, kConLine, 0, 150, 201, 151), 101);  // every other pixel to the edge
}

TEST_F(LinesTest, AFigureStrokeWhoseSecondEndAloneIsVisibleIsDrawnToo) {
    // The same stroke from the far end: 200 pixels up to, not including, the centre.
    WriteRecords("LINES.DAT", std::vector<LineRecord>{Line(0, 22.7, 0, 16, 0)});
    ASSERT_TRUE(ZoneOffScreen(view, 22.7, 0));
    ChartLayers layers = Layers();
    layers.DrawLines(kConLine, true);
    EXPECT_EQ(CountColor(picture, kConLine, 0, 150, 201, 151), 100);
}

TEST_F(LinesTest, ConstellationLabelsUseTheFixedPositionsAndBothSerpensParts) {
    view = View(geometry, 17, 5, 60);
    // Own positions; 11 and 75 are replaced by their fixed ones, 88 is its own.
    WriteRecords("const.dat", std::vector<ConstRecord>{Const(59, 16.5, 0), Const(11, 17.3, -5), Const(75, 15.8, -8),
                                                       Const(200, 17, 5), Const(88, 17.5, 12)});
    const FixedLabel& serpens = FixedLabelPos[5];
    const FixedLabel& cauda = FixedLabelPos[6];
    ASSERT_EQ(serpens.Con, 75);
    ASSERT_EQ(cauda.Con, 88);
    EXPECT_NEAR(double(cauda.Dec()), -2.0, 1e-12);
    EXPECT_NEAR(double(FixedLabelPos[1].Dec()), -59 - 1 / 60.0, 1e-12);  // Cir: minutes go south too
    EXPECT_NEAR(double(FixedLabelPos[4].RA()), 10 + 7 / 60.0, 1e-12);

    ChartLayers layers = Layers();
    layers.DrawConstLabels();
    EXPECT_GT(InkAt(At(16.5, 0)), 0);
    EXPECT_EQ(InkAt(At(17.3, -5)), 0);  // Cnc's fixed place is off this chart
    EXPECT_EQ(InkAt(At(15.8, -8)), 0);
    EXPECT_GT(InkAt(At(serpens.RA(), serpens.Dec())), 0);
    EXPECT_GT(InkAt(At(cauda.RA(), cauda.Dec())), 0);
    EXPECT_GT(InkAt(At(17.5, 12)), 0);
}

}  // namespace
}  // namespace ardow::test
