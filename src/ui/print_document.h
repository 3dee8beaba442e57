#pragma once
// A printable document, a PDF of pages or an SVG of one page: text, lines,
// pictures and charts placed in millimetres from the page's top-left corner,
// kept in memory until done.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui/types.h"

class QPrinter;

namespace ui {

enum class DocumentFormat { Pdf, Svg };
enum class Paper { A4, Letter };

class PrintDocument {
public:
    PrintDocument(DocumentFormat format, const std::string& title, Paper paper, bool landscape = false);
    // The pages go to a printer, on the paper it was set up with; Finish sends them.
    PrintDocument(QPrinter& printer, const std::string& title);
    ~PrintDocument();
    PrintDocument(const PrintDocument&) = delete;
    PrintDocument& operator=(const PrintDocument&) = delete;

    double PageWidthMm() const;
    double PageHeightMm() const;

    void NewPage();  // the first page exists from the start; an SVG has only it
    // Text whose top-left corner is at (x, y); the font's size is in points on paper.
    void Text(double x, double y, const std::string& text, const Font& font);
    // Height of a line of text in the font, in millimetres.
    double LineHeight(const Font& font) const;
    void Line(double x1, double y1, double x2, double y2, double widthMm, Color color);
    void Frame(double x, double y, double w, double h, double widthMm, Color color);
    // The picture fills the rectangle, each of its pixels a sharp square block,
    // embedded without loss at a resolution no printer smooths.
    void DrawPicture(const Picture& picture, double x, double y, double w, double h);
    // A vector canvas over the rectangle (x, y, w, h) of the page, whose
    // coordinates run from (0, 0) to (unitsW, unitsH) across it; nothing it
    // draws leaves the rectangle. It draws on this page until the document's
    // next page or end.
    std::unique_ptr<Canvas> Area(double x, double y, double w, double h, int unitsW, int unitsH);
    // Ends the document and gives its bytes (none for a printer).
    std::vector<uint8_t> Finish();

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

// Smallest text on paper: a label set smaller in the user's fonts (sized for
// the screen) is printed at this size.
constexpr int kSmallestPrintPoints = 7;

}  // namespace ui
