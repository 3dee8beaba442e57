#pragma once
// The sky data generator: every shipped data file, built in memory from the
// sources, with the figures that show each file was checked.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "chart/records.h"
#include "settings/settings_records.h"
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

// The catalogues and the reference lists derived from them.
void BuildSky(const Sources& sources, FileSet& files, Report& report);
// Factory option set n (1 to 4).
const ardow::OptionRecord& DefaultOptionSet(int n);
// The factory defaults of the two settings files and their working copies.
void BuildSettings(FileSet& files, Report& report);
// moon.bmp and lunarlst.dat.
void BuildMoon(const Sources& sources, FileSet& files, Report& report);
// title.bmp and grscrn.bmp; the title sky is drawn from the stars of stars.dat.
void BuildPictures(const Sources& sources, FileSet& files, Report& report);

// A 24-bit bottom-up BMP of the image, written byte for byte by us.
Bytes EncodeBmp24(const QImage& image);

}  // namespace skygen
