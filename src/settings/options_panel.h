#pragma once
// The chart and quiz options panel: one option set's ten boxes, each checked
// when the focus leaves it and all checked again before OK saves the set.
#include <memory>
#include <string>
#include <vector>

#include "settings/panel_host.h"
#include "formats/settings_records.h"
#include "ui/controls.h"

namespace ardow {

struct OptionBoxInfo;

class TOptionsPanel {
public:
    // The panel is made hidden, at its place in `parent`.
    TOptionsPanel(ui::Container& parent, PanelHost& host, OptionRecord& active, int16_t& optionSetNo);

    // Opens the panel on set n (the four Options > ... Config. items).
    void Open(int n);
    // Reads set n into the active options and shows it in the boxes.
    void Load(int n);
    // Stores the boxes into the active options and writes set n; false (and
    // nothing stored) when a number box is refused or the file cannot be written.
    bool SaveOptions(int n);
    bool Visible() const { return ConfigGroupBox->Visible(); }
    void ConfigOkButtonClick();

    std::unique_ptr<ui::GroupBox> ConfigGroupBox;
    std::unique_ptr<ui::Label> ConfigTitle;
    std::unique_ptr<ui::MaskEdit> CfgFieldSizeEdit;
    std::unique_ptr<ui::MaskEdit> CfgSLimitEdit;
    std::unique_ptr<ui::MaskEdit> CfgGridEdit;
    std::unique_ptr<ui::MaskEdit> CfgBoundsEdit;
    std::unique_ptr<ui::MaskEdit> CfgLinesEdit;
    std::unique_ptr<ui::MaskEdit> CfgConLabelsEdit;
    std::unique_ptr<ui::MaskEdit> CfgStarLabelsEdit;
    std::unique_ptr<ui::MaskEdit> CfgGreekLabelsEdit;
    std::unique_ptr<ui::MaskEdit> CfgMObjectsEdit;
    std::unique_ptr<ui::MaskEdit> CfgMLabelsEdit;
    std::unique_ptr<ui::Button> ConfigOkButton;

private:
    // The check of one box as its focus leaves, unless a check is running
    // already: putting the focus back into a refused box makes the box it was
    // moving to lose it, and that box was never left.
    void BoxExit(const OptionBoxInfo& box);
    // Every box checked before OK saves; false (message shown, focus in the
    // refused box) when one is refused.
    bool ConfigBoxesAccepted();

    PanelHost& host_;
    OptionRecord& active_;
    int16_t& optionSetNo_;
    std::vector<std::unique_ptr<ui::Label>> labels_;
    struct Report {
        const ui::MaskEdit* box = nullptr;
        std::string text;
    };
    bool checkRunning_ = false;
    Report exitReport_;  // what the last exit check reported, not to be reported twice
};

}  // namespace ardow
