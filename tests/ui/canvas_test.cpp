// The drawing surface: exact pixels of lines, ellipses, rectangles and text.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "ui/canvas.h"
#include "ui/files.h"

namespace {

using Canvas = ui::PixelCanvas;
using ui::Color;
using ui::Picture;
using ui::Rgb;
using Pixels = std::set<std::pair<int, int>>;

constexpr Color kPen = Rgb(255, 0, 0);
constexpr Color kBrush = Rgb(0, 0, 255);
constexpr Color kBack = Rgb(0, 0, 0);

Pixels Lit(const Picture& p, Color c) {
    Pixels out;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.Pixel(x, y) == c) out.insert({x, y});
    return out;
}

std::vector<std::string> Rows(const Picture& p, int x0, int y0, int w, int h) {
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string r;
        for (int x = x0; x < x0 + w; ++x) {
            const Color c = p.Pixel(x, y);
            r += c == kPen ? '#' : c == kBrush ? 'o' : '.';
        }
        rows.push_back(r);
    }
    return rows;
}

// The line rule written out independently: pixel i of n = max(|dx|, |dy|)
// lies i steps along the major axis and i * minor / major, rounded with halves
// away from the start, along the minor axis; the end point is not drawn. A
// dotted pen draws the even pixels only.
Pixels ReferenceLine(long long x0, long long y0, long long x1, long long y1, int w, int h, bool dotted = false) {
    Pixels out;
    const long long dx = x1 - x0, dy = y1 - y0;
    const long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const long long n = xMajor ? adx : ady, m = xMajor ? ady : adx;
    for (long long i = 0; i < n; i += dotted ? 2 : 1) {
        const long long q = (2 * i * m + n) / (2 * n);
        long long x, y;
        if (xMajor) {
            x = x0 + (dx < 0 ? -i : i);
            y = y0 + (dy < 0 ? -q : q);
        } else {
            y = y0 + (dy < 0 ? -i : i);
            x = x0 + (dx < 0 ? -q : q);
        }
        if (x >= 0 && y >= 0 && x < w && y < h) out.insert({int(x), int(y)});
    }
    return out;
}

// The same pixels for strokes too long to step through: only the positions of
// the major axis that fall on the bitmap are worked out, in 128 bits.
Pixels ReferenceLongLine(long long x0, long long y0, long long x1, long long y1, int w, int h) {
    Pixels out;
    const long long dx = x1 - x0, dy = y1 - y0;
    const long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const __int128 n = xMajor ? adx : ady, m = xMajor ? ady : adx;
    const long long major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const bool backwards = (xMajor ? dx : dy) < 0, minorBack = (xMajor ? dy : dx) < 0;
    for (long long major = 0; major < (xMajor ? w : h); ++major) {
        const __int128 i = backwards ? major0 - major : major - major0;
        if (i < 0 || i >= n) continue;
        const __int128 q = (2 * i * m + n) / (2 * n);
        const long long minor = (long long)(minorBack ? minor0 - q : minor0 + q);
        const long long x = xMajor ? major : minor, y = xMajor ? minor : major;
        if (x >= 0 && y >= 0 && x < w && y < h) out.insert({int(x), int(y)});
    }
    return out;
}

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        pic.Create(64, 48, kBack);
        c().SetPenColor(kPen);
        c().SetBrushColor(kBrush);
    }
    Canvas& c() { return pic.canvas(); }
    Picture pic;
};

TEST_F(CanvasTest, LinesStopBeforeTheirEndPoint) {
    c().MoveTo(2, 3);
    c().LineTo(7, 3);  // horizontal
    EXPECT_EQ(Lit(pic, kPen), (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}));

    pic.Create(64, 48, kBack);
    c().MoveTo(5, 9);
    c().LineTo(5, 5);  // vertical, upwards
    EXPECT_EQ(Lit(pic, kPen), (Pixels{{5, 9}, {5, 8}, {5, 7}, {5, 6}}));

    pic.Create(64, 48, kBack);
    c().MoveTo(0, 0);
    c().LineTo(4, 4);  // diagonal
    EXPECT_EQ(Lit(pic, kPen), (Pixels{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));

    // The end point becomes the current point: a second LineTo draws it.
    c().LineTo(6, 4);
    EXPECT_TRUE(Lit(pic, kPen).count({4, 4}));
    EXPECT_FALSE(Lit(pic, kPen).count({6, 4}));

    pic.Create(64, 48, kBack);
    c().MoveTo(3, 3);
    c().LineTo(3, 3);  // zero length: nothing
    EXPECT_TRUE(Lit(pic, kPen).empty());
}

