/*
 * Plays the user in front of the program's dialogs: a call logs what it was asked, then takes the
 * front entry of the matching queue as the reply. With that queue empty, a message box still gets
 * an answer, while the choosers, the save dialog and the print dialog count as cancelled. Printing
 * really renders, into a PDF file. The scoped object puts this service in place and hands the
 * former one back when it goes.
 */
#include "support/scripted_dialogs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "ui/controls.h"
#include "ui/print_document.h"

namespace ardow::test {

void ScriptedDialogs::ShowMessage(const std::string& text) {
    messages.push_back({text, ui::ApplicationTitle(), ui::Buttons::Ok, ui::Icon::None});
}

ui::Answer ScriptedDialogs::MessageBox(const std::string& text, const std::string& caption, ui::Buttons buttons,
                                       ui::Icon icon) {
    messages.push_back({text, caption, buttons, icon});
    // The fallback fits the box: Yes for a YesNo box, Ok for the others. A queued answer goes back
    // as it is, without a check against the buttons.
    ui::Answer a = buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    if (!answers.empty()) {
        a = answers.front();
        answers.pop_front();
    }
    return a;
}

void ScriptedDialogs::MessageBoxWithCheck(const std::string& text, const std::string& caption, ui::Icon icon,
                                          const std::string& check, bool& checked) {
    MessageBox(text, caption, ui::Buttons::Ok, icon);
    // Logged before the queue can change it, so the entry keeps the state the box opened with.
    checksOffered.emplace_back(check, checked);
    if (!checks.empty()) {
        checked = checks.front();
        checks.pop_front();
    }
}

bool ScriptedDialogs::ChooseColor(ui::Color& color) {
    colorsOffered.push_back(color);
    if (colors.empty()) return false;
    auto c = colors.front();
    colors.pop_front();
    // The empty entry is already popped: a queue of nullopt then red cancels one call and picks
    // red on the next.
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

std::optional<std::string> ScriptedDialogs::AskSaveFile(const std::string& caption, const std::string&,
                                                        const std::vector<ui::FileType>& types) {
    saveDialogs.push_back(caption);
    saveTypes.push_back(types);
    if (saveAnswers.empty()) return std::nullopt;
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::Print(const std::string& title, bool landscape,
                            const std::function<void(ui::PrintDocument&)>& print) {
    printTitles.push_back(title);
    printLandscape.push_back(landscape);
    if (printFiles.empty()) return false;
    const auto file = printFiles.front();
    printFiles.pop_front();
    // Cancelled before a printer exists, so the callback does not run and no file is written.
    if (!file) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(*file));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    ui::PrintDocument document(printer, title);
    print(document);
    document.Finish();
    return true;
}

void ScriptedDialogs::RunModal(ui::DialogWindow& window) { modalWindows.push_back(window.Caption()); }

ScopedScriptedDialogs::ScopedScriptedDialogs() {
    auto s = std::make_unique<ScriptedDialogs>();
    // Taken before the move below, which leaves `s` null.
    service_ = s.get();
    previous_ = ui::SetDialogs(std::move(s));
}

ScopedScriptedDialogs::~ScopedScriptedDialogs() { ui::SetDialogs(std::move(previous_)); }

}  // namespace ardow::test
