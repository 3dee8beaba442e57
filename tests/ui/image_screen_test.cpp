// What the window shows of its images: the pixels in the window's own surface
// after the pending paint, compared with the pictures pixel for pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "support/screen.h"
#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/qt_bridge.h"
#include "window_fixture.h"
#include "support/qt_access.h"

namespace {

using ardow::test::WindowTest;
using ui::Color;
using ui::Rgb;

class ImageScreenTest : public WindowTest {
protected:
    // The client area as the window shows it now.
    QImage Screen() {
        ui::ProcessEvents();
        return ardow::test::ClientScreen(*window);
    }
    static Color At(const QImage& screen, int x, int y) { return ui::FromQRgb(screen.pixel(x, y)); }
    // Every pixel of `picture` shown at (left, top) on the screen; the first that differs, if any.
    static std::string Differs(const QImage& screen, const ui::Picture& picture, int left, int top) {
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if (At(screen, left + x, top + y) != picture.Pixel(x, y))
                    return "picture pixel " + std::to_string(x) + "," + std::to_string(y);
        return "";
    }
};

constexpr Color kChartBack = Rgb(0, 0, 96), kInk = Rgb(255, 255, 0);

TEST_F(ImageScreenTest, ChartRedrawnWhileHiddenShowsExactlyItsPicture) {
    window->SetColor(Rgb(0, 0, 0));
    ui::Image chart(*window), pictureImage(*window);
    const int w = window->ClientWidth(), h = window->ClientHeight();
    ASSERT_GT(w, 100);
    ASSERT_GT(h, 100);

    // A chart bitmap of one colour nobody has drawn on, under a smaller picture.
    chart.picture().Create(w, h, kChartBack);
    chart.PictureChanged();
    ui::Picture& title = pictureImage.picture();
    title.Create(61, 41, Rgb(200, 10, 10));
    title.canvas().SetPixel(0, 0, kInk);
    title.canvas().SetPixel(60, 40, kInk);
    pictureImage.PictureChanged();
    QImage screen = Screen();
    const int left = (w - 61) / 2, top = (h - 41) / 2;
    EXPECT_EQ(Differs(screen, title, left, top), "");
    // Around the smaller picture the chart beneath shows, not the window's colour.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, h - 1}, {left - 1, top}, {left + 61, top + 40}, {left, top - 1}})
        EXPECT_EQ(At(screen, x, y), kChartBack) << x << "," << y;

    // The chart drawn while both images are hidden, then shown alone.
    pictureImage.Hide();
    chart.Hide();
    ui::Canvas& canvas = chart.picture().canvas();
    canvas.SetBrushColor(Rgb(0, 40, 0));
    canvas.FillRect(0, 0, w, h);
    canvas.SetPenColor(kInk);
    canvas.MoveTo(0, h - 1);
    canvas.LineTo(w, 0);
    canvas.SetPixel(w - 1, h - 1, kInk);
    chart.PictureChanged();
    chart.Show();
    screen = Screen();
    EXPECT_EQ(Differs(screen, chart.picture(), 0, 0), "");

    // With the chart hidden the window's own colour shows.
    chart.Hide();
    screen = Screen();
    EXPECT_EQ(At(screen, 0, 0), Rgb(0, 0, 0));
    EXPECT_EQ(At(screen, w - 1, h - 1), Rgb(0, 0, 0));
}

// Counts the times a widget is really shown or hidden.
class VisibilityChanges : public QObject {
public:
    explicit VisibilityChanges(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide) ++count;
        return false;
    }
};