TEST_F(CanvasTest, SlopedLinesRoundHalvesAwayFromTheStart) {
    c().MoveTo(0, 0);
    c().LineTo(8, 3);
    EXPECT_EQ(Lit(pic, kPen), (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 3}}));

    pic.Create(64, 48, kBack);
    c().MoveTo(10, 10);
    c().LineTo(7, 2);  // steep, towards the upper left
    EXPECT_EQ(Lit(pic, kPen), (Pixels{{10, 10}, {10, 9}, {9, 8}, {9, 7}, {8, 6}, {8, 5}, {8, 4}, {7, 3}}));
}

TEST_F(CanvasTest, ClippedLinesKeepTheirPixels) {
    struct Case {
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {-32768, -32768, 32767, 32767}, {-32768, 20, 32767, 30},     {30, -32768, 31, 32767},
        {32767, 40, -32768, 0},         {-40000, -12345, 500, 47},   {-1000000, 24, 1000000, 25},
        {70, 10, -5, 30},               {-32768, 32767, 32767, -32768},
        {100, 100, 200, 200},           {-5, -5, -100, 40},
    };
    for (const Case& k : cases) {
        pic.Create(64, 48, kBack);
        c().MoveTo(k.x0, k.y0);
        c().LineTo(k.x1, k.y1);
        EXPECT_EQ(Lit(pic, kPen), ReferenceLine(k.x0, k.y0, k.x1, k.y1, 64, 48))
            << k.x0 << "," << k.y0 << " -> " << k.x1 << "," << k.y1;
    }
    // The whole int range: only the pixels on the bitmap cost anything.
    pic.Create(64, 48, kBack);
    c().MoveTo(INT_MIN, 5);
    c().LineTo(INT_MAX, 5);
    c().MoveTo(7, INT_MAX);
    c().LineTo(7, INT_MIN);
    Pixels cross;
    for (int x = 0; x < 64; ++x) cross.insert({x, 5});
    for (int y = 0; y < 48; ++y) cross.insert({7, y});
    EXPECT_EQ(Lit(pic, kPen), cross);

    // Sloped strokes from near one end of the int range to the other, through
    // the middle of the bitmap: their clipping needs more than 64 bits.
    const long long a = INT_MAX - 100, b = INT_MAX - 3000;
    const Case longCases[] = {
        {int(32 - a), int(24 - b), int(32 + a), int(24 + b)},
        {int(32 + b), int(24 + a), int(32 - b), int(24 - a)},
        {int(32 + a), int(24 - b), int(32 - a), int(24 + b)},
    };
    for (const Case& k : longCases) {
        pic.Create(64, 48, kBack);
        c().MoveTo(k.x0, k.y0);
        c().LineTo(k.x1, k.y1);
        const Pixels expected = ReferenceLongLine(k.x0, k.y0, k.x1, k.y1, 64, 48);
        EXPECT_GE(expected.size(), 48u);
        EXPECT_EQ(Lit(pic, kPen), expected) << k.x0 << "," << k.y0 << " -> " << k.x1 << "," << k.y1;
    }

    // Many short and long random strokes across and around the bitmap, solid
    // and dotted; a pixel off the bitmap would be a write out of bounds.
    uint32_t s = 12345;
    auto next = [&s](int range) {
        s = s * 1103515245u + 12345u;
        return int((s >> 8) % uint32_t(range)) - range / 2;
    };
    for (int i = 0; i < 600; ++i) {
        const int range = i % 3 == 0 ? 200 : 70000;
        const bool dotted = i % 2 == 1;
        const int x0 = next(range) + 32, y0 = next(range) + 24, x1 = next(range) + 32, y1 = next(range) + 24;
        pic.Create(64, 48, kBack);
        c().SetPenStyle(dotted ? ui::PenStyle::Dotted : ui::PenStyle::Solid);
        c().MoveTo(x0, y0);
        c().LineTo(x1, y1);
        ASSERT_EQ(Lit(pic, kPen), ReferenceLine(x0, y0, x1, y1, 64, 48, dotted))
            << x0 << "," << y0 << " -> " << x1 << "," << y1 << (dotted ? " dotted" : "");
    }
}

