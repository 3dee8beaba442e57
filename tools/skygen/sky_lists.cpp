// MESSIER.DAT and the reference lists.
#include "chart/greek_letters.h"
#include "chart/messier.h"
#include "ui/files.h"
#include "sky_builder.h"

namespace skygen {

void SkyBuilder::BuildConstList() {
    std::vector<std::string> lines;
    std::string renamed;
    for (int code = 0; code < ardow::kConstCount; ++code) {
        const skygeo::IauConstellation& iau = skygeo::kIauConstellations[std::size_t(code)];
        if (iau.abbr != std::string(ConstAbbrev[code]))
            throw SourceError(Format("constellation code %d is %s in the program but %s in the IAU list", code,
                                     ConstAbbrev[code], iau.abbr));
        if (code != ardow::kSerpens && latin_[code] != iau.name)
            renamed += " " + latin_[code] + " -> " + iau.name + ";";
        const std::string name = iau.name == std::string(skygeo::kBootesUtf8) ? skygeo::kBootesPlain : iau.name;
        lines.push_back(" " + Pad(name, 19) + ConstAbbrev[code]);
    }
    files_["constlst.dat"] = TextFile(lines);
    report_.Add("constlst.dat",
                "88 lines: blank, the IAU name in columns 2-20 (Boötes as Bootes), the IAU abbreviation in "
                "21-23, in code order; names of constellations.json changed:" +
                    (renamed.empty() ? std::string(" none") : renamed));
}

std::string SkyBuilder::TypeCode(const SourceMessier& m) {
    if (m.number == 40) return "DBL";  // Winnecke 4, a double star
    static const std::map<std::string, std::string> types = {
        {"g", "GAL"},   {"s", "GAL"},   {"s0", "GAL"}, {"sd", "GAL"},  {"i", "GAL"},
        {"e", "GAL"},   {"pn", "PLN"},  {"bn", "DFN"}, {"en", "DFN"},  {"rn", "DFN"},
        {"sfr", "DFN"}, {"snr", "DFN"}, {"oc", "OCL"}, {"pos", "OCL"}, {"gc", "GCL"}};
    const auto it = types.find(m.type);
    if (it == types.end())
        throw SourceError("messier.json: M" + std::to_string(m.number) + " has the unknown type \"" + m.type +
                          "\"");
    return it->second;
}

std::string SkyBuilder::OtherId(const SourceMessier& m) {
    static const std::map<int, std::string> named = {{24, "IC4715"}, {40, "WNC 4"}, {45, "Mel 22"}};
    if (const auto it = named.find(m.number); it != named.end()) return it->second;
    std::string id;
    if (m.desig.rfind("NGC ", 0) == 0) {
        for (char c : m.desig.substr(4)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) break;
            id += c;
        }
        if (id.empty() || id.size() > 4) id.clear();
    } else if (m.desig.rfind("IC ", 0) == 0) {
        id = "IC" + m.desig.substr(3);
        if (id.size() < 5 || id.size() > 6) id.clear();
    }
    if (id.empty())
        throw SourceError("messier.json: M" + std::to_string(m.number) + " has no usable designation (\"" +
                          m.desig + "\")");
    return id;
}

std::string SkyBuilder::SizeText(const SourceMessier& m) {
    static const std::map<int, std::string> missing = {{40, "52\""}, {73, "2.8'"}};
    if (m.dim.empty()) {
        const auto it = missing.find(m.number);
        if (it == missing.end()) throw SourceError("messier.json: M" + std::to_string(m.number) + " has no size");
        return it->second;
    }
    const auto x = m.dim.find('x');
    if (x == std::string::npos) return m.dim + "'";
    std::string text = m.dim.substr(0, x) + "'x" + m.dim.substr(x + 1) + "'";
    if (text.size() > 8) text = m.dim + "'";
    if (text.size() > 8)
        throw SourceError("messier.json: M" + std::to_string(m.number) + " size \"" + m.dim + "\" too long");
    return text;
}

void SkyBuilder::BuildMessier() {
    std::vector<const SourceMessier*> list(ardow::kMessierCount + 1, nullptr);
    for (const auto& m : src_.messier)
        if (m.number >= 1 && m.number <= ardow::kMessierCount) list[m.number] = &m;
    const int found = int(std::count_if(list.begin() + 1, list.end(), [](auto* p) { return p != nullptr; }));
    if (src_.messier.size() != std::size_t(ardow::kMessierCount) || found != ardow::kMessierCount)
        throw SourceError("messier.json: " + std::to_string(src_.messier.size()) + " objects, " +
                          std::to_string(found) + " of M1 to M110, need all " +
                          std::to_string(ardow::kMessierCount));
    Bytes out;
    std::map<std::string, int> types;
    int ngc = 0;
    std::string magChanged;
    for (int n = 1; n <= ardow::kMessierCount; ++n) {
        const SourceMessier& m = *list[n];
        ardow::MessierRecord r;
        r.RA.set(StoredRA(m.pos.ra));
        r.Dec.set(m.pos.dec);
        r.Con = uint8_t(ConAt(m.pos, "messier.json M" + std::to_string(n)));
        const std::string type = TypeCode(m);
        r.ObjType.assign(type);
        const std::string id = OtherId(m);
        r.OtherId.assign(id);
        // The source gives photographic magnitudes for a few objects: where
        // it is far from the second list's visual magnitude, that one is taken.
        const int sourceTenths = skygeo::Tenths(m.mag), visualTenths = skygeo::Tenths(skygeo::kMessierVisualMag[n - 1]);
        const bool replaced = std::abs(sourceTenths - visualTenths) > skygeo::kMessierMagTolerance;
        if (replaced) magChanged += Format(" M%d %.1f -> %.1f;", n, sourceTenths / 10.0, visualTenths / 10.0);
        r.MagTenths = uint8_t(std::clamp(replaced ? visualTenths : sourceTenths, 0, 255));
        r.Size.assign(SizeText(m));
        AppendRecord(out, r);
        types[type]++;
        ngc += id.size() <= 4 ? 1 : 0;
    }
    files_["MESSIER.DAT"] = out;
    std::string counts;
    for (const auto& [t, c] : types) counts += Format(" %s %d", t.c_str(), c);
    report_.Add("MESSIER.DAT", Format("110 objects; types:%s; %d with an NGC number, %d with another designation",
                                      counts.c_str(), ngc, ardow::kMessierCount - ngc));
    report_.Add("MESSIER.DAT", Format("magnitudes more than %.1f from the second list of visual magnitudes, "
                                      "replaced by it:%s",
                                      skygeo::kMessierMagTolerance / 10.0, magChanged.c_str()));
}

