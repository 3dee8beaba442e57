// The drawing surface: lines, ellipses, rectangles and pixels are written
// straight into the picture's RGB32 scanlines by our own integer algorithms, so
// every pixel is exact and repeatable and a stroke far outside the bitmap costs
// nothing. Text is rendered by Qt once per label and then copied in.
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>

#include "ui/canvas.h"
#include "ui/files.h"
#include "ui/qt_bridge.h"

namespace ui {

namespace {

// Far above any picture the program shows (the largest it ships is about 2 MB),
// and far below what would hold the program up.
constexpr std::size_t kPictureFileLimit = 64u << 20;

using i64 = long long;
using i128 = __int128;

template <class Int>
Int FloorDiv(Int a, Int b) {  // b > 0
    Int q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}
template <class Int>
Int CeilDiv(Int a, Int b) {
    return -FloorDiv(-a, b);
}

// The pixels lo..hi of a stroke (see PixelCanvas::Impl::Line) that land on the
// bitmap, and the minor offset q and remainder r of pixel lo; false when none
// does. `Int` holds every product of the arithmetic: 128 bits for any int
// coordinates, 64 bits when coordinates, sizes and pen stay within 2^28.
struct StrokeRange {
    i64 lo, hi, q, r;
};
template <class Int>
bool ClipStroke(i64 M, i64 m, i64 major0, i64 minor0, int smaj, int smin, i64 majLimit, i64 minLimit,
                i64 margin, StrokeRange& out) {
    // Major axis: -margin <= major0 + smaj * i < majLimit.
    Int lo = 0, hi = M - 1;
    if (smaj > 0) {
        lo = std::max<Int>(lo, -margin - major0);
        hi = std::min<Int>(hi, majLimit - 1 - major0);
    } else {
        lo = std::max<Int>(lo, major0 - (majLimit - 1));
        hi = std::min<Int>(hi, major0 + margin);
    }
    if (lo > hi) return false;
    // Minor axis: q(i) = floor((2 i m + M) / 2M) must lie in [qlo, qhi].
    Int qlo, qhi;
    if (smin > 0) {
        qlo = -margin - minor0;
        qhi = minLimit - 1 - minor0;
    } else {
        qlo = minor0 - (minLimit - 1);
        qhi = minor0 + margin;
    }
    if (m == 0) {
        if (qlo > 0 || qhi < 0) return false;
    } else {
        // q(i) >= k  <=>  i >= ((2k - 1) M) / 2m;  q(i) <= k  <=>  i < ((2k + 1) M) / 2m.
        lo = std::max<Int>(lo, CeilDiv<Int>((2 * qlo - 1) * Int(M), 2 * Int(m)));
        hi = std::min<Int>(hi, CeilDiv<Int>((2 * qhi + 1) * Int(M), 2 * Int(m)) - 1);
    }
    if (lo > hi) return false;
    const Int num = 2 * lo * m + M;
    out = {i64(lo), i64(hi), i64(num / (2 * Int(M))), i64(num % (2 * Int(M)))};
    return true;
}

// Text is drawn from a cache of label masks: each distinct (font, text) is
// rendered once by Qt into a mask, and every later drawing of it writes the
// mask's pixels in the font colour straight into the scanlines. A chart draws
// about a thousand short labels, the same ones at every drawing, so a label
// costs a few hundred pixel writes instead of a text layout.
struct LabelMask {
    int dx = 0, dy = 0;  // mask offset from the text's top-left corner
    int w = 0, h = 0;
    std::vector<uint8_t> coverage;  // w * h: 0 untouched, otherwise the font colour
};

struct TextCache {
    std::vector<QFont> fonts;
    std::unordered_map<std::string, int> fontIndex;  // key: face|points|style
    std::vector<std::unordered_map<std::string, LabelMask>> masks;  // by font index, then text
    std::size_t maskCount = 0;
    QImage scratch;