TEST_F(CanvasTest, DottedPenAlternatesAndContinuesAcrossLineTo) {
    c().SetPenStyle(ui::PenStyle::Dotted);
    c().MoveTo(0, 1);
    c().LineTo(5, 1);
    c().LineTo(12, 1);  // continues the pattern: pixel 5 is off, 6 on
    Pixels row;
    for (int x = 0; x < 12; x += 2) row.insert({x, 1});
    EXPECT_EQ(Lit(pic, kPen), row);

    // MoveTo starts the pattern again with a pixel drawn.
    pic.Create(64, 48, kBack);
    c().MoveTo(0, 1);
    c().LineTo(3, 1);  // 0 and 2
    c().MoveTo(3, 1);
    c().LineTo(6, 1);  // 3 and 5
    EXPECT_EQ(Lit(pic, kPen), (Pixels{{0, 1}, {2, 1}, {3, 1}, {5, 1}}));

    // The part outside the bitmap counts: from x = -5 the on-screen dots are odd.
    pic.Create(64, 48, kBack);
    c().MoveTo(-5, 2);
    c().LineTo(10, 2);
    EXPECT_EQ(Lit(pic, kPen), (Pixels{{1, 2}, {3, 2}, {5, 2}, {7, 2}, {9, 2}}));

    // Gaps leave what was there.
    pic.Create(64, 48, kBrush);
    c().MoveTo(0, 0);
    c().LineTo(4, 0);
    EXPECT_EQ(Rows(pic, 0, 0, 4, 1)[0], "#o#o");

    c().SetPenStyle(ui::PenStyle::Solid);
    c().MoveTo(0, 3);
    c().LineTo(4, 3);
    EXPECT_EQ(Rows(pic, 0, 3, 4, 1)[0], "####");
}

TEST_F(CanvasTest, SmallEllipsesAreRoundRings) {
    c().SetBrushStyle(ui::BrushStyle::Clear);
    c().Ellipse(10 - 2, 10 - 2, 10 + 2, 10 + 2);  // the Messier symbol's box
    EXPECT_EQ(Rows(pic, 7, 7, 6, 6), (std::vector<std::string>{
                                         "......",
                                         "..##..",
                                         ".#..#.",
                                         ".#..#.",
                                         "..##..",
                                         "......",
                                     }));

    pic.Create(64, 48, kBack);
    c().Ellipse(20, 20, 30, 30);
    EXPECT_EQ(Rows(pic, 20, 20, 10, 10), (std::vector<std::string>{
                                             "...####...",
                                             ".##....##.",
                                             ".#......#.",
                                             "#........#",
                                             "#........#",
                                             "#........#",
                                             "#........#",
                                             ".#......#.",
                                             ".##....##.",
                                             "...####...",
                                         }));
}

TEST_F(CanvasTest, EllipseIsSymmetricAndBrushFillsInside) {
    c().SetBrushStyle(ui::BrushStyle::Clear);
    c().Ellipse(20, 20, 32, 32);  // the star quiz ring
    const auto ring = Rows(pic, 20, 20, 12, 12);
    for (int y = 0; y < 12; ++y) {
        EXPECT_EQ(ring[std::size_t(y)], std::string(ring[std::size_t(y)].rbegin(), ring[std::size_t(y)].rend()));
        EXPECT_EQ(ring[std::size_t(y)], ring[std::size_t(11 - y)]);
        EXPECT_NE(ring[std::size_t(y)].find('#'), std::string::npos) << "row " << y;
    }
    EXPECT_EQ(Lit(pic, kBrush).size(), 0u);  // clear brush: the inside keeps the background
    EXPECT_EQ(pic.Pixel(26, 26), kBack);

    c().SetBrushStyle(ui::BrushStyle::Solid);
    c().Ellipse(40, 20, 50, 30);
    EXPECT_EQ(Rows(pic, 40, 20, 10, 10), (std::vector<std::string>{
                                             "...####...",
                                             ".##oooo##.",
                                             ".#oooooo#.",
                                             "#oooooooo#",
                                             "#oooooooo#",
                                             "#oooooooo#",
                                             "#oooooooo#",
                                             ".#oooooo#.",
                                             ".##oooo##.",
                                             "...####...",
                                         }));
    EXPECT_EQ(pic.Pixel(40, 20), kBack);  // the box corners stay outside
}

TEST_F(CanvasTest, EllipseCutByTheBitmapEdgeKeepsItsPixels) {
    Picture big;
    big.Create(100, 100, kBack);
    big.canvas().SetPenColor(kPen);
    big.canvas().SetBrushColor(kBrush);
    big.canvas().Ellipse(30, 30, 47, 41);
    c().Ellipse(-10, -5, 7, 6);  // the same ellipse, moved by (-40, -35)
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(pic.Pixel(x, y), big.Pixel(x + 40, y + 35)) << x << "," << y;
    c().Ellipse(-40000, -40000, -30000, -30000);  // wholly outside: nothing, and no time
    c().Ellipse(5, 5, 5, 9);                      // empty box
    EXPECT_EQ(pic.Pixel(5, 5), kBack);
}

