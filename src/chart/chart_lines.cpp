// The layers that draw lines and constellation names: the coordinate grid,
// the boundaries, the figure lines and the constellation abbreviations.
#include <string>

#include "chart/catalogue.h"
#include "chart/fonts.h"
#include "chart/renderer.h"

namespace ardow {

// Names that sit better elsewhere than at their const.dat point; the two Serpens
// entries put one "Ser" on each part of that constellation.
const FixedLabel FixedLabelPos[7] = {
    {11, 8, 40, 25, 1},   {22, 15, 15, -59, 1}, {33, 17, 45, 62, 35}, {35, 3, 55, -15, 49},
    {41, 10, 7, -19, 22}, {75, 15, 42, 12, 45}, {88, 18, 20, -2, 0},
};

// On paper: figure lines solid, boundaries dashed, the grid a fine dotted
// net with its equator solid; on the screen their pixel styles stay as they are.
constexpr ui::PaperLine kPaperFigure{0.35, ui::PaperStroke::Solid};
constexpr ui::PaperLine kPaperBoundary{0.35, ui::PaperStroke::Dashed};
constexpr ui::PaperLine kPaperGrid{0.25, ui::PaperStroke::Dotted};
constexpr ui::PaperLine kPaperEquator{0.25, ui::PaperStroke::Solid};

void ChartLayers::DrawSegment(int x1, int y1, int x2, int y2) {
    canvas_.MoveTo(x1, y1);
    canvas_.LineTo(x2, y2);
}

int GridLabelDeclination(int centreDec) {
    const int r = centreDec - 10 * (centreDec / 10);  // C++ division truncates: r has the sign of centreDec
    int dl = r >= 5 ? centreDec + (10 - r) : centreDec - r;
    if (dl > 70) dl = 70;
    if (dl < -70) dl = -70;
    return dl;
}

void ChartLayers::DrawGrid(int16_t centreHour, int16_t centreDec) {
    const int oppositeHour = centreHour + 12 > 23 ? centreHour + 12 - 24 : centreHour + 12;
    const int labelDec = GridLabelDeclination(centreDec);
    canvas_.SetPenColor(colors_.GridColor.get());
    canvas_.SetFont(ToUiFont(colors_.GridLabelFont));
    for (int h = 0; h < 24; ++h) {
        for (int d = -8; d <= 8; ++d) {
            const Pixel p = view_.GridPoints[h][d + 8];
            const bool visible = Visible(p);
            // The parallel's chord from the previous hour; the equator is solid.
            const int hp = h == 0 ? 23 : h - 1;
            const Pixel q = view_.GridPoints[hp][d + 8];
            if (visible || Visible(q)) {
                canvas_.SetPenStyle(d == 0 ? ui::PenStyle::Solid : ui::PenStyle::Dotted);
                canvas_.SetPaperLine(d == 0 ? kPaperEquator : kPaperGrid);
                DrawSegment(p.X, p.Y, q.X, q.Y);
                if (10 * d == labelDec) {
                    const Pixel l = Project(hp + 0.5L, labelDec);
                    canvas_.TextOut(l.X - 5, l.Y + 3, std::to_string(hp) + "h");
                }
            }
            // The meridian's chord from the band below.
            if (d < -7) continue;
            const Pixel below = view_.GridPoints[h][d + 7];
            if (visible || Visible(below)) {
                canvas_.SetPenStyle(ui::PenStyle::Dotted);
                canvas_.SetPaperLine(kPaperGrid);
                DrawSegment(p.X, p.Y, below.X, below.Y);
                if (h == centreHour || h == oppositeHour)
                    canvas_.TextOut(p.X + 2, p.Y + 3, std::to_string(10 * d) + "d");
            }
        }
    }
}

void ChartLayers::DrawLines(ui::Color color, bool all) {
    canvas_.SetPenColor(color);
    canvas_.SetPenStyle(ui::PenStyle::Dotted);
    canvas_.SetPaperLine(kPaperFigure);
    const auto lines = LoadCatalogue<LineRecord>(kLinesFile, kLineCount);
    for (const LineRecord& l : lines) {
        if (!all && l.Con != view_.CurrentConst) continue;
        if (OffScreen(l.RA1, l.Dec1) && OffScreen(l.RA2, l.Dec2)) continue;
        // A damaged record: no stroke toward nowhere.
        if (!InSky(StoredDouble(l.RA1), StoredDouble(l.Dec1)) || !InSky(StoredDouble(l.RA2), StoredDouble(l.Dec2)))
            continue;
        // Drawn in full when either end's cell is visible; the canvas clips the rest.
        const Pixel a = Project(l.RA1, l.Dec1);
        const Pixel b = Project(l.RA2, l.Dec2);
        DrawSegment(a.X, a.Y, b.X, b.Y);
    }
}

// Each run of records with one code is a closed outline, joined in file order
// and back to its first vertex.
void ChartLayers::DrawBounds(ui::Color color, bool all) {
    canvas_.SetPenColor(color);
    canvas_.SetPenStyle(ui::PenStyle::Solid);
    canvas_.SetPaperLine(kPaperBoundary);
    const auto bounds = LoadCatalogue<BoundRecord>(kBoundsFile, kBoundCount);
    const int current = view_.CurrentConst;

    // A vertex is tested once; it is decoded for the projection when a segment
    // needs it, and only once.
    struct Vertex {
        const BoundRecord* record = nullptr;
        bool hidden = true;  // no corner of its zone cell is on screen
        bool projected = false;
        Pixel pixel;
    };
    const auto pixelOf = [&](Vertex& v) {
        if (!v.projected) {
            v.pixel = Project(v.record->RA, v.record->Dec);
            v.projected = true;
        }
        return v.pixel;
    };

    bool open = false;
    uint8_t openCon = 0;
    Pixel first;  // the open outline's first vertex
    Vertex last;  // and its latest one
    const auto closeOutline = [&] {
        // Drawn when the first vertex is on screen or the last vertex's cell is visible.
        if (Visible(first) || !last.hidden) {
            const Pixel l = pixelOf(last);
            DrawSegment(l.X, l.Y, first.X, first.Y);
        }
    };

    for (const BoundRecord& b : bounds) {
        // The second part of Serpens goes with Serpens.
        const bool taken = all || b.Con == current || (b.Con == kSerpensCauda && current == kSerpens);
        if (!taken) continue;
        // A damaged vertex is passed over like one not taken.
        if (!InSky(StoredDouble(b.RA), StoredDouble(b.Dec))) continue;
        Vertex v;
        v.record = &b;
        v.hidden = OffScreen(b.RA, b.Dec);
        if (!open || b.Con != openCon) {
            if (open) closeOutline();
            open = true;
            openCon = b.Con;
            first = pixelOf(v);  // whether or not its cell is visible
        } else if (!(last.hidden && v.hidden)) {
            const Pixel from = pixelOf(last), to = pixelOf(v);
            DrawSegment(from.X, from.Y, to.X, to.Y);
        }
        last = v;
    }
    if (open) closeOutline();
}

void ChartLayers::DrawConstLabel(int code, long double raHours, long double decDeg) {
    if (OffScreen(raHours, decDeg)) return;
    const Pixel p = Project(raHours, decDeg);
    if (Visible(p)) canvas_.TextOut(p.X, p.Y, ConstAbbrev[code]);
}

static const FixedLabel* FixedLabelOf(int code) {
    for (const FixedLabel& f : FixedLabelPos)
        if (f.Con == code) return &f;
    return nullptr;
}

void ChartLayers::DrawConstLabels() {
    canvas_.SetFont(ToUiFont(colors_.ConLabelFont));
    for (const ConstRecord& r : ReadConstRecords()) {
        const int c = r.Con;
        if (c >= kConstCodes) continue;  // a damaged record names no constellation
        // Code 88's fixed place is drawn together with Serpens; a record of its
        // own is labelled where it stands.
        const FixedLabel* f = c == kSerpensCauda ? nullptr : FixedLabelOf(c);
        if (!f) {
            DrawConstLabel(c, r.RA.get(), r.Dec.get());
            continue;
        }
        DrawConstLabel(c, f->RA(), f->Dec());
        if (c == kSerpens) {
            const FixedLabel* cauda = FixedLabelOf(kSerpensCauda);
            DrawConstLabel(kSerpensCauda, cauda->RA(), cauda->Dec());
        }
    }
}

}  // namespace ardow