TEST_F(ImageScreenTest, AHiddenImageLeavesTheScreenBeforeAnythingIsPainted) {
    window->SetColor(Rgb(0, 0, 0));
    ui::Image chart(*window);
    const int w = window->ClientWidth(), h = window->ClientHeight();
    chart.picture().Create(w, h, kChartBack);
    chart.picture().canvas().SetPixel(w - 1, h - 1, kInk);
    chart.PictureChanged();
    EXPECT_EQ(Differs(Screen(), chart.picture(), 0, 0), "");
    VisibilityChanges changes(ui::test::WidgetOf(chart));
    std::vector<std::string> clicks;
    chart.OnClick = [&](int x, int y) { clicks.push_back(std::to_string(x) + "," + std::to_string(y)); };
    const auto click = [&chart](QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, ui::test::WidgetOf(chart)->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, ui::test::WidgetOf(chart)->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ui::test::WidgetOf(chart), &press);
        QApplication::sendEvent(ui::test::WidgetOf(chart), &release);
    };

    // Hidden and shown again within one event, as a redraw does: the widget
    // never changes, the new picture shows.
    chart.Hide();
    EXPECT_FALSE(chart.Visible());
    chart.picture().canvas().SetPixel(0, 0, kInk);
    chart.PictureChanged();
    chart.Show();
    EXPECT_TRUE(chart.Visible());
    EXPECT_EQ(Differs(Screen(), chart.picture(), 0, 0), "");
    EXPECT_EQ(changes.count, 0);

    // Hidden: it takes no click, and the next turn of the event loop shows what lies beneath.
    chart.Hide();
    click({5, 6});
    EXPECT_EQ(clicks, std::vector<std::string>{});
    QImage screen = Screen();
    EXPECT_EQ(At(screen, 0, 0), Rgb(0, 0, 0));
    EXPECT_EQ(At(screen, w - 1, h - 1), Rgb(0, 0, 0));
    EXPECT_EQ(changes.count, 1);
    EXPECT_FALSE(chart.Visible());
    chart.Show();
    click({5, 6});
    EXPECT_EQ(clicks, std::vector<std::string>{"5,6"});
    EXPECT_EQ(Differs(Screen(), chart.picture(), 0, 0), "");

    // A paint asked for now, before any event is processed, already leaves it out.
    chart.Hide();
    window->RepaintArea(0, 0, w, h);
    screen = ardow::test::ClientScreen(*window);
    EXPECT_EQ(At(screen, 0, 0), Rgb(0, 0, 0));
    EXPECT_EQ(At(screen, w - 1, h - 1), Rgb(0, 0, 0));
}

TEST_F(ImageScreenTest, StretchedAndBlankPicturesFillTheirPlace) {
    window->SetColor(Rgb(0, 0, 0));
    ui::Image image(*window);
    const int w = window->ClientWidth(), h = window->ClientHeight();
    image.picture().Create(w / 2, h / 2, Rgb(9, 99, 199));
    image.PictureChanged();
    QImage screen = Screen();
    const int left = (w - w / 2) / 2, top = (h - h / 2) / 2;
    EXPECT_EQ(Differs(screen, image.picture(), left, top), "");
    EXPECT_EQ(At(screen, left - 1, top), Rgb(0, 0, 0));
    EXPECT_EQ(At(screen, left, top + h / 2), Rgb(0, 0, 0));

    // Stretched, one picture pixel becomes a block: the corners show the corner pixels.
    ui::Picture& picture = image.picture();
    picture.Create(2, 2, Rgb(10, 10, 10));
    picture.canvas().SetPixel(1, 1, kInk);
    image.SetStretch(true);
    image.PictureChanged();
    screen = Screen();
    EXPECT_EQ(At(screen, 0, 0), Rgb(10, 10, 10));
    EXPECT_EQ(At(screen, w - 1, h - 1), kInk);
    EXPECT_EQ(At(screen, w / 2 - 1, h / 2 - 1), Rgb(10, 10, 10));
}

TEST(Picture, BlankPictureIsOneColourUntilDrawnAndMovesWithoutCopy) {
    ui::Picture blank;
    blank.Create(30, 20, Rgb(1, 2, 3));
    EXPECT_FALSE(blank.Empty());
    EXPECT_EQ(blank.Width(), 30);
    EXPECT_EQ(blank.Height(), 20);
    EXPECT_EQ(blank.Pixel(29, 19), Rgb(1, 2, 3));
    EXPECT_EQ(blank.Pixel(30, 19), Color(0));
    EXPECT_TRUE(blank.impl().image.isNull()) << "no pixels before the first drawing";

    // Filling all of it changes its colour; a smaller fill or a pixel makes the pixels.
    blank.canvas().SetBrushColor(Rgb(4, 5, 6));
    blank.canvas().FillRect(0, 0, 30, 20);
    EXPECT_TRUE(blank.impl().image.isNull());
    EXPECT_EQ(blank.Pixel(0, 0), Rgb(4, 5, 6));
    blank.canvas().SetBrushColor(Rgb(7, 8, 9));
    blank.canvas().FillRect(0, 0, 29, 20);
    EXPECT_EQ(blank.Pixel(28, 0), Rgb(7, 8, 9));
    EXPECT_EQ(blank.Pixel(29, 0), Rgb(4, 5, 6));
    EXPECT_EQ(blank.Pixel(29, 19), Rgb(4, 5, 6));

    // Taking a picture over moves its pixels: the same buffer, the source left empty.
    const uchar* bits = blank.impl().image.constBits();
    ui::Picture shown;
    shown.TakeFrom(blank);
    EXPECT_TRUE(blank.Empty());
    EXPECT_EQ(shown.impl().image.constBits(), bits);
    EXPECT_EQ(shown.Pixel(28, 19), Rgb(7, 8, 9));
    EXPECT_EQ(shown.Pixel(29, 19), Rgb(4, 5, 6));
}

}  // namespace