TEST_F(CanvasTest, FillRectExcludesRightAndBottomAndClips) {
    c().FillRect(2, 3, 5, 6);
    Pixels expected;
    for (int y = 3; y < 6; ++y)
        for (int x = 2; x < 5; ++x) expected.insert({x, y});
    EXPECT_EQ(Lit(pic, kBrush), expected);

    pic.Create(64, 48, kBack);
    c().FillRect(-100, -100, 2, 1);
    EXPECT_EQ(Lit(pic, kBrush), (Pixels{{0, 0}, {1, 0}}));

    pic.Create(64, 48, kBack);
    c().FillRect(60, 40, 1000, 1000);
    EXPECT_EQ(Lit(pic, kBrush).size(), 4u * 8u);
    EXPECT_EQ(pic.Pixel(63, 47), kBrush);

    // Corners in either order; empty and outside rectangles fill nothing.
    pic.Create(64, 48, kBack);
    c().FillRect(5, 6, 2, 3);
    EXPECT_EQ(Lit(pic, kBrush), expected);
    for (auto [x1, y1, x2, y2] : {std::array{4, 4, 4, 9}, {4, 4, 9, 4}, {64, 0, 90, 48}, {-9, -9, 0, 0}}) {
        c().FillRect(x1, y1, x2, y2);
        EXPECT_EQ(Lit(pic, kBrush), expected) << x1 << "," << y1 << "," << x2 << "," << y2;
    }

    // Whole rows, and the whole bitmap of an odd width.
    pic.Create(63, 47, kBack);
    c().FillRect(0, 10, 63, 13);
    EXPECT_EQ(Lit(pic, kBrush).size(), 3u * 63u);
    EXPECT_EQ(pic.Pixel(0, 9), kBack);
    EXPECT_EQ(pic.Pixel(62, 13), kBack);
    c().SetBrushColor(kPen);
    c().FillRect(0, 0, 63, 47);
    EXPECT_EQ(Lit(pic, kPen).size(), 63u * 47u);
}

// A fill of the whole picture but its later runs (tonight's ground) leaves
// their pixels as they were; the runs filled next take the brush, clipped to
// the picture; and the marks draw the same again on another picture.
TEST_F(CanvasTest, FillRectButLeavesTheRunsThatFillRunsFills) {
    constexpr Color kInk = Rgb(0, 255, 0);
    const std::vector<ui::RowRun> runs = {{-1, 0, 64}, {0, 0, 3},  {5, 0, 10},  {5, 50, 64},
                                          {6, 3, 4},   {7, -5, 2}, {7, 60, 100}, {47, 0, 64}, {48, 0, 5}};
    Pixels inRuns;
    for (const ui::RowRun& r : runs)
        for (int x = std::max(r.x1, 0); x < std::min(r.x2, 64); ++x)
            if (r.y >= 0 && r.y < 48) inRuns.insert({x, r.y});
    ASSERT_EQ(inRuns.size(), 3u + 10 + 14 + 1 + 2 + 4 + 64);

    pic.Create(64, 48, kPen);
    c().SetPixel(0, 1, kPen);  // the picture has pixels of its own now
    c().SetBrushColor(kBrush);
    c().FillRectBut(0, 0, 64, 48, runs);
    EXPECT_EQ(Lit(pic, kPen), inRuns);
    EXPECT_EQ(Lit(pic, kBrush).size(), std::size_t(64 * 48) - inRuns.size());

    c().SetBrushColor(kInk);
    c().FillRuns(runs);
    EXPECT_EQ(Lit(pic, kInk), inRuns);
    EXPECT_EQ(Lit(pic, kBrush).size(), std::size_t(64 * 48) - inRuns.size());

    Picture again;
    again.Create(64, 48, kBack);
    pic.Redraw(again.canvas(), {}, {});
    EXPECT_EQ(Lit(again, kInk), inRuns);
    EXPECT_EQ(Lit(again, kBrush).size(), std::size_t(64 * 48) - inRuns.size());
}

