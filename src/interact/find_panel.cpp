#include "interact/find_panel.h"

#include "chart/catalogue.h"
#include "ui/dialogs.h"
#include "ui/panel_parts.h"
#include "ui/platform.h"

namespace ardow {

std::string NoSuchNameMessage(const std::string& typed) {
    return "No object is called \"" + ui::TrimBlanks(typed) + "\".";
}

TFindPanel::TFindPanel(ChartHost& host, ui::MainWindow& window, TChartNavigation& navigation, TInfoPanel& info,
                       TLunarChart& lunar, TTonightChart& tonight)
    : host_(host), navigation_(navigation), info_(info), lunar_(lunar), tonight_(tonight) {
    FindGroupBox = ui::MakeGroup(window, "Find", 20, 16, 337, 305);
    ui::GroupBox& panel = *FindGroupBox;
    NamePrompt = ui::MakeLabel(panel, "Name, designation or number:", 12, 22, 313, 17);
    NameEdit = std::make_unique<ui::CompletionEdit>(panel);
    NameEdit->SetBounds(12, 42, 313, 212);
    NameEdit->SetMaxLength(int(kTypedNameLimit));
    NameEdit->OnChange = [this] { NameEditChange(); };
    NameEdit->OnChoose = [this](int index) { NameEditChoose(index); };
    NameEdit->OnEscape = [this] { FindCanButtonClick(); };
    FindOKButton = std::make_unique<ui::Button>(panel, "OK", ui::Glyph::Ok);
    FindOKButton->SetBounds(144, 264, 85, 31);
    FindOKButton->OnClick = [this] { NameEditChoose(NameEdit->ChoiceIndex()); };
    FindCanButton = std::make_unique<ui::Button>(panel, "Cancel", ui::Glyph::Cancel);
    FindCanButton->SetBounds(240, 264, 85, 31);
    FindCanButton->SetCancel(true);
    FindCanButton->OnClick = [this] { FindCanButtonClick(); };
}

NameIndex& TFindPanel::Names() {
    if (!names_) names_ = LoadNameIndex();
    return names_->index;
}

void TFindPanel::FindClick() {
    tonight_.NameBodies(Names());
    NameEdit->SetText("");
    FindGroupBox->Show();
    NameEdit->SetFocus();
    host_.DisableMenus();
    // Told once a run: the other names are all there.
    if (!names_->problem.empty() && !problemTold_) {
        problemTold_ = true;
        ui::Dialogs().MessageBox(names_->problem, "Find", ui::Buttons::Ok, ui::Icon::Warning);
        NameEdit->SetFocus();
    }
}

void TFindPanel::NameEditChange() {
    matches_ = Names().Complete(NameEdit->Text());
    std::vector<std::string> lines;
    for (const NameMatch& m : matches_) lines.push_back(MatchText(m));
    NameEdit->SetChoices(lines);
}

void TFindPanel::NameEditChoose(int index) {
    const std::string typed = NameEdit->Text();
    if (ui::TrimBlanks(typed).empty()) return;
    if (matches_.empty()) {
        ui::Dialogs().ShowMessage(NoSuchNameMessage(typed));
        NameEdit->SetFocus();
        return;
    }
    const NamedObject object = matches_[std::size_t(index >= 0 && std::size_t(index) < matches_.size() ? index : 0)].object;
    FindCanButtonClick();
    ShowObject(object);
}

void TFindPanel::FindCanButtonClick() {
    host_.HideAndRepaint(*FindGroupBox);
    host_.EnableMenus();
}

namespace {

// Centred from the catalogue record itself, exactly as the centring panel
// centres on a Messier number; false, reported, when the catalogue lacks it.
template <class Record>
bool CentreOnRecord(TChartNavigation& navigation, const char* file, int count, int number) {
    const auto records = LoadCatalogue<Record>(file, count);
    if (number < 1 || std::size_t(number) > records.size()) {
        ReportMissingChartFile(file);
        return false;
    }
    const Record& r = records[std::size_t(number - 1)];
    navigation.CentreOnPlace(r.RA.get(), r.Dec.get(), r.Con);
    return true;
}

}  // namespace

void TFindPanel::ShowObject(const NamedObject& object) {
    if (tonight_.ShowFound(object)) return;
    const int n = object.number;
    switch (object.kind) {
    case NamedKind::Constellation: navigation_.CentreOnConstellation(int16_t(n)); break;
    case NamedKind::Star:
        if (CentreOnRecord<NamedStarRecord>(navigation_, kStarNameFile, kNamedStarCount, n)) info_.ShowPlotted('S', n);
        break;
    case NamedKind::Messier:
        if (CentreOnRecord<MessierRecord>(navigation_, kMessierFile, kMessierCount, n)) info_.ShowPlotted('M', n);
        break;
    case NamedKind::LunarFeature: lunar_.ChartLunarClick(); break;
    case NamedKind::SkyOfTheMoment: break;  // shown by the sky of the moment that added it
    }
}

}  // namespace ardow
