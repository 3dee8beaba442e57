// The chart and quiz options panel: its ten boxes from one table, the checks
// each box makes when the focus leaves it, loading and saving a set, and OK.
#include "settings/options_panel.h"

#include <optional>
#include <string_view>
#include <utility>

#include "settings/option_text.h"
#include "settings/settings_files.h"
#include "ui/dialogs.h"
#include "ui/files.h"
#include "ui/panel_parts.h"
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

}  // namespace

// One box: its control, the record field it shows, its mask and rule, its place.
// A number box has a number field and rule, a letter box a letter field and rule.
struct OptionBoxInfo {
    std::unique_ptr<ui::MaskEdit> TOptionsPanel::*edit;
    const char* label;
    int labelLeft, labelTop;
    const char* mask;
    int left, top, width;
    Int16LE OptionRecord::*number;
    const NumberRule* numberRule;
    char OptionRecord::*letter;
    const LetterRule* letterRule;
};

namespace {

// Number boxes first: both are converted before anything else is stored or checked.
const OptionBoxInfo kOptionBoxes[] = {
    {&TOptionsPanel::CfgFieldSizeEdit, "Field size (degrees):", 16, 56, "999;1; ", 192, 56, 33,
     &OptionRecord::FieldSizeDeg, &kFieldSizeRule, nullptr, nullptr},
    {&TOptionsPanel::CfgSLimitEdit, "Southern dec. limit:", 24, 96, "###;1; ", 192, 96, 33,
     &OptionRecord::SouthLimitDeg, &kSouthLimitRule, nullptr, nullptr},
    {&TOptionsPanel::CfgGridEdit, "Coordinate Grid (Y/N):", 16, 136, "C;1;_", 200, 128, 17, nullptr, nullptr,
     &OptionRecord::GridFlag, &kYesNoRule},
    {&TOptionsPanel::CfgBoundsEdit, "Const. Bounds (A/1/N):", 16, 160, "C;1;_", 200, 152, 17, nullptr, nullptr,
     &OptionRecord::BoundsMode, &kModeRule},
    {&TOptionsPanel::CfgLinesEdit, "Const Lines (A/1/N):", 32, 184, "C;1;_", 200, 176, 17, nullptr, nullptr,
     &OptionRecord::LinesMode, &kModeRule},
    {&TOptionsPanel::CfgConLabelsEdit, "Const. Labels (Y/N):", 32, 208, "C;1;_", 200, 200, 17, nullptr, nullptr,
     &OptionRecord::ConLabelsFlag, &kYesNoRule},
    {&TOptionsPanel::CfgStarLabelsEdit, "Star Labels (Y/N):", 48, 232, "C;1;_", 200, 224, 17, nullptr, nullptr,
     &OptionRecord::StarLabelsFlag, &kYesNoRule},
    {&TOptionsPanel::CfgGreekLabelsEdit, "Greek Labels (Y/N):", 40, 256, "C;1;_", 200, 248, 17, nullptr, nullptr,
     &OptionRecord::GreekLabelsFlag, &kYesNoRule},
    {&TOptionsPanel::CfgMObjectsEdit, "Messier Objects (Y/N):", 16, 280, "C;1;_", 200, 272, 17, nullptr, nullptr,
     &OptionRecord::MObjectsFlag, &kYesNoRule},
    {&TOptionsPanel::CfgMLabelsEdit, "Messier Labels (Y/N):", 24, 304, "C;1;_", 200, 296, 17, nullptr, nullptr,
     &OptionRecord::MLabelsFlag, &kYesNoRule},
};

// The ranges under the two number boxes' labels.
struct RangeLabel {
    const char* caption;
    int left, top;
};
const RangeLabel kRangeLabels[] = {{"(15 - 180)", 96, 72}, {"(-90 - 45)", 88, 112}};

bool InRange(long value, const NumberRule& rule) { return value >= rule.lowest && value <= rule.highest; }

std::string NumberText(const ui::MaskEdit& edit) { return WithoutBlanks(edit.Text(), kNumberPositions); }

// Why a box's text cannot be saved, or nothing when it can.
std::optional<std::string> Refusal(const ui::MaskEdit& edit, const OptionBoxInfo& box) {
    if (box.numberRule) {
        const std::string text = NumberText(edit);
        const auto value = ui::StrToInt(text);
        if (!value) return ui::InvalidIntegerMessage(text);
        if (!InRange(*value, *box.numberRule)) return box.numberRule->message;
        return std::nullopt;
    }
    if (box.letterRule->accepted.find(OptionLetter(edit.Text())) != std::string_view::npos) return std::nullopt;
    return box.letterRule->message;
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
    const std::string text = NumberText(edit);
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
bool CheckLetterOnExit(ui::MaskEdit& edit, const OptionBoxInfo& box) {
    const auto refusal = Refusal(edit, box);
    if (refusal) Refuse(edit, *refusal);
    return refusal.has_value();
}

}  // namespace

TOptionsPanel::TOptionsPanel(ui::Container& parent, PanelHost& host, OptionRecord& active,
                             int16_t& optionSetNo)
    : host_(host), active_(active), optionSetNo_(optionSetNo) {
    ConfigGroupBox = ui::MakeGroup(parent, "Chart Options", 2, -23, 249, 368);
    ui::GroupBox& group = *ConfigGroupBox;
    ConfigTitle = std::make_unique<ui::Label>(group, "");
    ConfigTitle->SetBounds(48, 24, 190, 19);
    ConfigTitle->SetFont({ui::Rgb(0, 0, 0), "Arial", 13, ui::Bold});

    auto addLabel = [&](const char* caption, int left, int top) {
        labels_.push_back(ui::MakeLabel(group, caption, left, top, 176 - (left - 16), 16));
    };
    // In the order of the rows of the panel.
    addLabel(kOptionBoxes[0].label, kOptionBoxes[0].labelLeft, kOptionBoxes[0].labelTop);
    addLabel(kRangeLabels[0].caption, kRangeLabels[0].left, kRangeLabels[0].top);
    addLabel(kOptionBoxes[1].label, kOptionBoxes[1].labelLeft, kOptionBoxes[1].labelTop);
    addLabel(kRangeLabels[1].caption, kRangeLabels[1].left, kRangeLabels[1].top);
    for (std::size_t i = 2; i < std::size(kOptionBoxes); ++i)
        addLabel(kOptionBoxes[i].label, kOptionBoxes[i].labelLeft, kOptionBoxes[i].labelTop);

    for (const OptionBoxInfo& box : kOptionBoxes) {
        auto edit = std::make_unique<ui::MaskEdit>(group);
        edit->SetEditMask(box.mask);
        edit->SetBounds(box.left, box.top, box.width, 22);
        edit->OnExit = [this, &box] { BoxExit(box); };
        this->*box.edit = std::move(edit);
    }

    ConfigOkButton = std::make_unique<ui::Button>(group, "OK", ui::Glyph::Ok);
    ConfigOkButton->SetBounds(168, 328, 65, 25);
    ConfigOkButton->SetDefault(true);
    ConfigOkButton->OnClick = [this] { ConfigOkButtonClick(); };
}

void TOptionsPanel::Open(int n) {
    ConfigGroupBox->Show();
    optionSetNo_ = int16_t(n);
    host_.LoadOptions(n);
    host_.DisableMenus();
    CfgFieldSizeEdit->SetFocus();
}

void TOptionsPanel::Load(int n) {
    optionSetNo_ = int16_t(n);
    if (n >= 1 && n <= kOptionSets) ConfigTitle->SetCaption(OptionSetTitle[n - 1]);
    ReadOptionRecord(n, active_);
    for (const OptionBoxInfo& box : kOptionBoxes)
        (this->*box.edit)->SetText(box.number ? std::to_string((active_.*box.number).get())
                                              : std::string(1, active_.*box.letter));
}

bool TOptionsPanel::SaveOptions(int n) {
    // Both numbers are converted before anything is stored, so a refused box
    // leaves the record and the file as they were.
    const OptionRecord unsaved = active_;
    OptionRecord entered = active_;
    for (const OptionBoxInfo& box : kOptionBoxes) {
        const ui::MaskEdit& edit = *(this->*box.edit);
        if (box.number) {
            const auto value = ui::StrToIntReported(NumberText(edit));
            if (!value) return false;
            (entered.*box.number).set(int16_t(*value));
        } else {
            entered.*box.letter = OptionLetter(edit.Text());
        }
    }
    active_ = entered;
    // A set that could not be written is not taken into use either.
    const ui::WriteResult written = WriteOptionRecord(n, active_);
    if (!written) {
        active_ = unsaved;
        ui::Dialogs().ShowMessage(written.message);
    }
    return bool(written);
}

void TOptionsPanel::BoxExit(const OptionBoxInfo& box) {
    if (checkRunning_) return;
    checkRunning_ = true;
    exitReport_ = {};
    ui::MaskEdit& edit = *(this->*box.edit);
    const bool reported = box.number ? CheckNumberOnExit(edit, active_.*box.number, *box.numberRule)
                                     : CheckLetterOnExit(edit, box);
    if (reported) exitReport_ = {&edit, edit.Text()};
    checkRunning_ = false;
}

// Clicking OK (or Enter, which presses it) first moves the focus out of the box
// the user was in, so that box's exit check has just run: what it reported is
// not reported again for the same text.
bool TOptionsPanel::ConfigBoxesAccepted() {
    const Report reported = std::exchange(exitReport_, {});
    for (const OptionBoxInfo& box : kOptionBoxes) {
        ui::MaskEdit& edit = *(this->*box.edit);
        const auto refusal = Refusal(edit, box);
        if (!refusal) continue;
        if (reported.box != &edit || reported.text != edit.Text()) ui::Dialogs().ShowMessage(*refusal);
        edit.SetFocus();
        return false;
    }
    return true;
}

// Nothing half-valid is ever saved: a box that would be refused keeps the panel
// open (and the menus locked) with its message and the focus, and nothing is
// written. Only a set that was written closes the panel.
void TOptionsPanel::ConfigOkButtonClick() {
    if (checkRunning_) return;
    checkRunning_ = true;
    if (ConfigBoxesAccepted() && SaveOptions(optionSetNo_)) {
        ConfigGroupBox->Hide();
        host_.EnableMenus();
    }
    checkRunning_ = false;
}

}  // namespace ardow
