#pragma once
// The sky data generator: every shipped data file, built in memory from the
// sources, with the figures that show each file was checked.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "formats/data_files.h"
#include "formats/records.h"
#include "formats/settings_fields.h"
#include "formats/settings_records.h"
#include "sky_geometry.h"
#include "sources.h"

namespace skygen {

using Bytes = std::vector<uint8_t>;
using FileSet = std::map<std::string, Bytes>;  // file name -> contents

// The check figures printed at the end of a run, one line per figure.
struct Report {
    std::vector<std::string> lines;
    void Add(const std::string& file, const std::string& figure) { lines.push_back(file + ": " + figure); }
};

template <class Record>
void AppendRecord(Bytes& out, const Record& r) {
    const auto* p = reinterpret_cast<const uint8_t*>(&r);
    out.insert(out.end(), p, p + sizeof(Record));
}

inline Bytes TextFile(const std::vector<std::string>& lines) {
    Bytes out;
    for (const auto& l : lines) {
        out.insert(out.end(), l.begin(), l.end());
        out.push_back('\n');
    }
    return out;
}

// A right ascension as stored: Real48 rounding must not carry 23.99999... to 24.
inline long double StoredRA(long double hours) {
    const long double r = ardow::R48(skygeo::Hours24(hours));
    return r >= 24.0L ? 0.0L : r;
}

// The constellation code of an abbreviation (75 for Serpens), or -1.
int CodeOf(const std::string& abbr);

// The IAU corners lie on a grid at the 1875 equinox: right ascension in whole
// seconds of time, declination in whole minutes of arc. A corner (B1875) found
// within 3 arcseconds of the grid is put on it and true is returned; one
// farther off is not an IAU corner and is left as it is.
bool SnapToGrid(skygeo::Equatorial& b1875);

// The lower-case Greek letter that begins a UTF-8 Bayer designation of
// starnames.json ("α", "β¹"), as its index 0 (alpha) to 23 (omega), or -1.
int GreekIndex(const std::string& designation);
// The IAU catalogue's designation ("alf", "tet01", "80") as GreekId: the
// three-letter abbreviation of the Bayer letter ("Alp", "The"), else the
// Flamsteed number ("80"), else empty. letterIndex gets the letter's index
// 0..23, or -1.
std::string GreekIdOf(const std::string& id, int* letterIndex);

// The catalogues and the reference lists derived from them.
void BuildSky(const Sources& sources, FileSet& files, Report& report);
// The factory defaults of the two settings files and their working copies.
void BuildSettings(FileSet& files, Report& report);
// Where a selenographic position (degrees, north and east positive) lies on
// moon.bmp, in pixels from the picture's top-left corner (x to the right, y
// down), and whether it is on the near side.
struct MoonPoint {
    double x = 0, y = 0;
    bool nearSide = false;
};
MoonPoint MoonPixel(double latDeg, double lonDeg);

// A feature of the lunar chart: its listed pixel and its name.
struct LunarLabel {
    int x = 0, y = 0;
    std::string name;
};
// What keeps the lunar chart from reading clearly, one line each: a label
// (drawn at (x + 3, y) in the font, measured as the program draws it) that
// overlaps another label or another feature's dot, or that runs off a picture
// of the given size. Empty when every label reads clearly.
std::vector<std::string> LabelClashes(const std::vector<LunarLabel>& labels, const ardow::FontSpec& font, int width,
                                      int height);

// moon.bmp and lunarlst.dat.
void BuildMoon(const Sources& sources, FileSet& files, Report& report);
// title.bmp and grscrn.bmp; the title sky is drawn from the stars of stars.dat.
void BuildPictures(const Sources& sources, FileSet& files, Report& report);

// A 24-bit bottom-up BMP of the image, written byte for byte by us.
Bytes EncodeBmp24(const QImage& image);

}  // namespace skygen