    int Intern(const Font& f) {
        std::string key = f.face + '|' + std::to_string(f.points) + '|' + std::to_string(f.style);
        auto it = fontIndex.find(key);
        if (it != fontIndex.end()) return it->second;
        QFont qf = ToQFont(f);
        // Without antialiasing, as on the old platform: every text pixel is the
        // font colour or untouched, so no blended pixel can pass for a star's
        // or Messier object's colour when a click is identified.
        qf.setStyleStrategy(QFont::NoAntialias);
        fonts.push_back(qf);
        masks.emplace_back();
        fontIndex.emplace(key, int(fonts.size()) - 1);
        return int(fonts.size()) - 1;
    }

    const LabelMask& Mask(int font, const std::string& text, const std::string& face) {
        auto& ofFont = masks[std::size_t(font)];
        auto it = ofFont.find(text);
        if (it != ofFont.end()) return it->second;
        if (maskCount > 20000) {  // far more than any chart's distinct labels
            for (auto& m : masks) m.clear();
            maskCount = 0;
        }
        ++maskCount;
        return ofFont.emplace(text, Render(fonts[std::size_t(font)], TextForFace(text, face))).first->second;
    }

    LabelMask Render(const QFont& font, const QString& text) {
        const QFontMetrics fm(font);
        const int pad = fm.height() / 2 + 2;  // room for italic overhang and accents
        const int width = std::min(fm.horizontalAdvance(text) + 2 * pad, 8192);
        const int height = std::min(fm.height() + 2 * pad, 8192);
        if (scratch.width() < width || scratch.height() < height)
            scratch = QImage(std::max(width, scratch.width()), std::max(height, scratch.height()),
                             QImage::Format_ARGB32_Premultiplied);
        scratch.fill(Qt::transparent);
        {
            QPainter p(&scratch);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QPointF(pad, pad + fm.ascent()), text);
        }
        // Crop to the pixels the text touches.
        int x0 = width, y0 = height, x1 = -1, y1 = -1;
        for (int y = 0; y < height; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            for (int x = 0; x < width; ++x)
                if (qAlpha(row[x]) != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        }
        LabelMask m;
        if (x1 < 0) return m;
        m.dx = x0 - pad;
        m.dy = y0 - pad;
        m.w = x1 - x0 + 1;
        m.h = y1 - y0 + 1;
        m.coverage.resize(std::size_t(m.w) * std::size_t(m.h));
        for (int y = 0; y < m.h; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y0 + y));
            for (int x = 0; x < m.w; ++x) m.coverage[std::size_t(y) * std::size_t(m.w) + std::size_t(x)] = uint8_t(qAlpha(row[x0 + x]));
        }
        return m;
    }
};

// Lives for the whole run: the fonts in it must not be destroyed after the application.
TextCache& Texts() {
    static TextCache* cache = new TextCache;
    return *cache;
}


}  // namespace

struct PixelCanvas::Impl {
    Picture& picture;
    Color penColor = 0;
    PenStyle penStyle = PenStyle::Solid;
    int penWidth = 1;
    Color brushColor = Rgb(255, 255, 255);
    BrushStyle brushStyle = BrushStyle::Solid;
    Font font{0, "Arial", 10, 0};
    PaperLine paperLine;
    int fontIndex = -1;
    int curX = 0, curY = 0;
    // Dotted pen: one pixel on, one pixel off. The phase counts the pixels of
    // the stroke since the last MoveTo, so consecutive LineTo calls continue
    // the pattern and a MoveTo starts it again with a pixel drawn.
    i64 dotPhase = 0;

    explicit Impl(Picture& p) : picture(p) {}

    QImage& Image() const { return picture.impl().Pixels(); }

    // Keeps the mark in the picture's drawing, after the settings it is drawn
    // with when it is the drawing's first; gives it, for its text, font,
    // pattern or picture to be added (nothing when the drawing is not kept).
    Mark* Record(const Mark& mark) {
        Picture::Impl& pic = picture.impl();
        Drawing& drawing = pic.drawing;
        ++pic.version;
        if (!drawing.kept) return nullptr;
        if (!drawing.settingsWritten) {
            drawing.settingsWritten = true;
            drawing.fonts.push_back(font);
            drawing.marks.insert(drawing.marks.end(),
                                 {{Mark::PenColor, 0, 0, 0, 0, penColor},
                                  {Mark::PenStyle, int(penStyle)},
                                  {Mark::PenWidth, penWidth},
                                  {Mark::PaperLine, int(paperLine.stroke), 0, 0, 0, 0, paperLine.points},
                                  {Mark::BrushColor, 0, 0, 0, 0, brushColor},
                                  {Mark::BrushStyle, int(brushStyle)},
                                  {Mark::SetFont, 0, 0, 0, 0, 0, 0, uint32_t(drawing.fonts.size() - 1)},
                                  {Mark::MoveTo, curX, curY}});
        }
        if (drawing.marks.size() >= Drawing::kMostMarks) {
            drawing = Drawing{};
            drawing.kept = false;
            return nullptr;
        }
        return &drawing.marks.emplace_back(mark);
    }
    Drawing& drawing() const { return picture.impl().drawing; }

