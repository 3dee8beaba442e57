// Finding an object by name over the shipped data: what completion offers for
// typed prefixes and odd spellings, in which order, and what a missing or
// damaged common-names file leaves.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chart/messier.h"
#include "chart/name_index.h"
#include "support/temp_dir.h"

namespace ardow {
namespace {

class NameSearch : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.CopyAllData();
        loaded_ = LoadNameIndex();
    }
    std::vector<NameMatch> Complete(const std::string& typed) const { return loaded_.index.Complete(typed); }
    test::TempWorkDir dir_;
    LoadedNames loaded_;
};

const char* KindName(NamedKind kind) {
    switch (kind) {
        case NamedKind::Constellation: return "constellation";
        case NamedKind::Star: return "star";
        case NamedKind::Messier: return "Messier";
        case NamedKind::LunarFeature: return "lunar";
        case NamedKind::SkyOfTheMoment: return "sky of the moment";
    }
    return "?";
}

TEST_F(NameSearch, EveryFileOfTheDataIsIndexed) {
    EXPECT_EQ(loaded_.problem, "");
    EXPECT_EQ(loaded_.index.ObjectCount(), std::size_t(88 + 143 + 110 + 33));
}

// The first match for each typed text: the object, the line the list shows,
// and how well it matched.
TEST_F(NameSearch, TypedTextsLeadToTheirObjects) {
    struct Case {
        const char* typed;
        NamedKind kind;
        const char* title;
        const char* shown;
        MatchQuality quality;
    };
    using enum NamedKind;
    using enum MatchQuality;
    const Case cases[] = {
        // Case and blanks.
        {"vega", Star, "Vega", "Vega (\u03B1 Lyr)", Exact},
        {"VEGA", Star, "Vega", "Vega (\u03B1 Lyr)", Exact},
        {"  Vega \t", Star, "Vega", "Vega (\u03B1 Lyr)", Exact},
        {"veg", Star, "Vega", "Vega (\u03B1 Lyr)", Prefix},
        {"\xFF\xFEve\x80ga", Star, "Vega", "Vega (\u03B1 Lyr)", Exact},  // bytes that are no text are passed over
        // Bayer letters as names, abbreviations and Unicode, capitals too.
        {"alpha Lyr", Star, "Vega", "alpha Lyr (Vega)", Exact},
        {"ALPHA  LYR", Star, "Vega", "alpha Lyr (Vega)", Exact},
        {"alphalyr", Star, "Vega", "alpha Lyr (Vega)", Exact},
        {"alpha-Lyr", Star, "Vega", "alpha Lyr (Vega)", Exact},
        {"alp lyr", Star, "Vega", "Alp Lyr (Vega)", Exact},
        {"\u03B1 Lyr", Star, "Vega", "\u03B1 Lyr (Vega)", Exact},
        {"\u0391 LYR", Star, "Vega", "\u03B1 Lyr (Vega)", Exact},
        {"\u03B1Lyr", Star, "Vega", "\u03B1 Lyr (Vega)", Exact},
        {"\u03B1 Ori", Star, "Betelgeuse", "\u03B1 Ori (Betelgeuse)", Exact},
        {"beta ori", Star, "Rigel", "beta Ori (Rigel)", Exact},
        {"upsilon Sco", Star, "Lesath", "upsilon Sco (Lesath)", Exact},
        {"ypsilon sco", Star, "Lesath", "ypsilon Sco (Lesath)", Exact},
        {"\u03C5 Sco", Star, "Lesath", "\u03C5 Sco (Lesath)", Exact},
        {"Ups Sco", Star, "Lesath", "Ups Sco (Lesath)", Exact},
        {"lambda vel", Star, "Suhail", "lambda Vel (Suhail)", Exact},
        {"\u039B Vel", Star, "Suhail", "\u03BB Vel (Suhail)", Exact},
        {"The Sco", Star, "Sargas", "The Sco (Sargas)", Exact},
        {"theta sco", Star, "Sargas", "theta Sco (Sargas)", Exact},
        // Messier objects by number, designation and common name.
        {"M42", Messier, "M42", "M42 (Orion Nebula)", Exact},
        {"m 42", Messier, "M42", "M42 (Orion Nebula)", Exact},
        {"M  42", Messier, "M42", "M42 (Orion Nebula)", Exact},
        {"messier 42", Messier, "M42", "Messier 42 (M42)", Exact},
        {"NGC 1976", Messier, "M42", "NGC 1976 (M42)", Exact},
        {"ngc1976", Messier, "M42", "NGC 1976 (M42)", Exact},
        {"Orion Nebula", Messier, "M42", "Orion Nebula (M42)", Exact},
        {"orion neb", Messier, "M42", "Orion Nebula (M42)", Prefix},
        {"great nebula in orion", Messier, "M42", "Great Nebula in Orion (M42)", Exact},
        {"neb in or", Messier, "M42", "Great Nebula in Orion (M42)", WordPrefix},
        {"gr glob cl", Messier, "M13", "Great Globular Cluster in Hercules (M13)", Prefix},
        {"m2", Messier, "M2", "M2", Exact},
        {"m110", Messier, "M110", "M110", Exact},
        {"crab", Messier, "M1", "Crab Nebula (M1)", Prefix},
        {"pleiades", Messier, "M45", "Pleiades (M45)", Exact},
        {"seven sisters", Messier, "M45", "Seven Sisters (M45)", Exact},
        {"beehive", Messier, "M44", "Beehive Cluster (M44)", Prefix},
        {"praesepe", Messier, "M44", "Praesepe (M44)", Exact},
        {"wild duck", Messier, "M11", "Wild Duck Cluster (M11)", Prefix},
        {"hercules cluster", Messier, "M13", "Hercules Cluster (M13)", Exact},
        {"great globular", Messier, "M13", "Great Globular Cluster in Hercules (M13)", Prefix},
        {"andromeda gal", Messier, "M31", "Andromeda Galaxy (M31)", Prefix},
        {"whirlpool", Messier, "M51", "Whirlpool Galaxy (M51)", Prefix},
        {"blackeye", Messier, "M64", "Black Eye Galaxy (M64)", Prefix},
        {"bodes galaxy", Messier, "M81", "Bode's Galaxy (M81)", Exact},
        {"Bode\u2019s", Messier, "M81", "Bode's Galaxy (M81)", Prefix},
        {"mel 22", Messier, "M45", "Mel 22 (M45)", Exact},
        {"IC4715", Messier, "M24", "IC 4715 (M24)", Exact},
        // Constellations by name and abbreviation, accents folded.
        {"orion", Constellation, "Orion", "Orion (Ori)", Exact},
        {"ORI", Constellation, "Orion", "Ori (Orion)", Exact},
        {"andromeda", Constellation, "Andromeda", "Andromeda (And)", Exact},
        {"Bo\u00F6tes", Constellation, "Bootes", "Bootes (Boo)", Exact},
        {"BO\u00D6TES", Constellation, "Bootes", "Bootes (Boo)", Exact},
        {"canes ven", Constellation, "Canes Venatici", "Canes Venatici (CVn)", Prefix},
        {"del", Constellation, "Delphinus", "Del (Delphinus)", Exact},
        {"tau", Constellation, "Taurus", "Tau (Taurus)", Exact},
        {"ser", Constellation, "Serpens", "Ser (Serpens)", Exact},
        {"serpens cauda", Constellation, "Serpens", "Serpens Cauda (Serpens)", Exact},
        {"serpens cap", Constellation, "Serpens", "Serpens Caput (Serpens)", Prefix},
        // The Moon's features, by any word of their names.
        {"copernicus", LunarFeature, "Copernicus", "Copernicus (Moon)", Exact},
        {"mare imb", LunarFeature, "Mare Imbrium", "Mare Imbrium (Moon)", Prefix},
        {"imbrium", LunarFeature, "Mare Imbrium", "Mare Imbrium (Moon)", WordPrefix},
        {"montes ap", LunarFeature, "Montes Apenninus", "Montes Apenninus (Moon)", Prefix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::vector<NameMatch> matches = Complete(c.typed);
        ASSERT_FALSE(matches.empty());
        EXPECT_STREQ(KindName(matches[0].object.kind), KindName(c.kind));
        EXPECT_EQ(matches[0].object.title, c.title);
        EXPECT_EQ(MatchText(matches[0]), c.shown);
        EXPECT_EQ(int(matches[0].quality), int(c.quality));
    }
}

// Whole names first, then names that begin with the text, then names with a
// later word that does; shorter names first among equals; each object once.
TEST_F(NameSearch, CompletionListsTheBestMatchesFirst) {
    struct Case {
        const char* typed;
        std::vector<std::string> first;  // the beginning of the list
    };
    const Case cases[] = {
        {"orion", {"Orion (Ori)", "Orion Nebula (M42)"}},
        {"andromeda", {"Andromeda (And)", "Andromeda Galaxy (M31)"}},
        {"m4", {"M4", "M40 (Winnecke 4)", "M41", "M42 (Orion Nebula)", "M43 (de Mairan's Nebula)", "M44 (Praesepe)",
                "M45 (Pleiades)", "M46", "M47", "M48", "M49"}},
        {"m10", {"M10", "M100", "M101 (Pinwheel Galaxy)", "M102 (Spindle Galaxy)", "M103", "M104 (Sombrero Galaxy)",
                 "M105", "M106", "M107", "M108", "M109"}},
        {"del", {"Del (Delphinus)"}},
        {"lyr", {"Lyr (Lyra)", "\u03B1 Lyr (Vega)"}},
        {"ori", {"Ori (Orion)", "Orion Nebula (M42)", "\u03B1 Ori (Betelgeuse)", "\u03B2 Ori (Rigel)"}},
        {"cluster", {"Beehive Cluster (M44)", "Hercules Cluster (M13)", "Ptolemy's Cluster (M7)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> shown;
        for (const NameMatch& m : Complete(c.typed)) shown.push_back(MatchText(m));
        ASSERT_GE(shown.size(), c.first.size());
        EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + long(c.first.size())), c.first);
    }
    // M42 is also the "Great Orion Nebula" and the "Great Nebula in Orion",
    // but it is offered once, under its best name.
    EXPECT_EQ(Complete("orion").size(), 2u);
    // An apostrophe joins: the "s" of "de Mairan's Nebula" begins no word.
    for (const NameMatch& m : Complete("s nebula")) EXPECT_NE(m.object.title, "M43") << MatchText(m);
    ASSERT_FALSE(Complete("s nebula").empty());
    EXPECT_EQ(MatchText(Complete("s nebula")[0]), "Swan Nebula (M17)");
    for (const char* typed : {"a", "m", "nebula", "s"}) EXPECT_EQ(Complete(typed).size(), kCompletionCount) << typed;
    for (const char* typed : {"a", "ori", "m", "nebula", "cluster", "del", "lyr", "s"}) {
        SCOPED_TRACE(typed);
        const std::vector<NameMatch> matches = Complete(typed);
        EXPECT_LE(matches.size(), kCompletionCount);
        for (std::size_t i = 1; i < matches.size(); ++i) {
            const bool sameQuality = matches[i - 1].quality == matches[i].quality;
            EXPECT_TRUE(matches[i - 1].quality < matches[i].quality ||
                        (sameQuality && NameKey(matches[i - 1].name).compact.size() <=
                                            NameKey(matches[i].name).compact.size()))
                << MatchText(matches[i - 1]) << " before " << MatchText(matches[i]);
        }
        for (std::size_t i = 0; i < matches.size(); ++i)
            for (std::size_t j = i + 1; j < matches.size(); ++j)
                EXPECT_FALSE(matches[i].object.kind == matches[j].object.kind &&
                             matches[i].object.number == matches[j].object.number)
                    << MatchText(matches[i]) << " twice";
    }
}

TEST_F(NameSearch, NothingAndTooMuchNameNothing) {
    for (const char* typed : {"", "   ", "\t\n", "-", "'", "zzzz", "vegaa", "m111", "m0", "\xFF\xFE"})
        EXPECT_TRUE(Complete(typed).empty()) << typed;
    // The limit counts characters, not bytes: 100 of them still name Vega,
    // one more names nothing, whatever they are.
    const std::string vega = "vega" + std::string(kTypedNameLimit - 4, ' ');
    EXPECT_EQ(Complete(vega).size(), 1u);
    EXPECT_TRUE(Complete(vega + " ").empty());
    const std::string greek = "\u03B1 Lyr" + std::string(kTypedNameLimit - 5, ' ');
    EXPECT_EQ(Complete(greek).size(), 1u) << "100 characters in 101 bytes";
    EXPECT_TRUE(Complete(greek + " ").empty());
    EXPECT_TRUE(Complete(std::string(1 << 20, 'a')).empty());
    EXPECT_TRUE(loaded_.index.Complete("vega", 0).empty());
    EXPECT_EQ(loaded_.index.Complete("a", 3).size(), 3u);
}

// What Tonight's Sky will add: objects of the moment, found like the others
// and dropped again when that sky is left.
TEST_F(NameSearch, ObjectsOfTheMomentAreAddedAndRemoved) {
    NamedObject jupiter{NamedKind::SkyOfTheMoment, 5, "Jupiter", "planet"};
    jupiter.placed = true;
    jupiter.raHours = 2.5;
    jupiter.decDegrees = 14.0;
    loaded_.index.Add(jupiter, {"Jupiter"});
    loaded_.index.Add({NamedKind::SkyOfTheMoment, 0, "Sun", ""}, {"Sun", ""});
    loaded_.index.Add({NamedKind::SkyOfTheMoment, 9, "", ""}, {"", "  "});  // no name: not added
    EXPECT_EQ(loaded_.index.ObjectCount(), std::size_t(374 + 2));
    const auto found = Complete("jup");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(MatchText(found[0]), "Jupiter (planet)");
    EXPECT_EQ(found[0].object.raHours, 2.5);
    EXPECT_EQ(found[0].object.decDegrees, 14.0);
    EXPECT_EQ(MatchText(Complete("sun").at(0)), "Sun");
    EXPECT_EQ(MatchText(Complete("sun").at(1)), "Sunflower Galaxy (M63)");
    loaded_.index.Remove(NamedKind::SkyOfTheMoment);
    EXPECT_TRUE(Complete("jupiter").empty());
    EXPECT_EQ(loaded_.index.ObjectCount(), std::size_t(374));
    EXPECT_EQ(Complete("vega").size(), 1u);
}

// A line of the common-names file is its object's only when it carries its
// number in the first three columns.
TEST(MessierNameLines, AreReadOnlyForTheirOwnObject) {
    struct Case {
        const char* line;
        int number;
        std::optional<std::vector<std::string>> names;
    };
    using Names = std::vector<std::string>;
    const Case cases[] = {
        {" 42 Orion Nebula; Great Orion Nebula", 42, Names{"Orion Nebula", "Great Orion Nebula"}},
        {" 42 Orion Nebula;Great Orion Nebula ", 42, Names{"Orion Nebula", "Great Orion Nebula"}},
        {"  1 Crab Nebula", 1, Names{"Crab Nebula"}},
        {"110", 110, Names{}},
        {"  2", 2, Names{}},
        {"  2   ", 2, Names{}},
        {" 42 Orion Nebula", 41, std::nullopt},
        {"42 Orion Nebula", 42, std::nullopt},
        {" 42Orion Nebula", 42, std::nullopt},
        {" 42 Orion Nebula;; Great Orion Nebula", 42, std::nullopt},
        {" 42 Orion Nebula;", 42, std::nullopt},
        {" 4", 4, std::nullopt},
        {"", 1, std::nullopt},
        {"M42 Orion Nebula", 42, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ParseMessierNameLine(c.line, c.number), c.names);
    }
    EXPECT_EQ(MessierNameLine(42, {"Orion Nebula", "Great Orion Nebula"}), " 42 Orion Nebula; Great Orion Nebula");
    EXPECT_EQ(MessierNameLine(2, {}), "  2");
    EXPECT_EQ(MessierNameLine(110, {"x"}), "110 x");
}

// Without its common names the search keeps every other name, and the
// message says so.
TEST_F(NameSearch, AMissingOrDamagedNamesFileLosesOnlyTheCommonNames) {
    const std::string message =
        "The file \"mnames.dat\" is missing or incomplete, so the common names of the Messier objects, such as "
        "\"Orion Nebula\", cannot be found. Nothing else is lost: every other name, and every Messier object by its "
        "number, can still be found.";
    const std::vector<uint8_t> good = dir_.Read(kMessierNameFile);
    std::string text(good.begin(), good.end());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    struct Case {
        const char* what;
        std::optional<std::string> contents;  // nullopt: no file
    };
    const Case cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"short by its last line", text.substr(0, text.rfind("110"))},
        {"a line left out", replaced(" 42 Orion Nebula; Great Orion Nebula; Great Nebula in Orion\n", "")},
        {"a number moved", replaced(" 42 Orion", "42  Orion")},
        {"an empty name", replaced("Orion Nebula; Great", "Orion Nebula;; Great")},
        {"garbage", std::string(3000, '\xA5')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.contents)
            dir_.WriteText(kMessierNameFile, *c.contents);
        else
            dir_.Remove(kMessierNameFile);
        const LoadedNames loaded = LoadNameIndex();
        EXPECT_EQ(loaded.problem, message);
        EXPECT_EQ(loaded.index.ObjectCount(), std::size_t(374));
        EXPECT_TRUE(loaded.index.Complete("orion nebula").empty());
        EXPECT_TRUE(loaded.index.Complete("pleiades").empty());
        const auto m42 = loaded.index.Complete("m42");
        ASSERT_EQ(m42.size(), 1u);
        EXPECT_EQ(MatchText(m42[0]), "M42");
        EXPECT_TRUE(m42[0].object.placed);
        EXPECT_EQ(MatchText(loaded.index.Complete("vega").at(0)), "Vega (\u03B1 Lyr)");
        EXPECT_EQ(MatchText(loaded.index.Complete("orion").at(0)), "Orion (Ori)");
        EXPECT_EQ(MatchText(loaded.index.Complete("tycho").at(0)), "Tycho (Moon)");
    }
    dir_.WriteText(kMessierNameFile, text);
    EXPECT_EQ(LoadNameIndex().problem, "") << "the file put back";
}

