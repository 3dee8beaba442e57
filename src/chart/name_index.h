#pragma once
// Every name the program knows, for finding an object by typing its name: the
// constellations by name and abbreviation (Serpens also by the names of its
// two parts), the named stars by name and by Bayer letter ("alpha Lyr",
// "α Lyr", "Alp Lyr") or Flamsteed number, the Messier objects by number
// ("M42", "Messier 42"), other designation ("NGC 1976") and common name, and
// the Moon's features. Each object says what it is and where, so the caller
// can centre on it.
//
// Names are compared folded: without regard to case (Greek capitals
// included) or accents, with runs of blanks and punctuation as one word break,
// apostrophes left out, and blanks between words not counting at all
// ("m 42", "M42" and "M  42" are one name).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ardow {

enum class NamedKind {
    Constellation,  // number: the constellation code, 0 to 87
    Star,           // number: the record of STARNAME.DAT, from 1
    Messier,        // number: the Messier number
    LunarFeature,   // number: the line of lunarlst.dat, from 1
    SkyOfTheMoment,  // the Sun, Moon and planets of a sky of one moment, added by its owner with Add
};

struct NamedObject {
    NamedKind kind = NamedKind::Constellation;
    int number = 0;
    std::string title;  // "Orion", "Vega", "M42", "Copernicus"
    std::string aside;  // what stands beside the title: "Ori", "α Lyr", "Orion Nebula", "Moon"
    // The catalogue position, J2000, when the catalogue gave one in the sky's
    // ranges: a constellation's chart centre (const.dat), a star's or
    // Messier object's own place. Lunar features have none, nor an object
    // whose catalogue is missing or damaged.
    bool placed = false;
    long double raHours = 0;
    long double decDegrees = 0;
    int con = -1;  // constellation code 0 to 87 (Serpens 75), -1 when unknown
};

enum class MatchQuality {
    Exact,       // the whole name
    Prefix,      // the beginning of the name
    WordPrefix,  // the beginning of a later word of the name
};

struct NameMatch {
    NamedObject object;
    std::string name;  // the name that matched, as listed: "alpha Lyr", "Orion Nebula"
    MatchQuality quality = MatchQuality::Exact;
};

// A typed text longer than this (in characters) names nothing.
constexpr std::size_t kTypedNameLimit = 100;
// How many matches completion offers at most.
constexpr std::size_t kCompletionCount = 12;

// A name as it is compared.
struct NameKey {
    explicit NameKey(std::string_view text);
    std::string listed;                   // as listed or typed
    std::vector<std::string> words;       // folded
    std::string compact;                  // the words without breaks
    std::vector<std::size_t> wordStarts;  // where each word starts in `compact`
};

class NameIndex {
public:
    // The object, found under each of `names` (empty names are skipped).
    void Add(const NamedObject& object, const std::vector<std::string>& names);
    // Drops every object of the kind, as when a sky of the moment is left.
    void Remove(NamedKind kind);
    // The objects whose names match `typed`, best first: whole names, then
    // names that begin with it, then names with a later word that begins with
    // it (each typed word beginning a word of the name, in order, counts as
    // well). Among equals the shorter name comes first. Each object once, under
    // its best name; at most `count`. Nothing for an empty text or one longer
    // than kTypedNameLimit.
    std::vector<NameMatch> Complete(std::string_view typed, std::size_t count = kCompletionCount) const;
    std::size_t ObjectCount() const { return entries_.size(); }

private:
    struct Entry {
        NamedObject object;
        std::vector<NameKey> keys;
    };
    std::vector<Entry> entries_;
};

// A match as a line of the completion list: the name, and beside it in
// brackets the object's title, or for the title itself what stands beside it:
// "alpha Lyr (Vega)", "Vega (α Lyr)", "M42 (Orion Nebula)", "M2".
std::string MatchText(const NameMatch& match);

// The index of every name in the data files: const.dat, constlst.dat,
// STARNAME.DAT, MESSIER.DAT, mnames.dat and lunarlst.dat, each read as far as
// it goes. When mnames.dat is missing or damaged, `problem` says so and that
// every other name is still found.
struct LoadedNames {
    NameIndex index;
    std::string problem;
};
LoadedNames LoadNameIndex();

}  // namespace ardow