    // Writes one pen dot (a square for a wide pen) clipped to the bitmap.
    void Plot(uint32_t* bits, i64 stride, int w, int h, i64 x, i64 y, QRgb c) const {
        if (penWidth <= 1) {
            if (x >= 0 && y >= 0 && x < w && y < h) bits[y * stride + x] = c;
            return;
        }
        i64 x0 = x - (penWidth - 1) / 2, y0 = y - (penWidth - 1) / 2;
        for (i64 yy = std::max<i64>(y0, 0); yy < std::min<i64>(y0 + penWidth, h); ++yy)
            for (i64 xx = std::max<i64>(x0, 0); xx < std::min<i64>(x0 + penWidth, w); ++xx)
                bits[yy * stride + xx] = c;
    }

    void Line(i64 x0, i64 y0, i64 x1, i64 y1);
    void EllipseIn(i64 x1, i64 y1, i64 x2, i64 y2);
};

// Integer line from (x0, y0) for n = max(|dx|, |dy|) pixels, the end point
// excluded. Along the major axis pixel i sits at offset i; along the minor
// axis at floor((2 i m + M) / 2M), i.e. i m / M rounded with halves away from
// the start. The range of i that lands in the bitmap is computed first, then
// only those pixels are stepped, so clipping never changes a pixel.
void PixelCanvas::Impl::Line(i64 x0, i64 y0, i64 x1, i64 y1) {
    QImage& img = Image();
    const i64 dx = x1 - x0, dy = y1 - y0;
    const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const i64 M = xMajor ? adx : ady;  // pixels in the stroke
    const i64 m = xMajor ? ady : adx;
    const i64 phase = dotPhase;
    dotPhase += M;
    if (M == 0 || img.isNull()) return;

    const int w = img.width(), h = img.height();
    const i64 margin = penWidth > 1 ? penWidth : 0;  // a wide pen reaches beyond its centre
    const i64 major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const int smaj = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int smin = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const i64 majLimit = (xMajor ? w : h) + margin, minLimit = (xMajor ? h : w) + margin;

    constexpr i64 kSmall = i64(1) << 28;
    const auto small = [](i64 v) { return v > -kSmall && v < kSmall; };
    StrokeRange range;
    const auto inside = [w, h](i64 x, i64 y) { return x >= 0 && y >= 0 && x < w && y < h; };
    if (margin == 0 && inside(x0, y0) && inside(x1, y1)) {
        range = {0, M - 1, 0, M};  // every pixel between two on the bitmap is on it
    } else {
        const bool drawn =
            small(x0) && small(y0) && small(x1) && small(y1) && small(majLimit) && small(minLimit)
                ? ClipStroke<i64>(M, m, major0, minor0, smaj, smin, majLimit, minLimit, margin, range)
                : ClipStroke<i128>(M, m, major0, minor0, smaj, smin, majLimit, minLimit, margin, range);
        if (!drawn) return;
    }
    const i64 lo = range.lo, hi = range.hi;
    i64 q = range.q, r = range.r;

    uint32_t* bits = reinterpret_cast<uint32_t*>(img.bits());
    const i64 stride = img.bytesPerLine() / 4;
    const QRgb c = ToQRgb(penColor);
    const bool dotted = penStyle == PenStyle::Dotted;
    if (penWidth <= 1) {
        // Every pixel of lo..hi lies on the bitmap (the ranges above are exact),
        // so a pointer steps along the stroke without any further test.
        const i64 majStep = xMajor ? smaj : smaj * stride, minStep = xMajor ? smin * stride : smin;
        const i64 major = major0 + smaj * i64(lo), minor = minor0 + smin * q;
        uint32_t* p = bits + (xMajor ? minor * stride + major : major * stride + minor);
        const i64 twoM = 2 * M, twoMinor = 2 * m;
        for (i64 i = i64(lo), end = i64(hi); i <= end; ++i) {
            if (!dotted || ((phase + i) & 1) == 0) *p = c;
            p += majStep;
            r += twoMinor;
            if (r >= twoM) {
                r -= twoM;
                p += minStep;
            }
        }
        return;
    }
    for (i64 i = i64(lo); i <= i64(hi); ++i) {
        if (!dotted || ((phase + i) & 1) == 0) {
            const i64 major = major0 + smaj * i, minor = minor0 + smin * q;
            if (xMajor)
                Plot(bits, stride, w, h, major, minor, c);
            else
                Plot(bits, stride, w, h, minor, major, c);
        }
        r += 2 * m;
        if (r >= 2 * M) {
            r -= 2 * M;
            ++q;
        }
    }
}

