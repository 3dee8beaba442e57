// The mouse on an image: press, drag, release and wheel reports, and when a
// press is still a click.
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/qt_access.h"
#include "ui/controls.h"
#include "window_fixture.h"

namespace ardow {
namespace {

class ImageMouse : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        image = std::make_unique<ui::Image>(*window);
        image->picture().Create(200, 100);
        image->PictureChanged();
        image->OnClick = [this](int x, int y) { events.push_back("click " + At(x, y)); };
        image->OnMouseDown = [this](int x, int y) { events.push_back("down " + At(x, y)); };
        image->OnMouseMove = [this](int x, int y) { events.push_back("move " + At(x, y)); };
        image->OnMouseUp = [this](int x, int y) { events.push_back("up " + At(x, y)); };
        image->OnMouseWheel = [this](int x, int y, int n) { events.push_back("wheel " + At(x, y) + " " + std::to_string(n)); };
    }
    void TearDown() override {
        image.reset();
        WindowTest::TearDown();
    }
    static std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    // A turn of a fine-stepped wheel: `delta` eighths of a degree.
    void Turn(int x, int y, int delta) {
        QWidget* w = ui::test::WidgetOf(*image);
        const QPointF at = w->mapFromParent(QPoint(x, y));
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }

    std::unique_ptr<ui::Image> image;
    std::vector<std::string> events;
};

// Moves within 4 pixels of the press are no drag: no move is reported and
// the release is a click. From 4 pixels on every move is reported and the
// release is no click, even back at the press point.
TEST_F(ImageMouse, APressBecomesADragFromFourPixels) {
    image->MouseDown(50, 40);
    image->MouseMove(52, 42);  // 2.8 pixels
    image->MouseMove(53, 40);  // 3
    image->MouseUp(53, 40);
    EXPECT_EQ(events, (std::vector<std::string>{"down 50,40", "up 53,40", "click 53,40"}));

    events.clear();
    image->MouseDown(50, 40);
    image->MouseMove(54, 40);  // 4
    image->MouseMove(50, 40);
    image->MouseUp(50, 40);
    EXPECT_EQ(events, (std::vector<std::string>{"down 50,40", "move 54,40", "move 50,40", "up 50,40"}));
}

// Whole notches only: the eighths of a fine wheel add up to a notch, either way.
TEST_F(ImageMouse, TheWheelReportsWholeNotches) {
    image->MouseWheel(30, 20, 1);
    image->MouseWheel(30, 20, -2);
    Turn(30, 20, 60);
    Turn(30, 20, 60);
    EXPECT_EQ(events, (std::vector<std::string>{"wheel 30,20 1", "wheel 30,20 -2", "wheel 30,20 1"}));
    Turn(31, 20, 30);
    Turn(31, 20, -150);  // back past where the last notch was
    EXPECT_EQ(events.back(), "wheel 31,20 -1");
    Turn(31, 20, -90);
    EXPECT_EQ(events.size(), 4u);
    Turn(31, 20, -30);
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(events.back(), "wheel 31,20 -1");
}

// A hidden image reports nothing.
TEST_F(ImageMouse, AHiddenImageReportsNothing) {
    image->Hide();
    image->MouseDown(50, 40);
    image->MouseUp(50, 40);
    image->MouseWheel(50, 40, 1);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace ardow
