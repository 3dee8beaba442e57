#include "chart/name_index.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "chart/catalogue.h"
#include "chart/greek_letters.h"
#include "chart/messier.h"
#include "chart/moon.h"
#include "chart/view.h"
#include "formats/data_files.h"
#include "formats/records.h"
#include "ui/files.h"
#include "ui/platform.h"

namespace ardow {

namespace {

constexpr char32_t kNotText = 0xFFFD;

// The code point at `at` in UTF-8 text, moving `at` past it; kNotText (one
// byte on) for a byte that begins no well-formed sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                      : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || at + std::size_t(length) > text.size()) {
        ++at;
        return length == 1 ? lead : kNotText;
    }
    char32_t cp = length == 1 ? lead : char32_t(lead & (0x7F >> length));
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + std::size_t(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kNotText;
        }
        cp = cp << 6 | (next & 0x3F);
    }
    at += std::size_t(length);
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | cp >> 6);
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | cp >> 12);
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | cp >> 18);
        out += char(0x80 | (cp >> 12 & 0x3F));
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// What a character of a name counts as when names are compared.
struct Folded {
    enum Kind { Letters, Break, Nothing } kind;
    std::string letters;  // for Letters: the character folded, in UTF-8
};

// The Latin-1 letters U+00C0 to U+00DF without their accents, lower case
// (nullptr: the multiplication sign, no letter); U+00E0 to U+00FF are the
// same letters in small, but for the division sign and y with diaeresis.
const char* const kLatin1Letters[32] = {"a", "a", "a",  "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
                                        "d", "n", "o",  "o", "o", "o", "o",  nullptr, "o", "u", "u", "u", "u", "y", "th", "ss"};

Folded Fold(char32_t cp) {
    if (cp == '\'' || cp == '`' || cp == 0x00B4 || cp == 0x2018 || cp == 0x2019 || cp == kNotText)
        return {Folded::Nothing, {}};  // "Bode's" is typed "Bodes" too
    if (cp < 0x80) {
        if (cp >= 'A' && cp <= 'Z') return {Folded::Letters, std::string(1, char(cp - 'A' + 'a'))};
        if ((cp >= 'a' && cp <= 'z') || (cp >= '0' && cp <= '9')) return {Folded::Letters, std::string(1, char(cp))};
        return {Folded::Break, {}};  // blanks, controls and punctuation
    }
    if (cp == 0x00A0 || (cp >= 0x2000 && cp <= 0x200A) || (cp >= 0x2010 && cp <= 0x2015)) return {Folded::Break, {}};
    if (cp >= 0x00C0 && cp <= 0x00FF) {
        if (cp == 0x00FF) return {Folded::Letters, "y"};
        const char* letters = kLatin1Letters[(cp - 0x00C0) & 0x1F];
        if (letters == nullptr) return {Folded::Break, {}};
        return {Folded::Letters, letters};
    }
    std::string out;
    if (cp >= 0x0391 && cp <= 0x03A9 && cp != 0x03A2)
        cp += 0x20;  // Greek capitals
    else if (cp == 0x03C2)
        cp = 0x03C3;  // final sigma
    AppendUtf8(out, cp);
    return {Folded::Letters, out};
}

bool BeginsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// Each typed word begins a word of the name, in order, from word `from` on.
bool WordsBegin(const NameKey& name, const NameKey& typed, std::size_t from) {
    if (from + typed.words.size() > name.words.size()) return false;
    for (std::size_t i = 0; i < typed.words.size(); ++i)
        if (!BeginsWith(name.words[from + i], typed.words[i])) return false;
    return true;
}

bool BeginsAt(const NameKey& name, const NameKey& typed, std::size_t word) {
    return BeginsWith(std::string_view(name.compact).substr(name.wordStarts[word]), typed.compact) ||
           WordsBegin(name, typed, word);
}

