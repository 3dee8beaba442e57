#pragma once
// A picture (a 32-bit bitmap) and the drawing surface over it. Lines, ellipses
// and pixels are drawn without antialiasing so every pixel is exact and
// repeatable; strokes are clipped to the bitmap before they are drawn.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "ui/files.h"
#include "ui/types.h"

namespace ui {

class Picture;

// How a stroke looks on paper, where the screen's one-pixel dotted line would
// print as a grey blur: its width in points and its pattern.
enum class PaperStroke { Solid, Dashed, Dotted };
struct PaperLine {
    double points = 0.35;
    PaperStroke stroke = PaperStroke::Solid;
};

// One pixel of a star's pattern, from the star's own pixel.
struct PixelOffset {
    int dx, dy;
};

// Pixels x1..x2-1 of row y.
struct RowRun {
    int y, x1, x2;
};

// The drawing interface of the chart and of every picture: the pixel canvas
// (exact pixels, the screen and PNG) and the vector canvas (paper, SVG) both
// implement it, and what draws through it does not know which it has. A mark
// whose form differs between the two (a star, a stroke's paper pattern) is
// given in both forms, and each canvas draws its own.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void SetPenColor(Color c) = 0;
    virtual void SetPenStyle(PenStyle s) = 0;
    virtual void SetPenWidth(int w) = 0;
    virtual void SetPenMode(PenMode m) = 0;
    // The pen's form on paper; a pixel canvas has no use for it.
    virtual void SetPaperLine(PaperLine line) = 0;
    virtual void SetBrushColor(Color c) = 0;
    virtual void SetBrushStyle(BrushStyle s) = 0;
    // Colour, face, size in points and style, all four at once. Text in the
    // face "Symbol" is translated from the Symbol coding to Greek letters.
    virtual void SetFont(const Font& f) = 0;

    virtual void SetPixel(int x, int y, Color c) = 0;  // outside the picture: ignored
    virtual void MoveTo(int x, int y) = 0;
    // From the current point up to, not including, (x, y); (x, y) becomes current.
    virtual void LineTo(int x, int y) = 0;
    // Ellipse inside the box from (x1, y1) to (x2, y2), right and bottom exclusive:
    // outline in the pen, inside in the brush unless the brush is clear.
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // Fills (x1, y1)..(x2, y2), right and bottom exclusive, with the brush colour.
    virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
    // The same, except that the pixels of `filledLater` may keep what they
    // had: the caller fills every one of them before the picture is shown. A
    // chart whose ground will cover most of it need not clear it first.
    virtual void FillRectBut(int x1, int y1, int x2, int y2, std::span<const RowRun> filledLater) {
        (void)filledLater;
        FillRect(x1, y1, x2, y2);
    }
    // Fills each run with the brush colour, as a FillRect of its one row would.
    virtual void FillRuns(std::span<const RowRun> runs) = 0;
    // Text with its top-left corner at (x, y) on a transparent background.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // A star at (x, y): on pixels, `pixels` around it; on paper, a filled disc
    // `paperDiameterMm` across.
    virtual void Star(int x, int y, Color c, std::span<const PixelOffset> pixels, double paperDiameterMm) = 0;
    // A picture with its top-left pixel at (x, y), each of its pixels one unit square.
    virtual void DrawPicture(int x, int y, const Picture& picture) = 0;

    // The box a text covers, right and bottom exclusive, in the canvas's
    // coordinates (empty, left == right, when the text draws nothing).
    struct TextBox {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // The box TextOut(x, y, text) covers in the current font, whether or not it
    // lies on the picture.
    virtual TextBox TextExtent(int x, int y, const std::string& text) = 0;
};

// The canvas of a picture: draws straight into its pixels.
class PixelCanvas final : public Canvas {
public:
    explicit PixelCanvas(Picture& picture);
    ~PixelCanvas() override;
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;

    void SetPenColor(Color c) override;
    void SetPenStyle(PenStyle s) override;
    void SetPenWidth(int w) override;
    void SetPenMode(PenMode m) override;
    void SetPaperLine(PaperLine line) override;  // kept for a redrawing on paper
    void SetBrushColor(Color c) override;
    void SetBrushStyle(BrushStyle s) override;
    void SetFont(const Font& f) override;
    const Font& CurrentFont() const;

    void SetPixel(int x, int y, Color c) override;
    Color Pixel(int x, int y) const;  // outside the bitmap: 0
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void FillRect(int x1, int y1, int x2, int y2) override;
    void FillRectBut(int x1, int y1, int x2, int y2, std::span<const RowRun> filledLater) override;
    void FillRuns(std::span<const RowRun> runs) override;
    void TextOut(int x, int y, const std::string& text) override;
    void Star(int x, int y, Color c, std::span<const PixelOffset> pixels, double paperDiameterMm) override;
    void DrawPicture(int x, int y, const Picture& picture) override;
    // The pixels TextOut writes.
    TextBox TextExtent(int x, int y, const std::string& text) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

class Picture {
public:
    Picture();
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // A picture of one colour; its pixels are made when it is first drawn into.
    void Create(int width, int height, Color fill = 0);
    // Loads a BMP (or any picture Qt reads) by bare name, resolved without regard
    // to case, read as every data file is. On failure the picture is left empty
    // and false is returned.
    bool LoadFromFile(const std::string& name);
    void CopyFrom(const Picture& other);
    // Takes over the other picture's pixels, without copying them; the other is left empty.
    void TakeFrom(Picture& other);
    // A picture larger than width x height in either direction becomes a
    // smoothly scaled copy that fits, keeping its proportions; a smaller one
    // stays as it is.
    void ScaleDownToFit(int width, int height);
    void Clear();
    bool Empty() const;
    int Width() const;
    int Height() const;
    PixelCanvas& canvas();
    Color Pixel(int x, int y) const;
    // Written through a temporary file and a rename, as the settings are.
    WriteResult SavePng(const std::string& path) const;
    bool SaveBmp(const std::string& path) const;

    // The picture drawn again on another canvas whose units are its pixels (a
    // page, a screen of finer pixels): the pixels it was drawn over (a loaded
    // picture, or its one colour), each through `beneath`, then every mark
    // drawn into it since, in order, each colour through `ink`. A picture drawn
    // over with more marks than any chart has gives its pixels, through `beneath`.
    // With `Marks::Question`, the marks that show a quiz's answer are left out.
    using ColorMap = std::function<Color(Color)>;
    enum class Marks { All, Question };
    void Redraw(Canvas& canvas, const ColorMap& ink, const ColorMap& beneath, Marks marks = Marks::All) const;
    // The marks drawn from now until the picture is next set whole show a
    // quiz's answer (the name beside the ring after a miss).
    void BeginAnswer();
    bool ShowsAnswer() const;
    // Whether the picture keeps its marks for Redraw, as it does unless told
    // otherwise: one that is only ever shown as its pixels or saved as PNG
    // can do without them. Without them Redraw gives the pixels.
    void KeepMarks(bool keep);
    // Marks have been drawn into it since its pixels were last set whole
    // (created, loaded, filled all over): it is a drawing, not only a picture.
    bool HasMarks() const;
    // Changes whenever what the picture shows changes.
    uint64_t Version() const;

    struct Impl;
    Impl& impl() const { return *d_; }

private:
    std::unique_ptr<Impl> d_;
};

}  // namespace ui
