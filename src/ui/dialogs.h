#pragma once
// One injectable service for every modal dialog: plain messages, message boxes,
// Yes/No questions, the colour and font choosers, the save and print dialogs
// and modal windows. The Qt service shows real dialogs; tests install a scripted one.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/types.h"

namespace ui {

class DialogWindow;
class PrintDocument;

// A kind of file a save dialog offers: "PNG picture", "png".
struct FileType {
    std::string description;
    std::string extension;
};

enum class Buttons { Ok, YesNo };
enum class Icon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Yes, No, Cancel };

class DialogService {
public:
    virtual ~DialogService() = default;
    // Plain message: caption is the application title, one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) = 0;
    // A message box with one OK button and a check box below its text:
    // `checked` as the box opens, and as the user left it.
    virtual void MessageBoxWithCheck(const std::string& text, const std::string& caption, Icon icon,
                                     const std::string& check, bool& checked) {
        (void)check;
        (void)checked;
        MessageBox(text, caption, Buttons::Ok, icon);
    }
    // Colour chooser on `color`, without the custom-colour extension; true when confirmed.
    virtual bool ChooseColor(Color& color) = 0;
    // Font chooser with face, style, size, colour, underline and strike-out; true when confirmed.
    virtual bool ChooseFont(Font& font) = 0;
    // The save dialog over `suggested`, offering `types`: the path chosen, a
    // name typed without an ending given the chosen type's; none when cancelled.
    // Replacing a file that exists is confirmed in the dialog.
    virtual std::optional<std::string> AskSaveFile(const std::string& caption, const std::string& suggested,
                                                   const std::vector<FileType>& types) = 0;
    // The system's print dialog, the paper turned to landscape to start with
    // when asked; on OK `print` draws the pages for the printer chosen, and
    // they are sent. False when cancelled.
    virtual bool Print(const std::string& title, bool landscape, const std::function<void(PrintDocument&)>& print) = 0;
    virtual void RunModal(DialogWindow& window) = 0;
    virtual void Beep() = 0;
};

DialogService& Dialogs();
// Installs a service (tests); returns the previous one.
std::unique_ptr<DialogService> SetDialogs(std::unique_ptr<DialogService> service);

}  // namespace ui