// Ellipse in the box [x1, x2) x [y1, y2). A pixel is inside when its centre
// lies inside the ellipse inscribed in the box: with the box w x h and the
// pixel centre at (dx, dy) from the box centre, (2dx)^2 h^2 + (2dy)^2 w^2 <= w^2 h^2.
// Each row's inside pixels form one span; the outline is every inside pixel
// with a left, right, upper or lower neighbour outside, the rest is the fill.
// So a 4 x 4 box gives the rows .##. #..# #..# .##. and every size is symmetric.
void PixelCanvas::Impl::EllipseIn(i64 x1, i64 y1, i64 x2, i64 y2) {
    QImage& img = Image();
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const i64 w = x2 - x1, h = y2 - y1;
    if (w <= 0 || h <= 0 || img.isNull()) return;
    if (w > (i64(1) << 30) || h > (i64(1) << 30)) return;  // beyond any coordinate the program makes
    const int iw = img.width(), ih = img.height();
    if (x2 <= 0 || y2 <= 0 || x1 >= iw || y1 >= ih) return;

    // Span of row y (absolute), as [l, r]; empty when l > r.
    auto span = [&](i64 y, i64& l, i64& r) {
        if (y < y1 || y >= y2) {
            l = 1;
            r = 0;
            return;
        }
        const i128 ty = 2 * y + 1 - y1 - y2;  // twice the vertical offset of the pixel centre
        const i128 rest = i128(w) * w * (i128(h) * h - ty * ty);
        // Largest t with t^2 h^2 <= rest and t of the parity of w + 1.
        i128 lim = rest / (i128(h) * h);
        i64 t = i64(__builtin_sqrtl((long double)lim));
        while (i128(t) * t > lim) --t;
        while (i128(t + 1) * (t + 1) <= lim) ++t;
        if (((t ^ (w + 1)) & 1) != 0) --t;
        if (t < 0) {
            l = 1;
            r = 0;
            return;
        }
        l = (-t - 1 + x1 + x2) / 2;
        r = (t - 1 + x1 + x2) / 2;
    };

    uint32_t* bits = reinterpret_cast<uint32_t*>(img.bits());
    const i64 stride = img.bytesPerLine() / 4;
    const QRgb pen = ToQRgb(penColor), brush = ToQRgb(brushColor);
    const bool fill = brushStyle == BrushStyle::Solid;
    auto run = [&](i64 y, i64 from, i64 to, QRgb c) {
        from = std::max<i64>(from, 0);
        to = std::min<i64>(to, iw - 1);
        uint32_t* row = bits + y * stride;
        for (i64 x = from; x <= to; ++x) row[x] = c;
    };
    const i64 ylo = std::max<i64>(y1, 0), yhi = std::min<i64>(y2, ih) - 1;
    i64 upL, upR, l, r, dnL, dnR;
    span(ylo - 1, upL, upR);
    span(ylo, l, r);
    for (i64 y = ylo; y <= yhi; ++y) {
        span(y + 1, dnL, dnR);
        if (l <= r) {
            // Interior: not at the row's ends and covered by both neighbouring rows.
            const i64 il = std::max({l + 1, upL, dnL}), ir = std::min({r - 1, upR, dnR});
            if (il <= ir) {
                run(y, l, il - 1, pen);
                if (fill) run(y, il, ir, brush);
                run(y, ir + 1, r, pen);
            } else {
                run(y, l, r, pen);
            }
        }
        upL = l;
        upR = r;
        l = dnL;
        r = dnR;
    }
}

