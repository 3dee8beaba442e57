#pragma once
// Charts > Find...: one box where the user types a name, with the names that
// match listed under it as one types; choosing one shows the object: the star
// chart centred on it with its information, a constellation's chart, or the
// Moon with its features. On tonight's sky the Sun, the Moon and the planets
// are found too, and the chart there faces what is chosen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/name_index.h"
#include "interact/chart_host.h"
#include "interact/info_panel.h"
#include "interact/lunar_chart.h"
#include "interact/navigation.h"
#include "interact/tonight_chart.h"

namespace ardow {

// What a name that matches nothing is told.
std::string NoSuchNameMessage(const std::string& typed);

class TFindPanel {
public:
    // The panel is made hidden in the window.
    TFindPanel(ChartHost& host, ui::MainWindow& window, TChartNavigation& navigation, TInfoPanel& info,
               TLunarChart& lunar, TTonightChart& tonight);

    void FindClick();
    void NameEditChange();
    // Enter in the box (index -1: no line chosen, the best match is taken) or a
    // click on a line of the list.
    void NameEditChoose(int index);
    void FindCanButtonClick();
    bool Open() const { return FindGroupBox->Visible(); }
    // Every name the program knows, read at the first use.
    NameIndex& Names();

    std::unique_ptr<ui::GroupBox> FindGroupBox;
    std::unique_ptr<ui::Label> NamePrompt;
    std::unique_ptr<ui::CompletionEdit> NameEdit;
    std::unique_ptr<ui::Button> FindOKButton;
    std::unique_ptr<ui::Button> FindCanButton;

private:
    void ShowObject(const NamedObject& object);

    ChartHost& host_;
    TChartNavigation& navigation_;
    TInfoPanel& info_;
    TLunarChart& lunar_;
    TTonightChart& tonight_;
    std::optional<LoadedNames> names_;
    bool problemTold_ = false;
    std::vector<NameMatch> matches_;  // the lines of the list
};

}  // namespace ardow
