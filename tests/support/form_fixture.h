#pragma once
// A fresh main form in its own working directory, with the scripted dialogs.
#include <memory>

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/ardo_main_form.h"
#include "support/quiz_access.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/qt_access.h"

namespace ardow::test {

class FormTest : public ::testing::Test {
protected:
    // Builds the form; call after placing the files the test needs in dir.
    TArdoMainForm& MakeForm() {
        form_ = std::make_unique<TArdoMainForm>();
        return *form_;
    }
    TArdoMainForm& form() { return *form_; }
    bool HasForm() const { return form_ != nullptr; }
    bool MenusEnabled() const {
        return form_->File1->Enabled() && form_->Quizes1->Enabled() && form_->Charts1->Enabled() &&
               form_->Help1->Enabled();
    }
    bool MenusDisabled() const {
        return !form_->File1->Enabled() && !form_->Quizes1->Enabled() && !form_->Charts1->Enabled() &&
               !form_->Help1->Enabled();
    }
    // The window made an ordinary one whose client area is width x height, as
    // a smaller screen or the user leaves it.
    void ResizeClient(int width, int height) {
        QWidget* window = ui::test::WidgetOf(form_->Window());
        const int frameW = window->width() - form_->Window().ClientWidth();
        const int frameH = window->height() - form_->Window().ClientHeight();
        window->showNormal();
        window->resize(width + frameW, height + frameH);
        QCoreApplication::processEvents();
        ASSERT_EQ(form_->Window().ClientWidth(), width);
        ASSERT_EQ(form_->Window().ClientHeight(), height);
    }

    TempWorkDir dir;
    ScopedScriptedDialogs dialogs;

private:
    std::unique_ptr<TArdoMainForm> form_;
};

}  // namespace ardow::test