PixelCanvas::PixelCanvas(Picture& picture) : d_(std::make_unique<Impl>(picture)) {}
PixelCanvas::~PixelCanvas() = default;

void PixelCanvas::SetPenColor(Color c) {
    d_->Record({Mark::PenColor, 0, 0, 0, 0, c});
    d_->penColor = c;
}
void PixelCanvas::SetPenStyle(PenStyle s) {
    d_->Record({Mark::PenStyle, int(s)});
    d_->penStyle = s;
}
void PixelCanvas::SetPenWidth(int w) {
    d_->Record({Mark::PenWidth, w});
    d_->penWidth = std::clamp(w, 1, 64);
}
void PixelCanvas::SetPenMode(PenMode) {}  // copy is the only mode
void PixelCanvas::SetPaperLine(PaperLine line) {
    d_->Record({Mark::PaperLine, int(line.stroke), 0, 0, 0, 0, line.points});
    d_->paperLine = line;
}
void PixelCanvas::SetBrushColor(Color c) {
    d_->Record({Mark::BrushColor, 0, 0, 0, 0, c});
    d_->brushColor = c;
}
void PixelCanvas::SetBrushStyle(BrushStyle s) {
    d_->Record({Mark::BrushStyle, int(s)});
    d_->brushStyle = s;
}
void PixelCanvas::SetFont(const Font& f) {
    if (f == d_->font && d_->fontIndex >= 0) return;
    if (Mark* mark = d_->Record({Mark::SetFont})) {
        Drawing& drawing = d_->drawing();
        mark->index = uint32_t(drawing.fonts.size());
        drawing.fonts.push_back(f);
    }
    d_->font = f;
    d_->fontIndex = -1;  // interned at the next TextOut
}
const Font& PixelCanvas::CurrentFont() const { return d_->font; }

void PixelCanvas::SetPixel(int x, int y, Color c) {
    d_->Record({Mark::Pixel, x, y, 0, 0, c});
    QImage& img = d_->Image();
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
    reinterpret_cast<uint32_t*>(img.scanLine(y))[x] = ToQRgb(c);
}

Color PixelCanvas::Pixel(int x, int y) const { return d_->picture.Pixel(x, y); }

void PixelCanvas::MoveTo(int x, int y) {
    d_->Record({Mark::MoveTo, x, y});
    d_->curX = x;
    d_->curY = y;
    d_->dotPhase = 0;
}

void PixelCanvas::LineTo(int x, int y) {
    d_->Record({Mark::LineTo, x, y});
    d_->Line(d_->curX, d_->curY, x, y);
    d_->curX = x;
    d_->curY = y;
}

void PixelCanvas::Star(int x, int y, Color c, std::span<const PixelOffset> pixels, double paperDiameterMm) {
    if (Mark* mark = d_->Record({Mark::Star, x, y, 0, 0, c, paperDiameterMm})) {
        Drawing& drawing = d_->drawing();
        mark->index = uint32_t(drawing.offsets.size());
        mark->count = uint32_t(pixels.size());
        drawing.offsets.insert(drawing.offsets.end(), pixels.begin(), pixels.end());
    }
    QImage& img = d_->Image();
    for (const PixelOffset& o : pixels) {
        const int px = x + o.dx, py = y + o.dy;
        if (px >= 0 && py >= 0 && px < img.width() && py < img.height())
            reinterpret_cast<uint32_t*>(img.scanLine(py))[px] = ToQRgb(c);
    }
}

void PixelCanvas::DrawPicture(int x, int y, const Picture& picture) {
    if (picture.Empty()) return;
    const QImage& source = picture.impl().Pixels();
    if (Mark* mark = d_->Record({Mark::Bitmap, x, y})) {
        Drawing& drawing = d_->drawing();
        mark->index = uint32_t(drawing.pictures.size());
        drawing.pictures.push_back(source);
    }
    QPainter p(&d_->Image());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(x, y, source);
}

void PixelCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    d_->Record({Mark::Ellipse, x1, y1, x2, y2});
    d_->EllipseIn(x1, y1, x2, y2);
}

void PixelCanvas::FillRect(int x1, int y1, int x2, int y2) { FillRectBut(x1, y1, x2, y2, {}); }

void PixelCanvas::FillRectBut(int x1, int y1, int x2, int y2, std::span<const RowRun> filledLater) {
    Picture::Impl& picture = d_->picture.impl();
    const int w = d_->picture.Width(), h = d_->picture.Height();
    const int l = std::max(std::min(x1, x2), 0), r = std::min(std::max(x1, x2), w);
    const int t = std::max(std::min(y1, y2), 0), b = std::min(std::max(y1, y2), h);
    if (l >= r || t >= b) return;
    // A fill of the whole picture begins a new drawing: nothing before it shows.
    const bool whole = l == 0 && t == 0 && r == w && b == h;
    if (whole) picture.RestartDrawing(true);
    d_->Record({Mark::FillRect, x1, y1, x2, y2});
    if (picture.Blank() && whole) {
        picture.blankColor = ToQRgb(d_->brushColor);  // still one colour all over
        return;
    }
    QImage& img = picture.Pixels();
    const QRgb color = ToQRgb(d_->brushColor);
    uchar* const bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    // Row by row in place, each row's pixels between the runs filled later,
    // which come in order of row and then of column.
    std::size_t next = 0;
    for (int y = t; y < b; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + qsizetype(y) * stride);
        while (next < filledLater.size() && filledLater[next].y < y) ++next;
        int from = l;
        for (; next < filledLater.size() && filledLater[next].y == y; ++next) {
            const RowRun& skip = filledLater[next];
            const int to = std::clamp(skip.x1, from, r);
            std::fill(row + from, row + to, color);
            from = std::clamp(skip.x2, from, r);
        }
        std::fill(row + from, row + r, color);
    }
}

void PixelCanvas::FillRuns(std::span<const RowRun> runs) {
    if (runs.empty()) return;
    if (Mark* mark = d_->Record({Mark::Runs})) {
        Drawing& drawing = d_->drawing();
        mark->index = uint32_t(drawing.runs.size());
        mark->count = uint32_t(runs.size());
        drawing.runs.insert(drawing.runs.end(), runs.begin(), runs.end());
    }
    QImage& img = d_->Image();
    if (img.isNull()) return;
    const QRgb color = ToQRgb(d_->brushColor);
    uchar* const bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    const int w = img.width(), h = img.height();
    for (const RowRun& run : runs) {
        const int l = std::max(std::min(run.x1, run.x2), 0), r = std::min(std::max(run.x1, run.x2), w);
        if (run.y < 0 || run.y >= h || l >= r) continue;
        QRgb* row = reinterpret_cast<QRgb*>(bits + qsizetype(run.y) * stride);
        std::fill(row + l, row + r, color);
    }
}

void PixelCanvas::TextOut(int x, int y, const std::string& text) {
    QImage& img = d_->Image();
    if (img.isNull() || text.empty()) return;
    if (Mark* mark = d_->Record({Mark::Text, x, y})) {
        Drawing& drawing = d_->drawing();
        mark->index = uint32_t(drawing.texts.size());
        drawing.texts.push_back(text);
    }
    TextCache& cache = Texts();
    if (d_->fontIndex < 0) d_->fontIndex = cache.Intern(d_->font);
    const LabelMask& m = cache.Mask(d_->fontIndex, text, d_->font.face);
    const i64 left = i64(x) + m.dx, top = i64(y) + m.dy;
    const i64 cx0 = std::max<i64>(left, 0), cx1 = std::min<i64>(left + m.w, img.width());
    const i64 cy0 = std::max<i64>(top, 0), cy1 = std::min<i64>(top + m.h, img.height());
    if (cx0 >= cx1 || cy0 >= cy1) return;
    const QRgb solid = ToQRgb(d_->font.color);
    uint32_t* bits = reinterpret_cast<uint32_t*>(img.bits());
    const i64 stride = img.bytesPerLine() / 4;
    for (i64 py = cy0; py < cy1; ++py) {
        uint32_t* __restrict row = bits + py * stride + cx0;
        const uint8_t* __restrict cov = m.coverage.data() + (py - top) * m.w + (cx0 - left);
        for (i64 i = 0, n = cx1 - cx0; i < n; ++i) row[i] = cov[i] ? solid : row[i];
    }
}

