#pragma once
// Private to the platform layer: conversions between ui/ value types and Qt,
// and the insides of a Picture. Never included outside src/ui/ (and tests).
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QString>

#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/types.h"

class QWidget;

namespace ui {

// The Qt objects behind controls and menus, which their interface keeps to
// itself: the platform layer builds on them, the tests look at them.
struct QtAccess {
    static QWidget* Widget(const Control& c) { return c.w_; }
    static QWidget* Client(const Container& c) { return c.client_ ? c.client_ : c.w_; }
    static QMenu* MenuOf(const Menu& m) { return m.m_; }
    static QAction* Action(const MenuItem& item) { return item.a_; }
};

// Text from the program: valid UTF-8 is taken as UTF-8 (texts written in the
// source), anything else as the single-byte coding of the data files (Latin-1).
QString ToQString(const std::string& text);
std::string FromQString(const QString& text);

// The face whose letters are drawn as Greek: text in it is translated from the
// Symbol coding and drawn in a face that has those glyphs.
constexpr const char* kSymbolFace = "Symbol";
constexpr const char* kGreekGlyphFace = "DejaVu Sans";
bool IsSymbolFace(const std::string& face);
// The Symbol coding of `text`, byte by byte, as Unicode (a -> alpha, 0xE3 -> ©,
// characters without a Greek counterpart unchanged).
QString SymbolToUnicode(const std::string& text);
// The text as it is shown in `face`: translated when the face is Symbol.
QString TextForFace(const std::string& text, const std::string& face);

// Face, size and style (colour is not part of a QFont). Points are at 96 dpi.
QFont ToQFont(const Font& f);
int PointsToPixels(int points);

inline QColor ToQColor(Color c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
inline Color FromQColor(const QColor& c) { return Rgb(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }
inline QRgb ToQRgb(Color c) { return 0xff000000u | QRgb(RedOf(c)) << 16 | QRgb(GreenOf(c)) << 8 | BlueOf(c); }
inline Color FromQRgb(QRgb p) { return Rgb(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)); }

// Changes the colours the program gives a widget: they are kept as given and
// shown in night colours while night vision is on.
void ChangePalette(QWidget* w, const std::function<void(QPalette&)>& change);
// The application's palette as it is without night vision.
QPalette DayPalette();
// One call of the drawing interface made on a picture's canvas: what it was
// and its arguments (a colour in `color`, a text, font, pattern or picture by
// its place in the drawing's lists).
struct Mark {
    enum Kind : uint8_t {
        PenColor, PenStyle, PenWidth, PaperLine, BrushColor, BrushStyle, SetFont,
        Pixel, MoveTo, LineTo, Ellipse, FillRect, Runs, Text, Star, Bitmap
    };
    Kind kind;
    int a = 0, b = 0, c = 0, d = 0;
    Color color = 0;
    double v = 0;
    uint32_t index = 0, count = 0;
};

// Every mark drawn into a picture since its pixels were last set whole, the
// canvas's settings at their head, so that the picture can be drawn again at
// another resolution. What lies beneath them: the picture's one colour, or
// the pixels it was loaded with, or nothing (the first mark covers it all).
struct Drawing {
    // More than any chart or picture of the program draws; a picture drawn
    // pixel by pixel all over keeps only its pixels.
    static constexpr std::size_t kMostMarks = std::size_t(1) << 19;
    bool kept = true;
    bool settingsWritten = false;
    bool beneathFill = false;
    QRgb fill = 0;
    QImage beneath;
    std::vector<Mark> marks;
    std::vector<std::string> texts;
    std::vector<Font> fonts;
    std::vector<PixelOffset> offsets;
    std::vector<RowRun> runs;
    std::vector<QImage> pictures;
    // Where the marks that show a quiz's answer begin, when there are any.
    std::optional<std::size_t> answerFrom;
    // Empty again, keeping the room its lists had: a chart redrawn at every
    // key fills them again to about the same size.
    void Clear() {
        kept = true;
        settingsWritten = beneathFill = false;
        fill = 0;
        beneath = QImage();
        marks.clear();
        texts.clear();
        fonts.clear();
        offsets.clear();
        runs.clear();
        pictures.clear();
        answerFrom.reset();
    }
};

struct Picture::Impl {
    QImage image;  // always Format_RGB32 (or null)
    // A picture of one colour all over has no pixels yet: they are made when it
    // is first drawn into, so a chart bitmap that nobody has drawn on (behind
    // the title picture) takes no memory.
    QSize blankSize;
    QRgb blankColor = 0;
    bool Blank() const { return !blankSize.isEmpty(); }
    QImage& Pixels() {  // the pixels, made now for a blank picture
        if (Blank()) {
            image = QImage(blankSize, QImage::Format_RGB32);
            image.fill(blankColor);
            blankSize = QSize();
        }
        return image;
    }
    std::unique_ptr<PixelCanvas> canvas;
    Drawing drawing;
    bool keepMarks = true;
    uint64_t version = 0;
    // A new drawing over what the picture now shows (or over nothing, when
    // the next mark covers all of it).
    void RestartDrawing(bool overNothing = false) {
        drawing.Clear();
        drawing.kept = keepMarks;
        ++version;
        if (overNothing) return;
        drawing.beneathFill = Blank();
        drawing.fill = blankColor;
        if (!Blank()) drawing.beneath = image;  // shared until the next mark writes the pixels
    }
};

}  // namespace ui
