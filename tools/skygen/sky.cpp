// The seven catalogues and the constellation, star, Messier type, Messier
// name and Greek letter lists, from d3-celestial and the IAU Catalog of Star Names.
#include "sky_builder.h"

namespace skygen {

int CodeOf(const std::string& abbr) {
    for (int i = 0; i < ardow::kConstCodes; ++i)
        if (abbr == ConstAbbrev[i]) return i;
    return -1;
}

void SkyBuilder::Build() {
    CheckTiling(finder_, report_);
    files_["BOUNDS.DAT"] = BuildBounds(outlines_, report_);
    IndexStars();
    ChooseStrokes();
    BuildStars();
    BuildNamedStars();
    BuildGreekLabels();
    BuildLines();
    BuildConst();
    BuildMessier();
    BuildMessierNames();
    BuildTypeAndGreekLists();
}

void BuildSky(const Sources& sources, FileSet& files, Report& report) { SkyBuilder(sources, files, report).Build(); }

}  // namespace skygen
