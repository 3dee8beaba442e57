#include "support/scripted_dialogs.h"

#include "ui/controls.h"

namespace ardow::test {

void ScriptedDialogs::ShowMessage(const std::string& text) {
    messages.push_back({text, ui::ApplicationTitle(), ui::Buttons::Ok, ui::Icon::None});
}

ui::Answer ScriptedDialogs::MessageBox(const std::string& text, const std::string& caption, ui::Buttons buttons,
                                       ui::Icon icon) {
    messages.push_back({text, caption, buttons, icon});
    ui::Answer a = buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    if (!answers.empty()) {
        a = answers.front();
        answers.pop_front();
    }
    return a;
}

bool ScriptedDialogs::ChooseColor(ui::Color& color) {
    colorsOffered.push_back(color);
    if (colors.empty()) return false;
    auto c = colors.front();
    colors.pop_front();
    if (!c) return false;
    color = *c;
    return true;
}

bool ScriptedDialogs::ChooseFont(ui::Font& font) {
    fontsOffered.push_back(font);
    if (fonts.empty()) return false;
    auto f = fonts.front();
    fonts.pop_front();
    if (!f) return false;
    font = *f;
    return true;
}

void ScriptedDialogs::RunModal(ui::DialogWindow& window) { modalWindows.push_back(window.Caption()); }

ScopedScriptedDialogs::ScopedScriptedDialogs() {
    auto s = std::make_unique<ScriptedDialogs>();
    service_ = s.get();
    previous_ = ui::SetDialogs(std::move(s));
}

ScopedScriptedDialogs::~ScopedScriptedDialogs() { ui::SetDialogs(std::move(previous_)); }

}  // namespace ardow::test
