#pragma once
// One injectable service for every modal dialog: plain messages, message boxes,
// Yes/No questions, the colour and font choosers and modal windows. The Qt
// service shows real dialogs; tests install a scripted one.
#include <memory>
#include <string>

#include "ui/types.h"

namespace ui {

class DialogWindow;

enum class Buttons { Ok, YesNo };
enum class Icon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Yes, No, Cancel };

class DialogService {
public:
    virtual ~DialogService() = default;
    // Plain message: caption is the application title, one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) = 0;
    // Colour chooser on `color`, without the custom-colour extension; true when confirmed.
    virtual bool ChooseColor(Color& color) = 0;
    // Font chooser with face, style, size, colour, underline and strike-out; true when confirmed.
    virtual bool ChooseFont(Font& font) = 0;
    virtual void RunModal(DialogWindow& window) = 0;
    virtual void Beep() = 0;
};

DialogService& Dialogs();
// Installs a service (tests); returns the previous one.
std::unique_ptr<DialogService> SetDialogs(std::unique_ptr<DialogService> service);

}  // namespace ui
