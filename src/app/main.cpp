// Program entry: the command line, where the files are, the application title,
// the main window, then the About box, and the message loop until the main
// window closes. Nothing is saved at exit.
#include <cstdio>

#include "app/ardo_main_form.h"
#include "app/command_line.h"
#include "app/file_locations.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

namespace {

// On the terminal for whoever started the program there, and in a message box.
void Tell(const std::string& text, ui::Icon icon) {
    std::fprintf(stderr, "ardow: %s\n", text.c_str());
    ui::Dialogs().MessageBox(text, "Ardo Night Tutor", ui::Buttons::Ok, icon);
}

}  // namespace

int main(int argc, char** argv) {
    const ardow::CommandLine command = ardow::ParseCommandLine(argc, argv);
    if (!command.error.empty()) {
        std::fprintf(stderr, "ardow: %s (see ardow --help)\n", command.error.c_str());
        return 2;
    }
    if (command.help) {
        std::fputs(ardow::ProgramUsage().c_str(), stdout);
        return 0;
    }
    if (command.version) {
        std::printf("ardow %s\n", ardow::kProgramVersion);
        return 0;
    }

    ui::CreateApplication(argc, argv);
    ui::SetApplicationTitle("A.R.D.W.");
    ui::SetDesktopFileName(ARDOW_APP_ID);
    const ardow::FileLocations locations =
        ardow::PrepareFileLocations(ardow::LocationRequestOfThisProgram(command.dataDir));
    if (!locations.note.empty()) std::fprintf(stderr, "ardow: %s\n", locations.note.c_str());
    if (!locations.fatal.empty()) {
        Tell(locations.fatal, ui::Icon::Error);
        return 1;
    }
    ardow::TArdoMainForm form;
    for (const std::string& warning : locations.warnings) Tell(warning, ui::Icon::Warning);
    return ui::RunEventLoop();
}
