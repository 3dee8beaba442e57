// Every test binary runs headless on Qt's offscreen platform with one application object.
#include <cstdlib>

#include <gtest/gtest.h>

#include "ui/controls.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ui::CreateApplication(argc, argv);
    return RUN_ALL_TESTS();
}
