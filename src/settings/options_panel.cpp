// The chart and quiz options panel: its ten boxes from one table, the checks
// each box makes when the focus leaves it, loading and saving a set, and OK.
#include "settings/options_panel.h"

#include <optional>
#include <string_view>
#include <utility>

#include "formats/settings_fields.h"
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

}  // namespace

// One box: its control, the record field it shows (with its rule and label),
// its mask and its place.
struct OptionBoxInfo {
    std::unique_ptr<ui::MaskEdit> TOptionsPanel::*edit;
    const OptionField& field;
    int labelLeft, labelTop;
    const char* mask;
    int left, top, width;
    bool IsNumber() const { return field.kind == OptionField::Number; }
};

namespace {

constexpr const OptionField& Field(std::size_t offset) { return FieldRow(kOptionFields, offset); }

// Number boxes first: both are converted before anything else is stored or checked.
const OptionBoxInfo kOptionBoxes[] = {
    {&TOptionsPanel::CfgFieldSizeEdit, Field(offsetof(OptionRecord, FieldSizeDeg)), 16, 56, "999;1; ", 192, 56, 33},
    {&TOptionsPanel::CfgSLimitEdit, Field(offsetof(OptionRecord, SouthLimitDeg)), 24, 96, "###;1; ", 192, 96, 33},
    {&TOptionsPanel::CfgGridEdit, Field(offsetof(OptionRecord, GridFlag)), 16, 136, "C;1;_", 200, 128, 17},
    {&TOptionsPanel::CfgBoundsEdit, Field(offsetof(OptionRecord, BoundsMode)), 16, 160, "C;1;_", 200, 152, 17},
    {&TOptionsPanel::CfgLinesEdit, Field(offsetof(OptionRecord, LinesMode)), 32, 184, "C;1;_", 200, 176, 17},
    {&TOptionsPanel::CfgConLabelsEdit, Field(offsetof(OptionRecord, ConLabelsFlag)), 32, 208, "C;1;_", 200, 200, 17},
    {&TOptionsPanel::CfgStarLabelsEdit, Field(offsetof(OptionRecord, StarLabelsFlag)), 48, 232, "C;1;_", 200, 224,
     17},
    {&TOptionsPanel::CfgGreekLabelsEdit, Field(offsetof(OptionRecord, GreekLabelsFlag)), 40, 256, "C;1;_", 200, 248,
     17},
    {&TOptionsPanel::CfgMObjectsEdit, Field(offsetof(OptionRecord, MObjectsFlag)), 16, 280, "C;1;_", 200, 272, 17},
    {&TOptionsPanel::CfgMLabelsEdit, Field(offsetof(OptionRecord, MLabelsFlag)), 24, 304, "C;1;_", 200, 296, 17},
};

// Where the ranges of the two number boxes stand, under their labels.
struct RangeLabel {
    int left, top;
};
const RangeLabel kRangeLabels[] = {{96, 72}, {88, 112}};

std::string RangeCaption(const OptionField& f) {
    return "(" + std::to_string(f.lowest) + " - " + std::to_string(f.highest) + ")";
}

bool InRange(long value, const OptionField& f) { return value >= f.lowest && value <= f.highest; }

std::string NumberText(const ui::MaskEdit& edit) { return WithoutBlanks(edit.Text(), kNumberPositions); }

// Why a box's text cannot be saved, or nothing when it can.
std::optional<std::string> Refusal(const ui::MaskEdit& edit, const OptionBoxInfo& box) {
    if (box.IsNumber()) {
        const std::string text = NumberText(edit);
        const auto value = ui::StrToInt(text);
        if (!value) return ui::InvalidIntegerMessage(text);
        if (!InRange(*value, box.field)) return box.field.message;
        return std::nullopt;
    }
    if (box.field.letters.find(OptionLetter(edit.Text())) != std::string_view::npos) return std::nullopt;
    return box.field.message;
}

void Refuse(ui::MaskEdit& edit, const std::string& message) {
    ui::Dialogs().ShowMessage(message);
    edit.SetFocus();
}

// A whole number is stored at once, refused (focus kept) when out of range, and
// shown without its blanks. An empty box passes; text that is no whole number
// gets the platform's message and stays as typed, and the focus moves on.
// Returns whether a message was shown.
bool CheckNumberOnExit(ui::MaskEdit& edit, Int16LE& stored, const OptionField& field) {
    const std::string text = NumberText(edit);
    if (text.empty()) return false;
    const auto value = ui::StrToIntReported(text);
    if (!value) return true;
    stored.set(int16_t(*value));
    const bool refused = !InRange(*value, field);
    if (refused) Refuse(edit, field.message);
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

    auto addLabel = [&](const std::string& caption, int left, int top) {
        labels_.push_back(ui::MakeLabel(group, caption, left, top, 176 - (left - 16), 16));
    };
    // In the order of the rows of the panel.
    for (std::size_t i = 0; i < std::size(kOptionBoxes); ++i) {
        const OptionBoxInfo& box = kOptionBoxes[i];
        addLabel(box.field.caption, box.labelLeft, box.labelTop);
        if (i < std::size(kRangeLabels))
            addLabel(RangeCaption(box.field), kRangeLabels[i].left, kRangeLabels[i].top);
    }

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
        (this->*box.edit)->SetText(box.IsNumber() ? std::to_string(NumberAt(active_, box.field).get())
                                                  : std::string(1, LetterAt(active_, box.field)));
}

bool TOptionsPanel::SaveOptions(int n) {
    // Both numbers are converted before anything is stored, so a refused box
    // leaves the record and the file as they were.
    const OptionRecord unsaved = active_;
    OptionRecord entered = active_;
    for (const OptionBoxInfo& box : kOptionBoxes) {
        const ui::MaskEdit& edit = *(this->*box.edit);
        if (box.IsNumber()) {
            const auto value = ui::StrToIntReported(NumberText(edit));
            if (!value) return false;
            NumberAt(entered, box.field).set(int16_t(*value));
        } else {
            LetterAt(entered, box.field) = OptionLetter(edit.Text());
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
    const bool reported = box.IsNumber() ? CheckNumberOnExit(edit, NumberAt(active_, box.field), box.field)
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
