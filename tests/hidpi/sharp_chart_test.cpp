// At a scale factor of 2 (this binary runs with QT_SCALE_FACTOR=2) the chart
// is drawn at the device's pixels: lines two device pixels wide, stars round
// discs, text not pixel-doubled, each mark where it is at a scale factor of 1;
// a click identifies what it identifies there.
#include <cmath>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include "chart/catalogue.h"
#include "formats/records.h"
#include "interact/interact_fixture.h"
#include "support/qt_access.h"
#include "support/scripted_dialogs.h"
#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/qt_bridge.h"

namespace ardow::test {
namespace {

constexpr ui::Color kBack = ui::Rgb(0, 0, 64), kPen = ui::Rgb(255, 255, 0), kStar = ui::Rgb(255, 255, 255),
                    kText = ui::Rgb(0, 255, 0);

// What the image shows on the device: its pixels at the device's resolution.
QImage Device(ui::Image& image) {
    QWidget* w = ui::test::WidgetOf(image);
    ui::ProcessEvents();
    QImage shown = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shown;
}

ui::Color At(const QImage& img, int x, int y) { return ui::FromQRgb(img.pixel(x, y)); }

// A picture of the size of the window, drawn with one mark of each kind.
class SharpImage : public ::testing::Test {
protected:
    void SetUp() override {
        window.ShowMaximized();
        ui::ProcessEvents();
        ASSERT_EQ(ui::test::WidgetOf(window)->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
        w = window.ClientWidth();
        h = window.ClientHeight();
        ui::Picture& p = image.picture();
        p.Create(w, h);
        ui::PixelCanvas& c = p.canvas();
        c.SetBrushColor(kBack);
        c.FillRect(0, 0, w, h);
        c.SetPenColor(kPen);
        c.MoveTo(10, 10);
        c.LineTo(60, 10);
        static constexpr ui::PixelOffset square[] = {{0, 0},  {1, 0},  {-1, 0}, {0, 1},  {0, -1},
                                                     {1, 1}, {-1, -1}, {-1, 1}, {1, -1}};
        c.Star(100, 50, kStar, square, 2.0);
        c.SetFont({kText, "DejaVu Sans", 12, 0});
        c.TextOut(20, 80, "Betelgeuse");
        image.PictureChanged();
    }
    ui::MainWindow window;
    ScopedScriptedDialogs dialogs;
    ui::Image image{window};
    int w = 0, h = 0;
};

TEST_F(SharpImage, LinesDiscsAndTextAreDrawnAtTheDevicesPixels) {
    const QImage shown = Device(image);
    ASSERT_EQ(shown.width(), 2 * w);
    ASSERT_EQ(shown.height(), 2 * h);

    // The line from pixel 10 to pixel 60 of row 10: device rows 20 and 21, from
    // the centre of its first pixel to the centre of its last.
    for (int x = 22; x < 120; ++x) {
        EXPECT_EQ(At(shown, x, 20), kPen) << x;
        EXPECT_EQ(At(shown, x, 21), kPen) << x;
        EXPECT_EQ(At(shown, x, 19), kBack) << x;
        EXPECT_EQ(At(shown, x, 22), kBack) << x;
    }
    EXPECT_EQ(At(shown, 18, 20), kBack);

    // The 3 x 3 star: a disc of its nine pixels' area (radius 1.69 chart
    // pixels, 3.39 device pixels) centred on device point (201, 101).
    const double r = std::sqrt(9 / M_PI) * 2;
    int inside = 0, blended = 0;
    for (int y = 101 - 6; y < 101 + 6; ++y)
        for (int x = 201 - 6; x < 201 + 6; ++x) {
            const double d = std::hypot(x + 0.5 - 201, y + 0.5 - 101);
            const ui::Color c = At(shown, x, y);
            if (d < r - 0.75) {
                EXPECT_EQ(c, kStar) << x << "," << y;
                ++inside;
            } else if (d > r + 0.75) {
                EXPECT_EQ(c, kBack) << x << "," << y;
            } else {
                blended += c != kStar && c != kBack;
            }
        }
    EXPECT_GE(inside, 20);
    EXPECT_GT(blended, 4) << "a round edge, not the doubled square";

    // The text where the chart's pixels put it, its glyphs at the device's
    // resolution: within the doubled box of its one-scale pixels, and not
    // made of doubled pixels.
    const ui::Canvas::TextBox box = image.picture().canvas().TextExtent(20, 80, "Betelgeuse");
    QRect ink;
    bool doubled = true;
    for (int y = 2 * box.top - 4; y < 2 * box.bottom + 4; ++y)
        for (int x = 2 * box.left - 4; x < 2 * box.right + 4; ++x)
            if (At(shown, x, y) != kBack) {
                ink |= QRect(x, y, 1, 1);
                if (x % 2 == 0 && y % 2 == 0)
                    doubled = doubled && shown.pixel(x + 1, y) == shown.pixel(x, y) &&
                              shown.pixel(x, y + 1) == shown.pixel(x, y) && shown.pixel(x + 1, y + 1) == shown.pixel(x, y);
            }
    ASSERT_FALSE(ink.isEmpty());
    // Smoothed edges reach a device pixel or two beyond the one-scale ink.
    EXPECT_LE(std::abs(ink.left() - 2 * box.left), 2);
    EXPECT_LE(std::abs(ink.right() + 1 - 2 * box.right), 3);
    EXPECT_LE(std::abs(ink.top() - 2 * box.top), 2);
    EXPECT_LE(std::abs(ink.bottom() + 1 - 2 * box.bottom), 3);
    EXPECT_FALSE(doubled);

    // The picture itself keeps its own pixels, for identification.
    EXPECT_EQ(image.picture().Pixel(100, 50), kStar);
    EXPECT_EQ(image.picture().Pixel(102, 50), kBack);
}

TEST_F(SharpImage, ANewDrawingIsShownAtOnce) {
    (void)Device(image);
    image.picture().canvas().SetBrushColor(kPen);
    image.picture().canvas().FillRect(0, 0, w, h);
    image.PictureChanged();
    const QImage shown = Device(image);
    EXPECT_EQ(At(shown, 201, 101), kPen) << "not the drawing before";
}

class SharpChart : public ChartFormTest {};

TEST_F(SharpChart, BrightStarsAreWhereTheyAreAtOneScaleAndAClickIdentifiesThem) {
    MakeChartForm();
    CentreOnConstellation(kOrion);
    const QImage shown = Device(*form().Image1);
    const ui::Picture& chart = form().Image1->picture();
    ASSERT_EQ(shown.width(), 2 * chart.Width());
    const ui::Color stars = form().ColorSettings.StarsColor.get();
    int bright = 0;
    for (const StarRecord& s : LoadCatalogue<StarRecord>(kStarsFile, kStarCount)) {
        if (s.Mag.get() >= 1.5L || ZoneOffScreen(form().View, s.RA.get(), s.Dec.get())) continue;
        const Pixel p = ProjectPoint(form().View, form().Geometry, s.RA.get(), s.Dec.get());
        if (p.X < 3 || p.Y < 3 || p.X >= chart.Width() - 3 || p.Y >= chart.Height() - 3) continue;
        SCOPED_TRACE(std::to_string(p.X) + "," + std::to_string(p.Y));
        ++bright;
        for (int y = 2 * p.Y - 1; y <= 2 * p.Y + 2; ++y)
            for (int x = 2 * p.X - 1; x <= 2 * p.X + 2; ++x) EXPECT_EQ(At(shown, x, y), stars) << x << "," << y;
    }
    EXPECT_GE(bright, 2) << "Betelgeuse and Rigel";

    const auto betelgeuse = Plotted('S', StarNumber("Betelgeuse"));
    ASSERT_TRUE(betelgeuse);
    ClickChart(betelgeuse->X, betelgeuse->Y);
    ASSERT_TRUE(form().InfoPanel->ObjInfoPanel->Visible());
    EXPECT_NE(InfoLine(1).find("Betelgeuse"), std::string::npos) << InfoLine(1);
}

}  // namespace
}  // namespace ardow::test
