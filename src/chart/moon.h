#pragma once
// The Moon as the lunar chart and the lunar quiz show it: moon.bmp, scaled
// down to fit the client area when it is larger, so that every feature on it
// can be seen and marked; and the layout of a lunarlst.dat line: the
// feature's x in columns 1 to 3 and its y in columns 5 to 7, in pixels on
// moon.bmp, its name from column 9 on.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/data_files.h"
#include "ui/canvas.h"
#include "ui/controls.h"

namespace ardow {

constexpr const char* kMoonPicture = kMoonPictureData.name;
constexpr const char* kLunarListFile = kLunarListData.name;
constexpr int kLunarFeatureCount = kLunarListData.count;

struct LunarPosition {
    int16_t X = 0;
    int16_t Y = 0;
};

// The three characters from `column` (counting from 1); empty past the line's end.
inline std::string LunarPositionField(const std::string& line, std::size_t column) {
    return line.size() >= column ? line.substr(column - 1, 3) : std::string();
}
inline std::string LunarFeatureName(const std::string& line) { return line.size() > 8 ? line.substr(8) : std::string(); }

struct MoonFit {
    int naturalWidth = 0, naturalHeight = 0;  // moon.bmp's own size
    int shownWidth = 0, shownHeight = 0;      // the picture's size as shown
    // Where a position listed in pixels of moon.bmp lies on the picture shown:
    // the pixel under the listed pixel's centre.
    LunarPosition Shown(LunarPosition listed) const;
};

// Where the lunar chart writes each feature's name: the top-left corners that
// TextOut takes, for the features' dots at `dots` on the picture as shown and
// `canvas` set in the label font. A name starts 3 pixels right of its dot, with
// its top level with the dot's centre. On a Moon scaled down to fit, the names
// keep their size while the dots close up: there a name that would cover or
// touch a dot or an earlier name, or run off the picture, is written on the
// dot's other side, its ink ending as far left of the dot's centre as it
// would start right of it (unless it clashes there too).
std::vector<LunarPosition> LunarLabelCorners(ui::PixelCanvas& canvas, const MoonFit& fit,
                                             const std::vector<LunarPosition>& dots,
                                             const std::vector<std::string>& names);

// Loads moon.bmp into `picture`, scaled down to fit width x height when it is
// larger; nullopt (the picture empty) when it cannot be read.
std::optional<MoonFit> LoadMoonToFit(ui::Picture& picture, int width, int height);

// Whether the feature names, as the list shows them from lunarlst.dat, and the
// file's own 33 lines are all there: a file that ends early leaves the last
// line empty.
bool LunarListComplete(const ui::ListBox& names);

// Reads lunarlst.dat's feature positions into `positions`; false (after the
// platform's message for a malformed field) when they cannot be used. A
// missing file, or one that ends before 33 lines, gives false without a message.
bool LoadLunarPositions(std::vector<LunarPosition>& positions);

}  // namespace ardow
