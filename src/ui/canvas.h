#pragma once
// A picture (a 32-bit bitmap) and the drawing surface over it. Lines, ellipses
// and pixels are drawn without antialiasing so every pixel is exact and
// repeatable; strokes are clipped to the bitmap before they are drawn.
#include <memory>
#include <string>

#include "ui/files.h"
#include "ui/types.h"

namespace ui {

class Picture;

class Canvas {
public:
    explicit Canvas(Picture& picture);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void SetPenColor(Color c);
    void SetPenStyle(PenStyle s);
    void SetPenWidth(int w);
    void SetPenMode(PenMode m);
    void SetBrushColor(Color c);
    void SetBrushStyle(BrushStyle s);
    // Colour, face, size in points and style, all four at once. Text in the
    // face "Symbol" is translated from the Symbol coding to Greek letters.
    void SetFont(const Font& f);
    const Font& CurrentFont() const;

    void SetPixel(int x, int y, Color c);  // outside the bitmap: ignored
    Color Pixel(int x, int y) const;       // outside the bitmap: 0
    void MoveTo(int x, int y);
    // From the current point up to, not including, (x, y); (x, y) becomes current.
    void LineTo(int x, int y);
    // Ellipse inside the box from (x1, y1) to (x2, y2), right and bottom exclusive:
    // outline in the pen, inside in the brush unless the brush is clear.
    void Ellipse(int x1, int y1, int x2, int y2);
    // Fills (x1, y1)..(x2, y2), right and bottom exclusive, with the brush colour.
    void FillRect(int x1, int y1, int x2, int y2);
    // Text with its top-left corner at (x, y) on a transparent background.
    void TextOut(int x, int y, const std::string& text);
    // The box of the pixels TextOut(x, y, text) writes in the current font,
    // right and bottom exclusive, whether or not they lie on the bitmap
    // (empty, left == right, when the text draws nothing).
    struct TextBox {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    TextBox TextExtent(int x, int y, const std::string& text);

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
    Canvas& canvas();
    Color Pixel(int x, int y) const;
    // Written through a temporary file and a rename, as the settings are.
    WriteResult SavePng(const std::string& path) const;
    bool SaveBmp(const std::string& path) const;

    struct Impl;
    Impl& impl() const { return *d_; }

private:
    std::unique_ptr<Impl> d_;
};

}  // namespace ui
