#pragma once
// Charts > Lunar: the Moon with its features marked and named, in Image2.
#include "chart/moon.h"
#include "formats/settings_records.h"
#include "settings/mode_flags.h"
#include "settings/panel_host.h"
#include "ui/controls.h"

namespace ardow {

class TLunarChart {
public:
    // `lunarList` is the Lunar Features list, whose lines name the features.
    TLunarChart(PanelHost& host, ui::MainWindow& window, ui::Image& picture, ModeFlags& mode,
                const ColorRecord& colors, const ui::ListBox& lunarList)
        : host_(host), window_(window), picture_(picture), mode_(mode), colors_(colors), lunarList_(lunarList) {}

    void ChartLunarClick();

private:
    PanelHost& host_;
    ui::MainWindow& window_;
    ui::Image& picture_;
    ModeFlags& mode_;
    const ColorRecord& colors_;
    const ui::ListBox& lunarList_;
};

}  // namespace ardow
