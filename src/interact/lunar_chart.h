#pragma once
// The Moon picture as the lunar chart and the lunar quiz show it: moon.bmp,
// scaled down to fit the client area when it is larger, so that every feature
// on it can be seen and marked.
#include <optional>
#include <vector>

#include "quiz/mode_flags.h"
#include "quiz/quiz_state.h"
#include "quiz/reference_lists.h"
#include "settings/panel_host.h"
#include "settings/settings_records.h"
#include "ui/canvas.h"
#include "ui/controls.h"

namespace ardow {

constexpr const char* kMoonPicture = "moon.bmp";

struct MoonFit {
    int naturalWidth = 0, naturalHeight = 0;  // moon.bmp's own size
    int shownWidth = 0, shownHeight = 0;      // the picture's size as shown
    // Where a position listed in pixels of moon.bmp lies on the picture shown:
    // the pixel under the listed pixel's centre.
    LunarPosition Shown(LunarPosition listed) const;
};

// Loads moon.bmp into `picture`, scaled down to fit width x height when it is
// larger; nullopt (the picture empty) when it cannot be read.
std::optional<MoonFit> LoadMoonToFit(ui::Picture& picture, int width, int height);

// Reads lunarlst.dat's feature positions into `positions`; false (after the
// platform's message for a malformed field) when they cannot be used. A
// missing file, or one that ends before 33 lines, gives false without a message.
bool LoadLunarPositions(std::vector<LunarPosition>& positions);

// Charts > Lunar: the Moon with its features marked and named, in Image2.
class TLunarChart {
public:
    TLunarChart(PanelHost& host, ui::MainWindow& window, ui::Image& picture, ModeFlags& mode,
                const ColorRecord& colors, const ReferenceLists& lists)
        : host_(host), window_(window), picture_(picture), mode_(mode), colors_(colors), lists_(lists) {}

    void ChartLunarClick();

private:
    PanelHost& host_;
    ui::MainWindow& window_;
    ui::Image& picture_;
    ModeFlags& mode_;
    const ColorRecord& colors_;
    const ReferenceLists& lists_;
};

}  // namespace ardow
