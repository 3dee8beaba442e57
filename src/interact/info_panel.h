#pragma once
// The object information panel: a click on a star or Messier object of the
// browsable chart shows its catalogue data here.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interact/chart_host.h"
#include "interact/identify.h"
#include "sky/frame.h"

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

    // What tonight's chart asks of the panel: the chart pixel under a click,
    // the panel's left edge away from it, an entry's lines and catalogue
    // place, and the panel shown with lines of the sky below the seven.
    Pixel ChartPixel(int x, int y) const;
    int LeftAwayFrom(int chartX) const;
    struct EntryFacts {
        InfoText lines;
        sky::Equatorial place;
    };
    std::optional<EntryFacts> FactsOf(int entry) const;
    void ShowLines(const InfoText& lines, const std::vector<std::string>& skyLines, int left);

    std::unique_ptr<ui::Panel> ObjInfoPanel;
    std::unique_ptr<ui::Bevel> Bevel8;
    std::array<std::unique_ptr<ui::Label>, 7> InfoLines;  // InfoLine1 ... InfoLine7
    std::array<std::unique_ptr<ui::Label>, 5> SkyLines;   // below them, on tonight's chart only
    std::unique_ptr<ui::Button> ObjInfoButton;

private:
    ChartHost& host_;
    ChartScene scene_;
};

}  // namespace ardow
