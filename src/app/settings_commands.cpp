// Taking an option set into use, and the two reset commands: the shared
// option set and colours belong to the form.
#include <cstring>
#include <string>
#include <vector>

#include "app/ardo_main_form.h"
#include "settings/settings_files.h"
#include "ui/dialogs.h"
#include "ui/files.h"

namespace ardow {

namespace {

std::string ResetRefusal(const char* file, const std::string& problem) {
    return std::string("Could not reset ") + file + ": " + problem + ".";
}

}  // namespace

void TArdoMainForm::LoadOptions(int n) {
    OptionsPanel->Load(n);
    View.FieldSize = ActiveOptions.FieldSizeDeg.get();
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
