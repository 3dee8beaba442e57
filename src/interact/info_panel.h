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
    // Shows the panel for the object of that kind ('S', 'M') and number if the
    // chart on screen has drawn it, as a click on it would.
    bool ShowPlotted(char kind, int number);
    // The PlottedObjects entry (from 0) of that object, if the chart on screen drew it.
    std::optional<int> PlottedEntry(char kind, int number) const;
    void ObjInfoButtonClick();

    // What tonight's chart asks of the panel: its left edge away from chart
    // column x, an entry's lines, common name and catalogue place, and the
    // panel shown with lines of the sky below.
    int LeftAwayFrom(int chartX) const;
    struct EntryFacts {
        InfoText lines;
        std::string commonName;
        sky::Equatorial place;
    };
    std::optional<EntryFacts> FactsOf(int entry) const;
    void ShowLines(const InfoText& lines, const std::string& commonName, const std::vector<std::string>& skyLines,
                   int left);

    std::unique_ptr<ui::Panel> ObjInfoPanel;
    std::unique_ptr<ui::Bevel> Bevel8;
    std::array<std::unique_ptr<ui::Label>, 7> InfoLines;  // InfoLine1 ... InfoLine7
    // Below them, for a Messier object with a common name: the panel grows by a line.
    std::unique_ptr<ui::Label> CommonNameLine;
    // Below those, on tonight's chart only: the panel grows by their lines.
    std::array<std::unique_ptr<ui::Label>, 5> SkyLines;
    std::unique_ptr<ui::Button> ObjInfoButton;

private:
    // Shows the entry's panel on the half of the window away from chart column x.
    bool ShowAwayFrom(int entry, int x);

    ChartHost& host_;
    ChartScene scene_;
};

}  // namespace ardow
