// Option sets: loading and saving through the options panel's boxes, and the
// two reset commands.
#include <cstring>
#include <string>
#include <vector>

#include "app/ardo_main_form.h"
#include "settings/option_text.h"
#include "settings/settings_files.h"
#include "ui/dialogs.h"
#include "ui/files.h"
#include "ui/platform.h"

namespace ardow {

std::string WithoutBlanks(const std::string& text, std::size_t firstChars) {
    std::string out;
    for (char c : text.substr(0, firstChars))
        if (c != ' ') out += c;
    return out;
}

namespace {

std::string ResetRefusal(const char* file, const std::string& problem) {
    return std::string("Could not reset ") + file + ": " + problem + ".";
}

}  // namespace

void TArdoMainForm::CreateConfigPanel() {
    ui::GroupBox& box = *ConfigGroupBox;
    ConfigTitle = std::make_unique<ui::Label>(box, "");
    ConfigTitle->SetBounds(48, 24, 190, 19);
    ConfigTitle->SetFont({ui::Rgb(0, 0, 0), "Arial", 13, ui::Bold});

    struct LabelAt {
        const char* caption;
        int left, top;
    };
    const LabelAt labels[] = {{"Field size (degrees):", 16, 56},   {"(15 - 180)", 96, 72},
                              {"Southern dec. limit:", 24, 96},    {"(-90 - 45)", 88, 112},
                              {"Coordinate Grid (Y/N):", 16, 136}, {"Const. Bounds (A/1/N):", 16, 160},
                              {"Const Lines (A/1/N):", 32, 184},   {"Const. Labels (Y/N):", 32, 208},
                              {"Star Labels (Y/N):", 48, 232},     {"Greek Labels (Y/N):", 40, 256},
                              {"Messier Objects (Y/N):", 16, 280}, {"Messier Labels (Y/N):", 24, 304}};
    for (const auto& l : labels) {
        auto label = std::make_unique<ui::Label>(box, l.caption);
        label->SetBounds(l.left, l.top, 176 - (l.left - 16), 16);
        configLabels_.push_back(std::move(label));
    }

    auto makeEdit = [&](const char* mask, int left, int top, int width) {
        auto edit = std::make_unique<ui::MaskEdit>(box);
        edit->SetEditMask(mask);
        edit->SetBounds(left, top, width, 22);
        return edit;
    };
    CfgFieldSizeEdit = makeEdit("999;1; ", 192, 56, 33);
    CfgSLimitEdit = makeEdit("###;1; ", 192, 96, 33);
    CfgGridEdit = makeEdit("C;1;_", 200, 128, 17);
    CfgBoundsEdit = makeEdit("C;1;_", 200, 152, 17);
    CfgLinesEdit = makeEdit("C;1;_", 200, 176, 17);
    CfgConLabelsEdit = makeEdit("C;1;_", 200, 200, 17);
    CfgStarLabelsEdit = makeEdit("C;1;_", 200, 224, 17);
    CfgGreekLabelsEdit = makeEdit("C;1;_", 200, 248, 17);
    CfgMObjectsEdit = makeEdit("C;1;_", 200, 272, 17);
    CfgMLabelsEdit = makeEdit("C;1;_", 200, 296, 17);

    ConfigOkButton = std::make_unique<ui::Button>(box, "OK", ui::Glyph::Ok);
    ConfigOkButton->SetBounds(168, 328, 65, 25);
    ConfigOkButton->SetDefault(true);
    ConnectConfigPanel();
}

void TArdoMainForm::LoadOptions(int n) {
    OptionSetNo = int16_t(n);
    if (n >= 1 && n <= kOptionSets) ConfigTitle->SetCaption(OptionSetTitle[n - 1]);
    ReadOptionRecord(n, ActiveOptions);
    View.FieldSize = ActiveOptions.FieldSizeDeg.get();

    CfgFieldSizeEdit->SetText(std::to_string(ActiveOptions.FieldSizeDeg.get()));
    CfgSLimitEdit->SetText(std::to_string(ActiveOptions.SouthLimitDeg.get()));
    const std::pair<ui::MaskEdit*, char> flags[] = {
        {CfgGridEdit.get(), ActiveOptions.GridFlag},
        {CfgBoundsEdit.get(), ActiveOptions.BoundsMode},
        {CfgLinesEdit.get(), ActiveOptions.LinesMode},
        {CfgConLabelsEdit.get(), ActiveOptions.ConLabelsFlag},
        {CfgStarLabelsEdit.get(), ActiveOptions.StarLabelsFlag},
        {CfgGreekLabelsEdit.get(), ActiveOptions.GreekLabelsFlag},
        {CfgMObjectsEdit.get(), ActiveOptions.MObjectsFlag},
        {CfgMLabelsEdit.get(), ActiveOptions.MLabelsFlag}};
    for (const auto& [edit, value] : flags) edit->SetText(std::string(1, value));
}

bool TArdoMainForm::SaveOptions(int n) {
    // Both numbers are converted before anything is stored, so a refused box
    // leaves the record and the file as they were.
    const auto fieldSize = ui::StrToIntReported(WithoutBlanks(CfgFieldSizeEdit->Text(), 3));
    if (!fieldSize) return false;
    const auto southLimit = ui::StrToIntReported(WithoutBlanks(CfgSLimitEdit->Text(), 3));
    if (!southLimit) return false;
    const OptionRecord unsaved = ActiveOptions;
    ActiveOptions.FieldSizeDeg.set(int16_t(*fieldSize));
    ActiveOptions.SouthLimitDeg.set(int16_t(*southLimit));
    ActiveOptions.GridFlag = OptionLetter(CfgGridEdit->Text());
    ActiveOptions.BoundsMode = OptionLetter(CfgBoundsEdit->Text());
    ActiveOptions.LinesMode = OptionLetter(CfgLinesEdit->Text());
    ActiveOptions.ConLabelsFlag = OptionLetter(CfgConLabelsEdit->Text());
    ActiveOptions.StarLabelsFlag = OptionLetter(CfgStarLabelsEdit->Text());
    ActiveOptions.GreekLabelsFlag = OptionLetter(CfgGreekLabelsEdit->Text());
    ActiveOptions.MObjectsFlag = OptionLetter(CfgMObjectsEdit->Text());
    ActiveOptions.MLabelsFlag = OptionLetter(CfgMLabelsEdit->Text());
    // A set that could not be written is not taken into use either.
    const ui::WriteResult written = WriteOptionRecord(n, ActiveOptions);
    if (!written) {
        ActiveOptions = unsaved;
        ui::Dialogs().ShowMessage(written.message);
    }
    return bool(written);
}

void TArdoMainForm::ResetConfigClick() {
    if (ui::Dialogs().MessageBox("Reset configuration values to defaults?", "Reset Configuration",
                                 ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    // A missing or damaged defaults file keeps the working file as it was.
    std::string problem;
    const auto defaults = ReadDefaultOptionRecords(&problem);
    if (defaults.empty()) {
        ui::Dialogs().ShowMessage(ResetRefusal(kConfigFile, problem));
        return;
    }
    std::vector<uint8_t> bytes(defaults.size() * sizeof(OptionRecord));
    std::memcpy(bytes.data(), defaults.data(), bytes.size());
    const ui::WriteResult written = ui::WriteFileAtomic(kConfigFile, bytes);
    if (written) ActiveOptions = defaults.back();
    else ui::Dialogs().ShowMessage(written.message);
}

void TArdoMainForm::ResetColorsClick() {
    if (ui::Dialogs().MessageBox("Reset color / font values to defaults?", "Reset Colors / Fonts",
                                 ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    ColorRecord defaults{};
    std::string problem;
    if (!ReadDefaultColorRecord(defaults, &problem)) {
        ui::Dialogs().ShowMessage(ResetRefusal(kColorFile, problem));
        return;
    }
    const ui::WriteResult written = WriteColorRecord(defaults);
    if (written) ColorSettings = defaults;
    else ui::Dialogs().ShowMessage(written.message);
}

}  // namespace ardow