std::optional<MatchQuality> Quality(const NameKey& name, const NameKey& typed) {
    if (name.compact == typed.compact) return MatchQuality::Exact;
    if (name.words.empty()) return std::nullopt;
    if (BeginsAt(name, typed, 0)) return MatchQuality::Prefix;
    for (std::size_t word = 1; word < name.words.size(); ++word)
        if (BeginsAt(name, typed, word)) return MatchQuality::WordPrefix;
    return std::nullopt;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) NextCodePoint(text, at);
    return count;
}

}  // namespace

NameKey::NameKey(std::string_view text) : listed(text) {
    std::string word;
    const auto endWord = [&] {
        if (word.empty()) return;
        wordStarts.push_back(compact.size());
        compact += word;
        words.push_back(std::move(word));
        word.clear();
    };
    for (std::size_t at = 0; at < text.size();) {
        const Folded f = Fold(NextCodePoint(text, at));
        if (f.kind == Folded::Letters)
            word += f.letters;
        else if (f.kind == Folded::Break)
            endWord();
    }
    endWord();
}

void NameIndex::Add(const NamedObject& object, const std::vector<std::string>& names) {
    Entry entry{object, {}};
    for (const std::string& name : names) {
        NameKey key(name);
        if (!key.words.empty()) entry.keys.push_back(std::move(key));
    }
    if (!entry.keys.empty()) entries_.push_back(std::move(entry));
}

void NameIndex::Remove(NamedKind kind) {
    std::erase_if(entries_, [kind](const Entry& e) { return e.object.kind == kind; });
}

std::vector<NameMatch> NameIndex::Complete(std::string_view typed, std::size_t count) const {
    // Four bytes at most make a character: a longer text need not be read at all.
    if (typed.size() > 4 * kTypedNameLimit || CharacterCount(typed) > kTypedNameLimit) return {};
    const NameKey wanted(typed);
    if (wanted.words.empty()) return {};
    struct Found {
        MatchQuality quality;
        const NameKey* key;
        std::size_t entry;
        auto Order() const { return std::make_tuple(quality, key->compact.size(), std::cref(key->compact), entry); }
    };
    std::vector<Found> found;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::optional<Found> best;
        for (const NameKey& key : entries_[i].keys)
            if (const auto quality = Quality(key, wanted)) {
                const Found candidate{*quality, &key, i};
                if (!best || candidate.Order() < best->Order()) best = candidate;
            }
        if (best) found.push_back(*best);
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.Order() < b.Order(); });
    if (found.size() > count) found.resize(count);
    std::vector<NameMatch> matches;
    for (const Found& f : found) matches.push_back({entries_[f.entry].object, f.key->listed, f.quality});
    return matches;
}

std::string MatchText(const NameMatch& match) {
    const std::string& beside = match.name == match.object.title ? match.object.aside : match.object.title;
    return beside.empty() ? match.name : match.name + " (" + beside + ")";
}