// Damaged catalogues give fewer names or none, never a crash, and never a
// position outside the sky.
TEST_F(NameSearch, DamagedCataloguesGiveWhatTheyHold) {
    std::vector<uint8_t> garbage(6000);
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 131 + 7);
    for (const char* name : {"starname.dat", "MESSIER.DAT", "const.dat", "constlst.dat", "lunarlst.dat"})
        dir_.Write(name, garbage);
    const LoadedNames loaded = LoadNameIndex();
    for (const char* typed : {"a", "m", "e", "\u03B1", "1"})
        for (const NameMatch& m : loaded.index.Complete(typed, 400))
            if (m.object.placed) {
                EXPECT_TRUE(m.object.raHours >= 0 && m.object.raHours <= 24) << MatchText(m);
                EXPECT_TRUE(m.object.decDegrees >= -90 && m.object.decDegrees <= 90) << MatchText(m);
            }
    for (const char* name : {"starname.dat", "MESSIER.DAT", "const.dat", "constlst.dat", "lunarlst.dat"})
        dir_.Remove(name);
    const LoadedNames bare = LoadNameIndex();
    // The constellations keep their abbreviations and the Messier objects
    // their numbers; what only the files named is gone.
    EXPECT_EQ(bare.index.ObjectCount(), std::size_t(88 + 110));
    EXPECT_EQ(MatchText(bare.index.Complete("ori").at(0)), "Ori");
    EXPECT_FALSE(bare.index.Complete("ori").at(0).object.placed);
    EXPECT_EQ(MatchText(bare.index.Complete("m42").at(0)), "M42 (Orion Nebula)");
    EXPECT_FALSE(bare.index.Complete("m42").at(0).object.placed);
    EXPECT_TRUE(bare.index.Complete("vega").empty());
    EXPECT_TRUE(bare.index.Complete("tycho").empty());
}

}  // namespace
}  // namespace ardow
