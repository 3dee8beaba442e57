// Factory defaults of the two settings files; the working files start as copies.
#include <set>
#include <string>

#include "formats/settings_fields.h"
#include "skygen.h"

namespace skygen {

void BuildSettings(FileSet& files, Report& report) {
    Bytes options;
    for (int n = 1; n <= ardow::kOptionSets; ++n) AppendRecord(options, ardow::DefaultOptionRecord(n));
    files["cfgdflt.dat"] = options;
    files["config.dat"] = options;

    const ardow::ColorRecord colors = ardow::DefaultColorRecord();
    Bytes color;
    AppendRecord(color, colors);
    files["clrdflt.dat"] = color;
    files["color.dat"] = color;

    // The star chart's colours must not pass for a star or a Messier symbol,
    // nor for one another.
    std::set<uint32_t> reds;
    std::size_t onChart = 0;
    for (const ardow::ColorField& f : ardow::kColorFields) {
        if (f.use == ardow::ColorField::Picture) continue;
        reds.insert(ardow::InkAt(colors, f).get() & 0xFF);
        ++onChart;
    }
    if (reds.size() != onChart) throw SourceError("clrdflt.dat: two chart colours share a red byte");
    report.Add("cfgdflt.dat", "4 option sets; quizzes limited to declinations above -35 deg");
    report.Add("clrdflt.dat", std::to_string(onChart) + " chart colours with " + std::to_string(reds.size()) +
                                  " distinct red bytes; stars 255, Messier 230");
}

}  // namespace skygen
