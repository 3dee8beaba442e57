// Program entry: the application title, the main window, then the About box,
// and the message loop until the main window closes. Nothing is saved at exit.
#include "app/ardo_main_form.h"
#include "ui/controls.h"

int main(int argc, char** argv) {
    ui::CreateApplication(argc, argv);
    ui::SetApplicationTitle("A.R.D.W.");
    ardow::TArdoMainForm form;
    return ui::RunEventLoop();
}
