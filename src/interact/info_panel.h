#pragma once
// The object information panel: a click on a star or Messier object of the
// browsable chart shows its catalogue data here.
#include <array>
#include <memory>

#include "interact/chart_host.h"

namespace ardow {

class TInfoPanel {
public:
    // The panel is made hidden in the scene's window.
    TInfoPanel(ChartHost& host, const ChartScene& scene);

    // The hit test of a chart click at (x, y) in client coordinates.
    void IdentifyObject(int x, int y);
    // Fills the panel from PlottedObjects entry `entry` (from 0) and shows it at
    // `left`; false, showing nothing, when the object's record cannot be read.
    bool ShowObjectInfo(int entry, int left);
    void ObjInfoButtonClick();

    std::unique_ptr<ui::Panel> ObjInfoPanel;
    std::unique_ptr<ui::Bevel> Bevel8;
    std::array<std::unique_ptr<ui::Label>, 7> InfoLines;  // InfoLine1 ... InfoLine7
    std::unique_ptr<ui::Button> ObjInfoButton;

private:
    ChartHost& host_;
    ChartScene scene_;
};

}  // namespace ardow