TEST_F(CanvasTest, PixelsKeepTheColourLayoutAndIgnoreOutside) {
    c().SetPixel(3, 4, Rgb(1, 2, 3));
    EXPECT_EQ(pic.Pixel(3, 4), Color(0x030201));
    EXPECT_EQ(c().Pixel(3, 4), Color(0x030201));
    EXPECT_EQ(ui::RedOf(pic.Pixel(3, 4)), 1);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {64, 0}, {0, 48}, {-32768, 32767}}) {
        c().SetPixel(x, y, kPen);
        EXPECT_EQ(pic.Pixel(x, y), 0u);
    }
    EXPECT_EQ(Lit(pic, kPen).size(), 0u);
}

TEST(Picture, SavesLoadsByNameWithoutCaseAndCopiesDeeply) {
    const ardow::test::TempWorkDir dir;

    Picture p;
    p.Create(5, 4, Rgb(10, 20, 30));
    p.canvas().SetPixel(1, 2, Rgb(200, 100, 50));
    ASSERT_TRUE(p.SaveBmp("Title.bmp"));

    Picture q;
    ASSERT_TRUE(q.LoadFromFile("TITLE.BMP"));
    EXPECT_EQ(q.Width(), 5);
    EXPECT_EQ(q.Height(), 4);
    EXPECT_EQ(q.Pixel(1, 2), Rgb(200, 100, 50));
    EXPECT_EQ(q.Pixel(0, 0), Rgb(10, 20, 30));

    Picture r;
    r.CopyFrom(q);
    r.canvas().SetPixel(0, 0, kPen);
    EXPECT_EQ(q.Pixel(0, 0), Rgb(10, 20, 30));
    EXPECT_EQ(r.Pixel(0, 0), kPen);

    EXPECT_FALSE(q.LoadFromFile("missing.bmp"));
    EXPECT_TRUE(q.Empty());
    q.canvas().MoveTo(0, 0);  // drawing on an empty picture does nothing
    q.canvas().LineTo(5, 5);
    q.canvas().TextOut(0, 0, "x");
}

// ---- text ----

ui::Font TextFont(const std::string& face, int points = 12) { return ui::Font{Rgb(255, 255, 0), face, points, 0}; }

Pixels Changed(const Picture& p, Color background) {
    Pixels out;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.Pixel(x, y) != background) out.insert({x, y});
    return out;
}

Pixels Shifted(const Pixels& px, int dx, int dy) {
    Pixels out;
    for (auto [x, y] : px) out.insert({x + dx, y + dy});
    return out;
}

TEST_F(CanvasTest, TextHasItsTopLeftAtThePointOnATransparentBackground) {
    pic.Create(120, 60, kBrush);
    c().SetFont(TextFont("Arial"));
    c().TextOut(10, 20, "Vega");
    const Pixels ink = Changed(pic, kBrush);
    ASSERT_FALSE(ink.empty());
    for (auto [x, y] : ink) {
        EXPECT_GE(x, 9);
        EXPECT_GE(y, 20);
        EXPECT_LT(y, 20 + 20);
    }
    EXPECT_EQ(Lit(pic, Rgb(255, 255, 0)), ink);  // no blended pixels: the font colour or untouched
    EXPECT_EQ(pic.Pixel(119, 59), kBrush);

    // Drawn again elsewhere: the same pixels, moved.
    Picture other;
    other.Create(120, 60, kBrush);
    other.canvas().SetFont(TextFont("Arial"));
    other.canvas().TextOut(30, 25, "Vega");
    EXPECT_EQ(Changed(other, kBrush), Shifted(ink, 20, 5));

    // Partly outside the bitmap: only the part inside, unchanged.
    Picture cut;
    cut.Create(120, 60, kBrush);
    cut.canvas().SetFont(TextFont("Arial"));
    cut.canvas().TextOut(-5, -22, "Vega");
    const Pixels expected = [&] {
        Pixels e;
        for (auto [x, y] : Shifted(ink, -15, -42))
            if (x >= 0 && y >= 0) e.insert({x, y});
        return e;
    }();
    EXPECT_EQ(Changed(cut, kBrush), expected);
}

TEST_F(CanvasTest, TextSizeFollowsThePoints) {
    pic.Create(200, 80, kBack);
    c().SetFont(TextFont("Arial", 8));
    c().TextOut(0, 0, "HH");
    int small = 0;
    for (auto [x, y] : Changed(pic, kBack)) small = std::max(small, y + 1);
    pic.Create(200, 80, kBack);
    c().SetFont(TextFont("Arial", 24));
    c().TextOut(0, 0, "HH");
    int large = 0;
    for (auto [x, y] : Changed(pic, kBack)) large = std::max(large, y + 1);
    EXPECT_GT(large, 2 * small);
    EXPECT_EQ(c().CurrentFont(), TextFont("Arial", 24));
}