PixelCanvas::TextBox PixelCanvas::TextExtent(int x, int y, const std::string& text) {
    if (text.empty()) return {x, y, x, y};
    TextCache& cache = Texts();
    if (d_->fontIndex < 0) d_->fontIndex = cache.Intern(d_->font);
    const LabelMask& m = cache.Mask(d_->fontIndex, text, d_->font.face);
    if (m.w == 0) return {x, y, x, y};
    return {x + m.dx, y + m.dy, x + m.dx + m.w, y + m.dy + m.h};
}

// ---- Picture ----

Picture::Picture() : d_(std::make_unique<Impl>()) {}
Picture::~Picture() {
    d_->canvas.reset();
}

void Picture::Create(int width, int height, Color fill) {
    Clear();
    if (width <= 0 || height <= 0) return;
    d_->blankSize = QSize(width, height);
    d_->blankColor = ToQRgb(fill);
    d_->RestartDrawing();
}

bool Picture::LoadFromFile(const std::string& name) {
    Clear();  // the old pixels go before the new ones come
    const auto bytes = ReadFileBytes(name, kPictureFileLimit);
    QImage loaded;
    if (!bytes.empty()) loaded.loadFromData(bytes.data(), int(bytes.size()));
    if (loaded.isNull()) return false;
    loaded.convertTo(QImage::Format_RGB32);  // in place: no second copy of the picture
    d_->image = std::move(loaded);
    d_->RestartDrawing();
    return true;
}

void Picture::CopyFrom(const Picture& other) {
    if (&other == this) return;
    d_->image = other.d_->image.copy();  // a deep copy: each picture writes its own pixels
    d_->blankSize = other.d_->blankSize;
    d_->blankColor = other.d_->blankColor;
    d_->drawing = other.d_->drawing;
    d_->drawing.settingsWritten = false;  // this canvas's settings head its next marks
    ++d_->version;
}

void Picture::TakeFrom(Picture& other) {
    if (&other == this) return;
    d_->image = std::move(other.d_->image);
    d_->blankSize = other.d_->blankSize;
    d_->blankColor = other.d_->blankColor;
    d_->drawing = std::move(other.d_->drawing);
    d_->drawing.settingsWritten = false;
    ++d_->version;
    other.Clear();
}

void Picture::ScaleDownToFit(int width, int height) {
    QImage& img = d_->image;
    if (img.isNull() || width <= 0 || height <= 0 || (img.width() <= width && img.height() <= height)) return;
    img = img.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    d_->RestartDrawing();
}

void Picture::Clear() {
    d_->image = QImage();
    d_->blankSize = QSize();
    d_->RestartDrawing();
}

bool Picture::Empty() const { return d_->image.isNull() && !d_->Blank(); }
int Picture::Width() const { return d_->Blank() ? d_->blankSize.width() : d_->image.width(); }
int Picture::Height() const { return d_->Blank() ? d_->blankSize.height() : d_->image.height(); }

PixelCanvas& Picture::canvas() {
    if (!d_->canvas) d_->canvas = std::make_unique<PixelCanvas>(*this);
    return *d_->canvas;
}

Color Picture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    if (d_->Blank()) return FromQRgb(d_->blankColor);
    const QImage& img = d_->image;
    return FromQRgb(reinterpret_cast<const uint32_t*>(img.constScanLine(y))[x]);
}

WriteResult Picture::SavePng(const std::string& path) const {
    if (Empty()) return WriteResult::Failed(path, "there is no picture");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!d_->Pixels().save(&buffer, "PNG")) return WriteResult::Failed(path, "the picture cannot be encoded as PNG");
    return WriteFileAtomic(path, std::vector<uint8_t>(png.begin(), png.end()));
}