namespace {

void Place(NamedObject& object, const Real48Field& ra, const Real48Field& dec) {
    const long double raHours = ra.get(), decDegrees = dec.get();
    if (!InSky(raHours, decDegrees)) return;
    object.placed = true;
    object.raHours = raHours;
    object.decDegrees = decDegrees;
}

int ConstellationOf(uint8_t con) { return con < kConstCount ? con : -1; }

void AddConstellations(NameIndex& index) {
    const std::vector<std::string> lines = ui::ReadTextLines(kConstListData.name, kConstListData.count);
    const std::vector<ConstRecord> centres = ReadConstRecords();
    for (int code = 0; code < kConstCount; ++code) {
        const std::string& line = lines[std::size_t(code)];
        const std::string name = line.size() > 1 ? ui::TrimBlanks(std::string_view(line).substr(1, 19)) : "";
        const std::string abbreviation = ConstAbbrev[code];
        NamedObject object{NamedKind::Constellation, code, name.empty() ? abbreviation : name,
                           name.empty() ? "" : abbreviation};
        object.con = code;
        if (std::size_t(code) < centres.size()) Place(object, centres[std::size_t(code)].RA, centres[std::size_t(code)].Dec);
        std::vector<std::string> names = {name, abbreviation};
        if (code == kSerpens) names.insert(names.end(), {"Serpens Caput", "Serpens Cauda"});
        index.Add(object, names);
    }
}

// A named star's designation in every spelling it is typed in, the one shown
// beside its name first: "α Lyr", "alpha Lyr", "Alp Lyr"; or "80 UMa".
std::vector<std::string> Designations(const std::string& greekId, int con) {
    if (con < 0 || greekId.empty()) return {};
    const std::string in = std::string(" ") + ConstAbbrev[con];
    for (const GreekLetter& g : kGreekLetters)
        if (greekId == g.abbreviation) {
            std::vector<std::string> names = {g.letter + in, g.name + in, g.abbreviation + in};
            if (g.otherName) names.push_back(g.otherName + in);
            return names;
        }
    if (std::all_of(greekId.begin(), greekId.end(), [](char c) { return c >= '0' && c <= '9'; })) return {greekId + in};
    return {};
}

void AddStars(NameIndex& index) {
    const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const NamedStarRecord& star = stars[i];
        const int con = ConstellationOf(star.Con);
        std::vector<std::string> names = Designations(star.GreekId.str(), con);
        const std::string designation = names.empty() ? "" : names.front();
        const std::string name = ui::TrimBlanks(star.Name.str());
        NamedObject object{NamedKind::Star, int(i) + 1, name.empty() ? designation : name,
                           name.empty() ? "" : designation};
        object.con = con;
        Place(object, star.RA, star.Dec);
        names.insert(names.begin(), name);
        index.Add(object, names);
    }
}

// The other designation as the information panel names it: a bare number is
// the NGC's; "IC4715" is written with its blank.
std::string OtherDesignation(const std::string& id) {
    if (id.empty()) return id;
    if (id.size() <= 4) return "NGC " + id;
    if (id.rfind("IC", 0) == 0 && id.size() > 2 && id[2] != ' ') return "IC " + id.substr(2);
    return id;
}

void AddMessierObjects(NameIndex& index, const std::optional<std::vector<std::vector<std::string>>>& common) {
    const auto records = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
    for (int n = kLowestMessier; n <= kHighestMessier; ++n) {
        const std::size_t i = std::size_t(n - kLowestMessier);
        const std::vector<std::string> commonNames = common ? (*common)[i] : std::vector<std::string>{};
        const std::string number = std::to_string(n);
        NamedObject object{NamedKind::Messier, n, "M" + number, commonNames.empty() ? "" : commonNames.front()};
        std::vector<std::string> names = {"M" + number, "Messier " + number};
        if (i < records.size()) {
            Place(object, records[i].RA, records[i].Dec);
            object.con = ConstellationOf(records[i].Con);
            names.push_back(OtherDesignation(records[i].OtherId.str()));
        }
        names.insert(names.end(), commonNames.begin(), commonNames.end());
        index.Add(object, names);
    }
}

void AddLunarFeatures(NameIndex& index) {
    const std::vector<std::string> lines = ui::ReadTextLines(kLunarListFile, kLunarFeatureCount);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string name = ui::TrimBlanks(LunarFeatureName(lines[i]));
        index.Add({NamedKind::LunarFeature, int(i) + 1, name, "Moon"}, {name});
    }
}

}  // namespace

LoadedNames LoadNameIndex() {
    LoadedNames loaded;
    const auto common = LoadMessierNames();
    if (!common)
        loaded.problem = MissingFileMessage(kMessierNameFile,
                                            "the common names of the Messier objects, such as \"Orion Nebula\", "
                                            "cannot be found") +
                         " Nothing else is lost: every other name, and every Messier object by its number, can "
                         "still be found.";
    AddConstellations(loaded.index);
    AddStars(loaded.index);
    AddMessierObjects(loaded.index, common);
    AddLunarFeatures(loaded.index);
    return loaded;
}

}  // namespace ardow