// The Symbol face shows Latin letters as Greek ones, drawn in DejaVu Sans.
// Drawn again on another canvas, a picture gives its marks, each colour
// through the ink; one told to keep no marks gives its pixels as they are,
// and keeps them again when told to.
TEST(Picture, RedrawGivesTheMarksOrWithoutThemThePixels) {
    constexpr Color kInk = Rgb(0, 255, 0);
    const auto inked = [](Color) { return kInk; };
    const auto drawLine = [](Picture& p) {
        p.Create(40, 30, kBack);
        p.canvas().SetPenColor(kPen);
        p.canvas().MoveTo(5, 10);
        p.canvas().LineTo(30, 10);
    };
    const auto redrawn = [&inked](const Picture& p) {
        auto out = std::make_unique<Picture>();
        out->Create(p.Width(), p.Height(), Rgb(9, 9, 9));
        p.Redraw(out->canvas(), inked, {});
        return out;
    };
    Pixels line;
    for (int x = 5; x < 30; ++x) line.insert({x, 10});

    Picture kept;
    drawLine(kept);
    EXPECT_TRUE(kept.HasMarks());
    EXPECT_EQ(Lit(*redrawn(kept), kInk), line) << "the line's mark, in the ink";

    Picture pixelsOnly;
    pixelsOnly.KeepMarks(false);
    drawLine(pixelsOnly);
    const auto again = redrawn(pixelsOnly);
    EXPECT_EQ(Lit(*again, kPen), line) << "the picture's own pixels";
    EXPECT_TRUE(Lit(*again, kInk).empty());
    EXPECT_EQ(Lit(*again, kBack).size(), std::size_t(40 * 30) - line.size());

    pixelsOnly.KeepMarks(true);
    drawLine(pixelsOnly);
    EXPECT_EQ(Lit(*redrawn(pixelsOnly), kInk), line) << "marks kept again";
}

TEST(SymbolFace, TranslatesTheSymbolCoding) {
    const std::pair<char, const char*> table[] = {
        {'a', "α"}, {'b', "β"}, {'g', "γ"}, {'d', "δ"}, {'e', "ε"}, {'z', "ζ"}, {'h', "η"}, {'q', "θ"},
        {'J', "ϑ"}, {'i', "ι"}, {'k', "κ"}, {'l', "λ"}, {'m', "μ"}, {'n', "ν"}, {'x', "ξ"}, {'o', "ο"},
        {'p', "π"}, {'r', "ρ"}, {'s', "σ"}, {'t', "τ"}, {'u', "υ"}, {'f', "φ"}, {'j', "ϕ"}, {'c', "χ"},
        {'y', "ψ"}, {'w', "ω"}, {'A', "Α"}, {'B', "Β"}, {'G', "Γ"}, {'D', "Δ"}, {'E', "Ε"}, {'Z', "Ζ"},
        {'H', "Η"}, {'Q', "Θ"}, {'I', "Ι"}, {'K', "Κ"}, {'L', "Λ"}, {'M', "Μ"}, {'N', "Ν"}, {'X', "Ξ"},
        {'O', "Ο"}, {'P', "Π"}, {'R', "Ρ"}, {'S', "Σ"}, {'T', "Τ"}, {'U', "Υ"}, {'F', "Φ"}, {'C', "Χ"},
        {'Y', "Ψ"}, {'W', "Ω"}, {'\xE3', "©"}, {'5', "5"},
    };
    auto draw = [](const std::string& face, const std::string& text) {
        Picture p;
        p.Create(40, 40, kBack);
        p.canvas().SetFont(ui::Font{Rgb(255, 255, 255), face, 16, ui::Bold});
        p.canvas().TextOut(4, 4, text);
        return Changed(p, kBack);
    };
    for (auto [symbol, greek] : table) {
        const Pixels drawn = draw("Symbol", std::string(1, symbol));
        EXPECT_FALSE(drawn.empty()) << symbol;
        EXPECT_EQ(drawn, draw("DejaVu Sans", greek)) << symbol << " -> " << greek;
    }
    EXPECT_NE(draw("Symbol", "a"), draw("DejaVu Sans", "a"));
    EXPECT_NE(draw("symbol", "a"), draw("DejaVu Sans", "α"));  // only the exact face name
}

}  // namespace
