#pragma once
// A shown, active main window with the scripted dialog service, so focus
// changes and keys behave as for a user.
#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"
#include "ui/controls.h"

namespace ardow::test {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::SetApplicationTitle("A.R.D.W.");
        window = std::make_unique<ui::MainWindow>();
        window->ShowMaximized();
        window->WaitForMaximized();
        ui::ProcessEvents();
    }
    void TearDown() override { window.reset(); }

    ScopedScriptedDialogs dialogs;
    std::unique_ptr<ui::MainWindow> window;
};

}  // namespace ardow::test
