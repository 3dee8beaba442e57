#pragma once
// The dialog service of the tests: records every message and answers from queues.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs.h"

namespace ardow::test {

struct ShownMessage {
    std::string text;
    std::string caption;  // the application title for plain messages
    ui::Buttons buttons = ui::Buttons::Ok;
    ui::Icon icon = ui::Icon::None;
};

class ScriptedDialogs : public ui::DialogService {
public:
    void ShowMessage(const std::string& text) override;
    ui::Answer MessageBox(const std::string& text, const std::string& caption, ui::Buttons buttons,
                          ui::Icon icon) override;
    // Recorded as a message box; the check box is left as `checks` says.
    void MessageBoxWithCheck(const std::string& text, const std::string& caption, ui::Icon icon,
                             const std::string& check, bool& checked) override;
    bool ChooseColor(ui::Color& color) override;
    bool ChooseFont(ui::Font& font) override;
    std::optional<std::string> AskSaveFile(const std::string& caption, const std::string& suggested,
                                           const std::vector<ui::FileType>& types) override;
    // "Prints" to the PDF file next in `printFiles`, through Qt's PDF printer, on A4.
    bool Print(const std::string& title, bool landscape,
               const std::function<void(ui::PrintDocument&)>& print) override;
    void RunModal(ui::DialogWindow& window) override;
    void Beep() override { ++beeps; }

    // Answers, taken front first; an empty queue answers Yes / cancels the chooser.
    std::deque<ui::Answer> answers;
    // The check boxes of message boxes: each as the user leaves it (an empty
    // queue leaves it as it opened); the caption and state each opened with.
    std::deque<bool> checks;
    std::vector<std::pair<std::string, bool>> checksOffered;
    std::deque<std::optional<ui::Color>> colors;  // nullopt: the user cancels
    std::deque<std::optional<ui::Font>> fonts;
    std::vector<ShownMessage> messages;
    std::vector<ui::Color> colorsOffered;
    std::vector<ui::Font> fontsOffered;
    std::vector<std::string> modalWindows;  // captions of windows run modally
    // The save dialog's answers (nullopt: cancelled; an empty queue cancels),
    // and the captions and types of the save dialogs shown.
    std::deque<std::optional<std::string>> saveAnswers;
    std::vector<std::string> saveDialogs;
    std::vector<std::vector<ui::FileType>> saveTypes;
    // The print dialog's answers: the PDF file the printer writes (nullopt:
    // cancelled; an empty queue cancels); the titles and orientations asked for.
    std::deque<std::optional<std::string>> printFiles;
    std::vector<std::string> printTitles;
    std::vector<bool> printLandscape;
    int beeps = 0;

    std::string LastText() const { return messages.empty() ? std::string() : messages.back().text; }
};

// Installs a fresh scripted service for the life of the object.
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs();
    ScriptedDialogs& operator*() { return *service_; }
    ScriptedDialogs* operator->() { return service_; }

private:
    ScriptedDialogs* service_;
    std::unique_ptr<ui::DialogService> previous_;
};

}  // namespace ardow::test