namespace {

// The picture's pixels, each through `map` (none: as they are), drawn on the canvas at (x, y).
void DrawMapped(Canvas& canvas, int x, int y, const QImage& pixels, const Picture::ColorMap& map) {
    Picture out;
    QImage image = pixels.copy();
    if (map)
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) row[x] = ToQRgb(map(FromQRgb(row[x])));
        }
    out.impl().image = std::move(image);
    canvas.DrawPicture(x, y, out);
}

}  // namespace

void Picture::Redraw(Canvas& canvas, const ColorMap& ink, const ColorMap& beneath, Marks marks) const {
    if (Empty()) return;
    const Drawing& drawing = d_->drawing;
    const auto inked = [&ink](Color c) { return ink ? ink(c) : c; };
    if (!drawing.kept) {
        DrawMapped(canvas, 0, 0, d_->Pixels(), beneath);
        return;
    }
    if (drawing.beneathFill) {
        canvas.SetBrushColor(beneath ? beneath(FromQRgb(drawing.fill)) : FromQRgb(drawing.fill));
        canvas.SetBrushStyle(BrushStyle::Solid);
        canvas.FillRect(0, 0, Width(), Height());
    } else if (!drawing.beneath.isNull()) {
        DrawMapped(canvas, 0, 0, drawing.beneath, beneath);
    }
    const std::size_t end =
        marks == Marks::Question && drawing.answerFrom ? *drawing.answerFrom : drawing.marks.size();
    for (std::size_t i = 0; i < end; ++i) {
        const Mark& m = drawing.marks[i];
        switch (m.kind) {
        case Mark::PenColor: canvas.SetPenColor(inked(m.color)); break;
        case Mark::PenStyle: canvas.SetPenStyle(PenStyle(m.a)); break;
        case Mark::PenWidth: canvas.SetPenWidth(m.a); break;
        case Mark::PaperLine: canvas.SetPaperLine({m.v, PaperStroke(m.a)}); break;
        case Mark::BrushColor: canvas.SetBrushColor(inked(m.color)); break;
        case Mark::BrushStyle: canvas.SetBrushStyle(BrushStyle(m.a)); break;
        case Mark::SetFont: {
            Font f = drawing.fonts[m.index];
            f.color = inked(f.color);
            canvas.SetFont(f);
            break;
        }
        case Mark::Pixel: canvas.SetPixel(m.a, m.b, inked(m.color)); break;
        case Mark::MoveTo: canvas.MoveTo(m.a, m.b); break;
        case Mark::LineTo: canvas.LineTo(m.a, m.b); break;
        case Mark::Ellipse: canvas.Ellipse(m.a, m.b, m.c, m.d); break;
        case Mark::FillRect: canvas.FillRect(m.a, m.b, m.c, m.d); break;
        case Mark::Runs: canvas.FillRuns(std::span(drawing.runs).subspan(m.index, m.count)); break;
        case Mark::Text: canvas.TextOut(m.a, m.b, drawing.texts[m.index]); break;
        case Mark::Star:
            canvas.Star(m.a, m.b, inked(m.color), std::span(drawing.offsets).subspan(m.index, m.count), m.v);
            break;
        case Mark::Bitmap: DrawMapped(canvas, m.a, m.b, drawing.pictures[m.index], beneath); break;
        }
    }
}

void Picture::BeginAnswer() {
    Drawing& drawing = d_->drawing;
    if (drawing.kept && !drawing.answerFrom) drawing.answerFrom = drawing.marks.size();
}
bool Picture::ShowsAnswer() const {
    const Drawing& drawing = d_->drawing;
    return drawing.answerFrom && *drawing.answerFrom < drawing.marks.size();
}

void Picture::KeepMarks(bool keep) {
    d_->keepMarks = keep;
    d_->RestartDrawing();
}

bool Picture::HasMarks() const { return !d_->drawing.kept || !d_->drawing.marks.empty(); }
uint64_t Picture::Version() const { return d_->version; }

bool Picture::SaveBmp(const std::string& path) const {
    if (Empty()) return false;
    return d_->Pixels().convertToFormat(QImage::Format_RGB888).save(QString::fromLocal8Bit(path.c_str()), "BMP");
}

}  // namespace ui
