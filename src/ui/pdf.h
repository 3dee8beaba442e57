#pragma once
// A printable document of A4 pages: text, lines and pictures placed in
// millimetres from the page's top-left corner, kept in memory until done.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui/types.h"

namespace ui {

class PdfDocument {
public:
    explicit PdfDocument(const std::string& title);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    static constexpr double kPageWidthMm = 210, kPageHeightMm = 297;

    void NewPage();  // the first page exists from the start
    // Text whose top-left corner is at (x, y); the font's size is in points on paper.
    void Text(double x, double y, const std::string& text, const Font& font);
    // Height of a line of text in the font, in millimetres.
    double LineHeight(const Font& font) const;
    void Line(double x1, double y1, double x2, double y2, double widthMm, Color color);
    void Frame(double x, double y, double w, double h, double widthMm, Color color);
    // The picture fills the rectangle, each of its pixels a sharp square block:
    // it is embedded with every pixel repeated a whole number of times, enough
    // for at least kPictureDpi dots per inch, so no printer smooths it.
    static constexpr int kPictureDpi = 200;
    void DrawPicture(const Picture& picture, double x, double y, double w, double h);
    // Ends the document and gives its bytes.
    std::vector<uint8_t> Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace ui
