#pragma once
// What the chart's own panels (centring, navigation pad, information) need of
// the window that holds them: the shared state and the chart picture
// (ChartScene), and the window's common steps (ChartHost).
#include <cstdint>

#include "settings/mode_flags.h"
#include "chart/plotted.h"
#include "chart/view.h"
#include "settings/panel_host.h"
#include "formats/settings_records.h"
#include "ui/controls.h"

namespace ardow {

struct ChartScene {
    ui::MainWindow& window;
    ui::Image& chart;  // Image1
    ModeFlags& mode;
    ViewState& view;
    const WindowGeometry& geometry;
    const ColorRecord& colors;
    const PlottedTable& plotted;
    const ui::ListBox& constList;  // the Const. List, whose lines name the constellations
    int16_t& messierNumber;
};

// The chart bitmap's pixel under client point (x, y): the bitmap is shown
// centred in its image.
inline Pixel ChartPixel(const ui::Image& chart, int x, int y) {
    const int cx = x - chart.Left() - (chart.Width() - chart.picture().Width()) / 2;
    const int cy = y - chart.Top() - (chart.Height() - chart.picture().Height()) / 2;
    return {int16_t(cx), int16_t(cy)};
}

class ChartHost : public PanelHost {
public:
    // A panel other than the pad and the information panel waits for input:
    // the chart under it then takes no identification click and opens no pad.
    virtual bool OtherPanelOpen() const = 0;
    virtual bool NavigationPadOpen() const = 0;

protected:
    ~ChartHost() = default;
};

}  // namespace ardow
