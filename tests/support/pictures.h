#pragma once
// Pixel-for-pixel comparison of what was drawn with what was expected.
#include <algorithm>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "ui/canvas.h"

namespace ardow::test {

// Equal pictures, or where and how they differ. Pixels that `actual` shows in
// the colour `skip` are left out (strokes allowed to lie over what is compared).
inline ::testing::AssertionResult SamePicture(const ui::Picture& actual, const ui::Picture& expected,
                                              std::optional<ui::Color> skip = std::nullopt) {
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return ::testing::AssertionFailure() << "sizes differ: " << actual.Width() << " x " << actual.Height()
                                             << " against " << expected.Width() << " x " << expected.Height();
    int differ = 0, x0 = actual.Width(), y0 = actual.Height(), x1 = -1, y1 = -1;
    std::ostringstream first;
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x) {
            const ui::Color a = actual.Pixel(x, y), e = expected.Pixel(x, y);
            if (a == e || (skip && a == *skip)) continue;
            if (++differ <= 4) first << " (" << x << "," << y << ") is " << std::hex << a << " not " << e << std::dec;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ, within (" << x0 << "," << y0 << ")-(" << x1
                                         << "," << y1 << "):" << first.str();
}

}  // namespace ardow::test
