#include "ui/qt_bridge.h"

#include <algorithm>
#include <cmath>

#include <QStringDecoder>

namespace ui {

QString ToQString(const std::string& text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    if (!utf8.hasError()) return decoded;
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

std::string FromQString(const QString& text) { return text.toStdString(); }

bool IsSymbolFace(const std::string& face) { return face == kSymbolFace; }

// The Symbol face's letters: Latin letters stand for the Greek letters of
// similar sound (q theta, c chi, y psi, w omega, J and j the symbol forms of
// theta and phi, v and V the symbol pi and final sigma), 0xE3 is the copyright sign.
static char16_t SymbolChar(unsigned char c) {
    static const char16_t lower[26] = {
        u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι', u'ϕ', u'κ', u'λ', u'μ',
        u'ν', u'ο', u'π', u'θ', u'ρ', u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ',
    };
    static const char16_t upper[26] = {
        u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι', u'ϑ', u'Κ', u'Λ', u'Μ',
        u'Ν', u'Ο', u'Π', u'Θ', u'Ρ', u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ',
    };
    if (c >= 'a' && c <= 'z') return lower[c - 'a'];
    if (c >= 'A' && c <= 'Z') return upper[c - 'A'];
    if (c == 0xE3) return u'©';
    return char16_t(c);  // digits, punctuation and the rest as in Latin-1
}

QString SymbolToUnicode(const std::string& text) {
    QString out;
    out.reserve(qsizetype(text.size()));
    for (char c : text) out.append(QChar(SymbolChar(static_cast<unsigned char>(c))));
    return out;
}

QString TextForFace(const std::string& text, const std::string& face) {
    return IsSymbolFace(face) ? SymbolToUnicode(text) : ToQString(text);
}

// Sizes beyond what any screen shows (from a damaged settings file) are held to
// 400 pixels, so drawing a chart's labels in them stays quick.
int PointsToPixels(int points) {
    constexpr int kLargestPixels = 400;
    if (points == 0) points = 10;                             // no size: the usual default
    if (points < 0) return std::min(-points, kLargestPixels);  // a negative size is a pixel height
    return std::clamp(int(std::lround(points * 96.0 / 72.0)), 1, kLargestPixels);
}

QFont ToQFont(const Font& f) {
    QFont qf;
    if (IsSymbolFace(f.face)) {
        qf.setFamily(kGreekGlyphFace);
    } else if (!f.face.empty()) {
        qf.setFamily(ToQString(f.face));
        const QString lower = ToQString(f.face).toLower();
        if (lower.startsWith("courier") || lower == "fixedsys" || lower.contains("mono")) {
            qf.setStyleHint(QFont::TypeWriter);
            qf.setFixedPitch(true);
        }
    }
    qf.setPixelSize(PointsToPixels(f.points));
    qf.setBold(f.style & Bold);
    qf.setItalic(f.style & Italic);
    qf.setUnderline(f.style & Underline);
    qf.setStrikeOut(f.style & StrikeOut);
    qf.setStyleStrategy(QFont::NoSubpixelAntialias);
    return qf;
}

}  // namespace ui
