// The chart and quiz options panel: the four commands that open it on a set,
// the checks each box makes when the focus leaves it, and OK.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/ardo_main_form.h"
#include "settings/option_text.h"
#include "ui/dialogs.h"
#include "ui/platform.h"

namespace ardow {

namespace {

// The number boxes have three positions; only those count.
constexpr std::size_t kNumberPositions = 3;

struct NumberRule {
    long lowest, highest;
    const char* message;
};
constexpr NumberRule kFieldSizeRule{15, 180, "Invalid value - must be between 15 and 180"};
constexpr NumberRule kSouthLimitRule{-90, 45, "Invalid value - must be between -90 and 45"};

struct LetterRule {
    std::string_view accepted;
    const char* message;
};
constexpr LetterRule kYesNoRule{"NY", "Invalid value - must be \"Y\",\"N\""};
constexpr LetterRule kModeRule{"1AN", "Invalid value - must be \"A\",\"1\",\"N\""};

bool InRange(long value, const NumberRule& rule) { return value >= rule.lowest && value <= rule.highest; }

// Why a box's text cannot be saved, or nothing when it can.
std::optional<std::string> NumberRefusal(const ui::MaskEdit& edit, const NumberRule& rule) {
    const std::string text = WithoutBlanks(edit.Text(), kNumberPositions);
    const auto value = ui::StrToInt(text);
    if (!value) return ui::InvalidIntegerMessage(text);
    if (!InRange(*value, rule)) return rule.message;
    return std::nullopt;
}

std::optional<std::string> LetterRefusal(const ui::MaskEdit& edit, const LetterRule& rule) {
    if (rule.accepted.find(OptionLetter(edit.Text())) != std::string_view::npos) return std::nullopt;
    return rule.message;
}

void Refuse(ui::MaskEdit& edit, const std::string& message) {
    ui::Dialogs().ShowMessage(message);
    edit.SetFocus();
}

// A whole number is stored at once, refused (focus kept) when out of range, and
// shown without its blanks. An empty box passes; text that is no whole number
// gets the platform's message and stays as typed, and the focus moves on.
// Returns whether a message was shown.
bool CheckNumberOnExit(ui::MaskEdit& edit, Int16LE& field, const NumberRule& rule) {
    const std::string text = WithoutBlanks(edit.Text(), kNumberPositions);
    if (text.empty()) return false;
    const auto value = ui::StrToIntReported(text);
    if (!value) return true;
    field.set(int16_t(*value));
    const bool refused = !InRange(*value, rule);
    if (refused) Refuse(edit, rule.message);
    edit.SetText(text);
    return refused;
}

// A letter box's check stores nothing and leaves the text as typed.
bool CheckLetterOnExit(ui::MaskEdit& edit, const LetterRule& rule) {
    const auto refusal = LetterRefusal(edit, rule);
    if (refusal) Refuse(edit, *refusal);
    return refusal.has_value();
}

}  // namespace

void TArdoMainForm::ConnectConfigPanel() {
    CfgFieldSizeEdit->OnExit = [this] { CfgFieldSizeEditExit(); };
    CfgSLimitEdit->OnExit = [this] { CfgSLimitEditExit(); };
    CfgGridEdit->OnExit = [this] { CfgGridEditExit(); };
    CfgBoundsEdit->OnExit = [this] { CfgBoundsEditExit(); };
    CfgLinesEdit->OnExit = [this] { CfgLinesEditExit(); };
    CfgConLabelsEdit->OnExit = [this] { CfgConLabelsEditExit(); };
    CfgStarLabelsEdit->OnExit = [this] { CfgStarLabelsEditExit(); };
    CfgGreekLabelsEdit->OnExit = [this] { CfgGreekLabelsEditExit(); };
    CfgMObjectsEdit->OnExit = [this] { CfgMObjectsEditExit(); };
    CfgMLabelsEdit->OnExit = [this] { CfgMLabelsEditExit(); };
    ConfigOkButton->OnClick = [this] { ConfigOkButtonClick(); };
}

void TArdoMainForm::OpenConfigPanel(int n) {
    ConfigGroupBox->Show();
    OptionSetNo = int16_t(n);
    LoadOptions(n);
    DisableMenus();
    CfgFieldSizeEdit->SetFocus();
}

void TArdoMainForm::ConQuiz2Click() { OpenConfigPanel(1); }
void TArdoMainForm::StarQuiz2Click() { OpenConfigPanel(2); }
void TArdoMainForm::MesQuiz2Click() { OpenConfigPanel(3); }
void TArdoMainForm::Charts2Click() { OpenConfigPanel(4); }

void TArdoMainForm::RunConfigExitCheck(ui::MaskEdit& box, const std::function<bool()>& check) {
    if (configCheckRunning_) return;
    configCheckRunning_ = true;
    configExitReport_ = {};
    if (check()) configExitReport_ = {&box, box.Text()};
    configCheckRunning_ = false;
}

void TArdoMainForm::CfgFieldSizeEditExit() {
    RunConfigExitCheck(*CfgFieldSizeEdit, [this] {
        return CheckNumberOnExit(*CfgFieldSizeEdit, ActiveOptions.FieldSizeDeg, kFieldSizeRule);
    });
}

void TArdoMainForm::CfgSLimitEditExit() {
    RunConfigExitCheck(*CfgSLimitEdit, [this] {
        return CheckNumberOnExit(*CfgSLimitEdit, ActiveOptions.SouthLimitDeg, kSouthLimitRule);
    });
}

void TArdoMainForm::CfgGridEditExit() {
    RunConfigExitCheck(*CfgGridEdit, [this] { return CheckLetterOnExit(*CfgGridEdit, kYesNoRule); });
}
void TArdoMainForm::CfgBoundsEditExit() {
    RunConfigExitCheck(*CfgBoundsEdit, [this] { return CheckLetterOnExit(*CfgBoundsEdit, kModeRule); });
}
void TArdoMainForm::CfgLinesEditExit() {
    RunConfigExitCheck(*CfgLinesEdit, [this] { return CheckLetterOnExit(*CfgLinesEdit, kModeRule); });
}
void TArdoMainForm::CfgConLabelsEditExit() {
    RunConfigExitCheck(*CfgConLabelsEdit, [this] { return CheckLetterOnExit(*CfgConLabelsEdit, kYesNoRule); });
}
void TArdoMainForm::CfgStarLabelsEditExit() {
    RunConfigExitCheck(*CfgStarLabelsEdit, [this] { return CheckLetterOnExit(*CfgStarLabelsEdit, kYesNoRule); });
}
void TArdoMainForm::CfgGreekLabelsEditExit() {
    RunConfigExitCheck(*CfgGreekLabelsEdit, [this] { return CheckLetterOnExit(*CfgGreekLabelsEdit, kYesNoRule); });
}
void TArdoMainForm::CfgMObjectsEditExit() {
    RunConfigExitCheck(*CfgMObjectsEdit, [this] { return CheckLetterOnExit(*CfgMObjectsEdit, kYesNoRule); });
}
void TArdoMainForm::CfgMLabelsEditExit() {
    RunConfigExitCheck(*CfgMLabelsEdit, [this] { return CheckLetterOnExit(*CfgMLabelsEdit, kYesNoRule); });
}

// Clicking OK (or Enter, which presses it) first moves the focus out of the box
// the user was in, so that box's exit check has just run: what it reported is
// not reported again for the same text.
bool TArdoMainForm::ConfigBoxesAccepted() {
    const ConfigReport reported = std::exchange(configExitReport_, {});
    auto refused = [&](ui::MaskEdit& edit, const std::optional<std::string>& refusal) {
        if (!refusal) return false;
        if (reported.box != &edit || reported.text != edit.Text()) ui::Dialogs().ShowMessage(*refusal);
        edit.SetFocus();
        return true;
    };
    if (refused(*CfgFieldSizeEdit, NumberRefusal(*CfgFieldSizeEdit, kFieldSizeRule))) return false;
    if (refused(*CfgSLimitEdit, NumberRefusal(*CfgSLimitEdit, kSouthLimitRule))) return false;
    const std::pair<ui::MaskEdit*, const LetterRule*> letters[] = {
        {CfgGridEdit.get(), &kYesNoRule},       {CfgBoundsEdit.get(), &kModeRule},
        {CfgLinesEdit.get(), &kModeRule},       {CfgConLabelsEdit.get(), &kYesNoRule},
        {CfgStarLabelsEdit.get(), &kYesNoRule}, {CfgGreekLabelsEdit.get(), &kYesNoRule},
        {CfgMObjectsEdit.get(), &kYesNoRule},   {CfgMLabelsEdit.get(), &kYesNoRule}};
    for (const auto& [edit, rule] : letters)
        if (refused(*edit, LetterRefusal(*edit, *rule))) return false;
    return true;
}

// Nothing half-valid is ever saved: a box that would be refused keeps the panel
// open (and the menus locked) with its message and the focus, and nothing is
// written. Only a set that was written closes the panel.
void TArdoMainForm::ConfigOkButtonClick() {
    if (configCheckRunning_) return;
    configCheckRunning_ = true;
    if (ConfigBoxesAccepted() && SaveOptions(OptionSetNo)) {
        ConfigGroupBox->Hide();
        EnableMenus();
    }
    configCheckRunning_ = false;
}

}  // namespace ardow
