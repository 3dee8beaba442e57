// Factory defaults of the two settings files; the working files start as copies.
#include <set>

#include "formats/settings_records.h"
#include "skygen.h"

namespace skygen {

namespace {

using ardow::ColorRecord;
using ardow::FontSpec;
using ardow::OptionRecord;

// A colour as the files hold it: red in byte 0.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

OptionRecord Options(int fieldSize, int southLimit, const char* layers) {
    OptionRecord o;
    o.FieldSizeDeg.set(int16_t(fieldSize));
    o.SouthLimitDeg.set(int16_t(southLimit));
    o.GridFlag = layers[0];
    o.BoundsMode = layers[1];
    o.LinesMode = layers[2];
    o.ConLabelsFlag = layers[3];
    o.StarLabelsFlag = layers[4];
    o.GreekLabelsFlag = layers[5];
    o.MObjectsFlag = layers[6];
    o.MLabelsFlag = layers[7];
    return o;
}

FontSpec Font(uint32_t color, const char* face, int points, uint8_t style) {
    FontSpec f;
    f.FontColor.set(color);
    f.FontName.assign(face);
    f.FontSize.set(int16_t(points));
    f.FontStyle = style;
    return f;
}

// Quizzes keep to the sky a mid-northern observer sees well: south of -35
// degrees nothing is asked. No quiz chart shows what it asks: the
// constellation quiz draws no constellation names, the star quiz no star
// names and no constellation names either (a constellation with one named
// star would give that star away by its name in the star list), the Messier
// quiz no Messier numbers. Layer letters: grid, bounds, lines, constellation
// names, star names, Greek letters, Messier objects, Messier numbers.
const OptionRecord kOptionSets[ardow::kOptionSets] = {
    Options(60, -35, "NAANNNNN"),  // 1: constellation quiz, the asked one in its own colour
    Options(50, -35, "N1ANNNNN"),  // 2: star quiz
    Options(40, -35, "N1AYYNYN"),  // 3: Messier quiz
    Options(60, -35, "YAAYYYYY"),  // 4: charts, every layer
};

}  // namespace

// A dark sky, white stars, figures and boundaries that stay in the background,
// the current constellation bright. Identification reads only the red byte
// of a pixel, so the stars (255) and the Messier symbols (230) have red bytes
// that no other colour of the chart uses.
ColorRecord DefaultColors() {
    ColorRecord c;
    c.BackgroundColor.set(Rgb(0, 0, 40));
    c.StarsColor.set(Rgb(255, 255, 255));
    c.GridColor.set(Rgb(40, 64, 110));
    c.ConLineColor.set(Rgb(46, 104, 120));
    c.CurLineColor.set(Rgb(250, 210, 60));
    c.ConBoundColor.set(Rgb(100, 62, 110));
    c.CurBoundColor.set(Rgb(235, 120, 235));
    c.MObjectColor.set(Rgb(230, 90, 90));
    c.GreekQuizColor.set(Rgb(252, 236, 150));
    c.GridLabelFont = Font(Rgb(90, 122, 170), "Arial", 8, 0);
    c.ConLabelFont = Font(Rgb(210, 180, 90), "Arial", 10, ardow::kBold);
    c.StarLabelFont = Font(Rgb(170, 200, 255), "Arial", 8, 0);
    c.MLabelFont = Font(Rgb(215, 110, 110), "Arial", 8, 0);
    c.GreekLabelFont = Font(Rgb(150, 170, 220), "Symbol", 9, 0);
    c.LunarLabelFont = Font(Rgb(245, 235, 60), "Arial", 9, ardow::kBold);
    return c;
}

const OptionRecord& DefaultOptionSet(int n) { return kOptionSets[n - 1]; }

void BuildSettings(FileSet& files, Report& report) {
    Bytes options;
    for (const auto& o : kOptionSets) AppendRecord(options, o);
    files["cfgdflt.dat"] = options;
    files["config.dat"] = options;

    const ColorRecord colors = DefaultColors();
    Bytes color;
    AppendRecord(color, colors);
    files["clrdflt.dat"] = color;
    files["color.dat"] = color;

    // The chart's other colours must not pass for a star or a Messier symbol.
    const uint32_t chart[] = {colors.BackgroundColor.get(),
                              colors.GridColor.get(),
                              colors.ConLineColor.get(),
                              colors.CurLineColor.get(),
                              colors.ConBoundColor.get(),
                              colors.CurBoundColor.get(),
                              colors.GridLabelFont.FontColor.get(),
                              colors.ConLabelFont.FontColor.get(),
                              colors.StarLabelFont.FontColor.get(),
                              colors.MLabelFont.FontColor.get(),
                              colors.GreekLabelFont.FontColor.get()};
    std::set<uint32_t> reds = {colors.StarsColor.get() & 0xFF, colors.MObjectColor.get() & 0xFF};
    for (uint32_t c : chart) reds.insert(c & 0xFF);
    if (reds.size() != std::size(chart) + 2) throw SourceError("clrdflt.dat: two chart colours share a red byte");
    report.Add("cfgdflt.dat", "4 option sets; quizzes limited to declinations above -35 deg");
    report.Add("clrdflt.dat", "13 chart colours with 13 distinct red bytes; stars 255, Messier 230");
}

}  // namespace skygen
