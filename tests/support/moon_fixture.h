#pragma once
// A Moon larger than the test window, with a white square centred on each of
// its 33 listed features, to see where the marks land once the picture is
// scaled down to fit; and the measures the lunar tests take of red marks.
#include <algorithm>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "ui/canvas.h"

namespace ardow::test {

constexpr int kLargeMoonWidth = 990, kLargeMoonHeight = 900;
inline int LargeMoonX(int i) { return 60 + 90 * (i % 11); }  // i = 0..32
inline int LargeMoonY(int i) { return 80 + 300 * (i / 11); }

inline void WriteLargeMarkedMoon(const TempWorkDir& dir) {
    ui::Picture moon;
    moon.Create(kLargeMoonWidth, kLargeMoonHeight, ui::Rgb(60, 60, 60));
    std::string list;
    for (int i = 0; i < 33; ++i) {
        moon.canvas().SetBrushStyle(ui::BrushStyle::Solid);
        moon.canvas().SetBrushColor(ui::Rgb(255, 255, 255));
        moon.canvas().FillRect(LargeMoonX(i) - 15, LargeMoonY(i) - 15, LargeMoonX(i) + 15, LargeMoonY(i) + 15);
        char line[64];
        std::snprintf(line, sizeof line, "%3d %3d Feature %02d\r\n", LargeMoonX(i), LargeMoonY(i), i + 1);
        list += line;
    }
    ASSERT_TRUE(moon.SaveBmp((dir.path() / "moon.bmp").string()));
    dir.WriteText("lunarlst.dat", list);
}

// The smallest box (right and bottom exclusive) around the pixels near (x, y)
// that pass `take`; empty (x1 == x2) when none does.
struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int Width() const { return x2 - x1; }
    int Height() const { return y2 - y1; }
    // Twice the centre, in pixel-corner coordinates, so it stays whole.
    int DoubleCentreX() const { return x1 + x2; }
    int DoubleCentreY() const { return y1 + y2; }
};
template <class Take>
Box BoxAround(const ui::Picture& p, int x, int y, int radius, Take take) {
    Box b{x + radius + 1, y + radius + 1, x - radius, y - radius};
    for (int yy = y - radius; yy <= y + radius; ++yy)
        for (int xx = x - radius; xx <= x + radius; ++xx)
            if (xx >= 0 && yy >= 0 && xx < p.Width() && yy < p.Height() && take(p.Pixel(xx, yy))) {
                b.x1 = std::min(b.x1, xx);
                b.y1 = std::min(b.y1, yy);
                b.x2 = std::max(b.x2, xx + 1);
                b.y2 = std::max(b.y2, yy + 1);
            }
    if (b.x2 <= b.x1) return {};
    return b;
}
inline Box RedBox(const ui::Picture& p, int x, int y, int radius) {
    return BoxAround(p, x, y, radius, [](ui::Color c) { return c == ui::Rgb(255, 0, 0); });
}
// The scaled white square: bright pixels, the red of a mark counted with them.
inline Box SquareBox(const ui::Picture& p, int x, int y, int radius) {
    return BoxAround(p, x, y, radius, [](ui::Color c) { return ui::RedOf(c) >= 158; });
}

}  // namespace ardow::test
