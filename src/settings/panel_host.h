#pragma once
// What every panel of the main window needs of it: the menu lock that a panel
// takes while it waits for input, the chart drawing, the immediate repaint of
// what a closing panel covered, and taking an option set into use.
#include <functional>

#include "chart/plotted.h"
#include "chart/renderer.h"
#include "ui/canvas.h"

namespace ui {
class Control;
}

namespace ardow {

// A chart drawn into Image1 in place of the current view's: onto its canvas,
// noting what it plots, with the chart layers of our own as settings.ini sets them.
using ChartDrawing = std::function<void(ui::Canvas& canvas, PlottedTable& plotted, const ChartExtras& extras)>;

class PanelHost {
public:
    virtual void DisableMenus() = 0;
    virtual void EnableMenus() = 0;
    // Draws the current view into Image1.
    virtual void DrawChart() = 0;
    // Draws into Image1 what `draw` draws, hiding and showing it as DrawChart does.
    virtual void DrawChartWith(const ChartDrawing& draw) = 0;
    // Hides Image1 for a picture in Image2; the chart bitmap gives up its pixels.
    virtual void HideChart() = 0;
    // Hides a panel and repaints at once what it covered.
    virtual void HideAndRepaint(ui::Control& panel) = 0;
    // Takes option set n into use (the active options, the view's field size,
    // the options panel's boxes).
    virtual void LoadOptions(int n) = 0;

protected:
    ~PanelHost() = default;
};

}  // namespace ardow