namespace {

// A name of messier.json in plain letters: its typographic apostrophes
// (acute accent, right single quotation mark) as the ASCII one.
std::string PlainApostrophes(std::string name) {
    for (const char* mark : {"\xC2\xB4", "\xE2\x80\x99"})
        for (std::size_t at; (at = name.find(mark)) != std::string::npos;) name.replace(at, std::strlen(mark), "'");
    return name;
}

std::vector<std::string> SplitNames(const std::string& joined) {
    std::vector<std::string> names;
    for (std::size_t from = 0;;) {
        const std::size_t end = joined.find(ardow::kMessierNameSeparator, from);
        names.push_back(joined.substr(from, end == std::string::npos ? end : end - from));
        if (end == std::string::npos) return names;
        from = end + std::strlen(ardow::kMessierNameSeparator);
    }
}

}  // namespace

void SkyBuilder::BuildMessierNames() {
    std::vector<std::vector<std::string>> names(ardow::kMessierCount + 1);
    std::string changed;
    int fromSource = 0, fromTable = 0, objects = 0, total = 0;
    for (const SourceMessier& m : src_.messier) {
        if (m.alt.empty()) continue;
        std::string name = PlainApostrophes(m.alt);
        for (const skygeo::MessierNameForm& form : skygeo::kMessierNameForms)
            if (name == form.source) name = form.written;
        if (name != m.alt) changed += " M" + std::to_string(m.number) + " " + m.alt + " -> " + name + ";";
        names[std::size_t(m.number)].push_back(name);
        ++fromSource;
    }
    for (const skygeo::MessierCommonNames& entry : skygeo::kMessierCommonNames)
        for (const std::string& name : SplitNames(entry.names)) {
            auto& list = names[std::size_t(entry.number)];
            if (std::find(list.begin(), list.end(), name) != list.end())
                throw SourceError(Format("M%d: the common name \"%s\" is listed twice", entry.number, name.c_str()));
            list.push_back(name);
            ++fromTable;
        }
    std::vector<std::string> lines;
    for (int n = 1; n <= ardow::kMessierCount; ++n) {
        for (const std::string& name : names[std::size_t(n)]) {
            const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
                return c >= ' ' && c < 127 && c != ';';
            }) && name.front() != ' ' && name.back() != ' ';
            if (!plain)
                throw SourceError(Format("messier.json M%d: the common name \"%s\" is not plain text", n, name.c_str()));
        }
        lines.push_back(ardow::MessierNameLine(n, names[std::size_t(n)]));
        if (lines.back().size() > ui::kTextLineLength)
            throw SourceError(Format("mnames.dat: the line of M%d is longer than %zu characters", n, ui::kTextLineLength));
        objects += names[std::size_t(n)].empty() ? 0 : 1;
        total += int(names[std::size_t(n)].size());
    }
    files_[ardow::kMessierNameFile] = TextFile(lines);
    report_.Add(ardow::kMessierNameFile,
                Format("110 lines, one per object: %d objects with %d common names, %d from messier.json and %d "
                       "from the table of common names; messier.json's names changed:",
                       objects, total, fromSource, fromTable) +
                    changed);
}

void SkyBuilder::BuildTypeAndGreekLists() {
    files_["mtypelst.dat"] = TextFile(
        {"Galaxy", "Planetary Nebula", "Diffuse Nebula", "Open Cluster", "Globular Cluster", "Double Star"});
    std::vector<std::string> letters;
    for (const ardow::GreekLetter& g : ardow::kGreekLetters) letters.push_back(g.name);
    files_["greeklst.dat"] = TextFile(letters);
    std::vector<const NamedStar*> sorted;
    for (const auto& n : named_) sorted.push_back(&n);
    std::sort(sorted.begin(), sorted.end(),
              [](const NamedStar* a, const NamedStar* b) { return a->iau->name < b->iau->name; });
    std::vector<std::string> lines;
    for (const NamedStar* n : sorted)
        lines.push_back(Pad(n->greekId, 3) + " " + ConstAbbrev[n->con] + " " + PadLeft(StarListMag(*n->star), 4) +
                        " " + Pad(n->iau->name, 15));
    files_["starlst.dat"] = TextFile(lines);
    report_.Add("starlst.dat", Format("%zu lines in name order: GreekId, constellation and V in columns 1-13, the "
                                      "name of starname.dat in 14-28",
                                      lines.size()));
}

}  // namespace skygen
