// settings.ini: its keys and defaults, the values each key takes, the lines it
// reports, what a save keeps, the files around it, and the form and the chart
// reading it.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "chart/renderer.h"
#include "settings/keyed_settings.h"
#include "support/form_fixture.h"
#include "support/pictures.h"
#include "support/temp_dir.h"
#include "ui/files.h"

namespace ardow {
namespace {

namespace fs = std::filesystem;
using test::FormTest;
using test::TempWorkDir;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

KeyedSettings Read(const std::string& text, std::vector<std::string>* problems = nullptr) {
    std::vector<std::string> found;
    KeyedSettings s = KeyedSettings::FromText(text, found);
    if (problems) *problems = found;
    else EXPECT_EQ(found, std::vector<std::string>{});
    return s;
}

const char* KindWord(SettingKey::Kind kind) {
    switch (kind) {
    case SettingKey::Bool: return "bool";
    case SettingKey::Number: return "number";
    case SettingKey::Text: return "text";
    case SettingKey::Choice: return "choice";
    case SettingKey::Colour: return "colour";
    case SettingKey::Moment: return "moment";
    }
    return "";
}

// The table in docs/ARCHITECTURE.md is the one users and developers read: it
// lists every key, in order, with its kind and its default.
TEST(KeyedSettingsTable, IsTheOneTheArchitectureDocumentGives) {
    std::ifstream doc(std::string(ARDOW_FIXTURE_DIR) + "/../docs/ARCHITECTURE.md");
    ASSERT_TRUE(doc) << "docs/ARCHITECTURE.md";
    std::vector<std::string> documented, table;
    for (std::string line; std::getline(doc, line);) {
        if (!line.starts_with("| `") || line.find('.') > line.find("` |")) continue;
        std::vector<std::string> cells;
        std::stringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell.substr(1, cell.size() - 2));
        if (cells.size() < 4) continue;
        documented.push_back(cells[0] + " " + cells[1] + " " + cells[2]);
    }
    for (const SettingKey& k : kSettingKeys)
        table.push_back("`" + std::string(k.key) + "` " + KindWord(k.kind) + " " +
                        (k.defaultValue.empty() ? "(empty)" : "`" + std::string(k.defaultValue) + "`"));
    EXPECT_EQ(documented, table);
}

TEST(KeyedSettingsTable, EveryKeyIsUniqueAndTakesItsOwnDefault) {
    const KeyedSettings defaults;
    for (std::size_t i = 0; i < kSettingKeyCount; ++i) {
        const SettingKey& k = kSettingKeys[i];
        SCOPED_TRACE(std::string(k.key));
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(kSettingKeys[j].key, k.key);
        KeyedSettings s;
        std::string why;
        EXPECT_TRUE(s.Set(SettingId::At(i), k.defaultValue, &why)) << why;
        EXPECT_EQ(s.Text(SettingId::At(i)), defaults.Text(SettingId::At(i)));
    }
}

TEST(KeyedSettings, ValuesAreReadAsTheirKindsTakeThem) {
    const KeyedSettings s = Read(
        "place.name = Zürich Sternwarte\n"
        "place.lat=47.3769\n"
        "  place.lon   =   +8.5417  \n"
        "place.zone = Europe/Zurich\r\n"
        "time.fixed = 2026-02-28T21:30\n"
        "night.vision = Yes\n"
        "print.palette = BLACK\n"
        "review.retention = 0.7\n"
        "color.ecliptic = #a0b1c2\n");
    EXPECT_EQ(s.Text("place.name"), "Zürich Sternwarte");
    EXPECT_DOUBLE_EQ(s.Number("place.lat"), 47.3769);
    EXPECT_DOUBLE_EQ(s.Number("place.lon"), 8.5417);
    EXPECT_EQ(s.Text("place.zone"), "Europe/Zurich");
    EXPECT_EQ(s.Text("time.fixed"), "2026-02-28 21:30");
    EXPECT_TRUE(s.Bool("night.vision"));
    EXPECT_EQ(s.Text("print.palette"), "black") << "a choice as the table spells it";
    EXPECT_DOUBLE_EQ(s.Number("review.retention"), 0.7);
    EXPECT_EQ(s.Colour("color.ecliptic"), ui::Rgb(0xA0, 0xB1, 0xC2));
    EXPECT_FALSE(s.Bool("chart.ecliptic")) << "a key the file leaves out keeps its default";

    // A byte order mark and comments of both kinds; a value may hold '=' and '#'.
    const KeyedSettings marked = Read("\xEF\xBB\xBF# made by hand\n; old style\n\nplace.name = A = B #1\n");
    EXPECT_EQ(marked.Text("place.name"), "A = B #1");
}

TEST(KeyedSettings, EachBadLineIsReportedByNumberAndSkipped) {
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"ecliptic on", "\"ecliptic on\" is not a setting of the form key = value; the line is skipped."},
        {"= true", "\"= true\" is not a setting of the form key = value; the line is skipped."},
        {"chart.ecliptic = maybe",
         "chart.ecliptic is \"maybe\", not true or false; its default \"false\" is used."},
        {"place.lat = 90.5", "place.lat is \"90.5\", not a number from -90 to 90; its default \"51.4779\" is used."},
        {"place.lon = 1e400", "place.lon is \"1e400\", not a number from -180 to 180; its default \"-0.0015\" is used."},
        {"place.lon = 12,5", "place.lon is \"12,5\", not a number from -180 to 180; its default \"-0.0015\" is used."},
        {"review.retention = 0.995",
         "review.retention is \"0.995\", not a number from 0.7 to 0.99; its default \"0.90\" is used."},
        {"place.zone =", "place.zone is \"\", not a text of 1 to 64 characters; its default \"Europe/London\" is used."},
        {"place.name = Tab\there",
         "place.name is \"Tab\there\", not a text of 0 to 64 characters; its default \"Greenwich\" is used."},
        {"print.palette = grey",
         "print.palette is \"grey\", not colours or black; its default \"colours\" is used."},
        {"color.ecliptic = #12345", "color.ecliptic is \"#12345\", not a colour #RRGGBB; its default \"#CD8C28\" is used."},
        {"color.ecliptic = #12345G", "color.ecliptic is \"#12345G\", not a colour #RRGGBB; its default \"#CD8C28\" is used."},
        {"time.fixed = 2026-02-29 20:00",
         "time.fixed is \"2026-02-29 20:00\", not empty (now) or a date and time YYYY-MM-DD HH:MM; its default \"\" is "
         "used."},
        {"time.fixed = 2026-03-01 24:00",
         "time.fixed is \"2026-03-01 24:00\", not empty (now) or a date and time YYYY-MM-DD HH:MM; its default \"\" is "
         "used."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> problems;
        const KeyedSettings s = Read(std::string("# settings\n\n") + c.line + "\nnight.vision = true\n", &problems);
        EXPECT_EQ(problems, std::vector<std::string>{std::string("settings.ini, line 3: ") + c.problem});
        EXPECT_TRUE(s.Bool("night.vision")) << "the next line is still read";
        EXPECT_EQ(s.ToText(), std::string("# settings\n\n") + c.line + "\nnight.vision = true\n")
            << "and the reported line is kept";
    }
    // Within range at both ends; a leap day of a leap year.
    const KeyedSettings edges =
        Read("place.lat = -90\nplace.lon = 180\nreview.retention = 0.99\ntime.fixed = 2028-02-29 23:59\n");
    EXPECT_DOUBLE_EQ(edges.Number("place.lat"), -90);
    EXPECT_DOUBLE_EQ(edges.Number("place.lon"), 180);
    EXPECT_EQ(edges.Text("time.fixed"), "2028-02-29 23:59");
    std::string long64(64, 'x');
    EXPECT_EQ(Read("place.name = " + long64 + "\n").Text("place.name"), long64);
    std::vector<std::string> problems;
    Read("place.name = " + long64 + "y\n", &problems);
    EXPECT_EQ(problems.size(), 1u) << "65 characters";
}

TEST(KeyedSettings, AKeyGivenTwiceKeepsItsFirstLine) {
    std::vector<std::string> problems;
    const KeyedSettings s = Read("chart.ecliptic = true\nplace.name = Here\nchart.ecliptic = false\n", &problems);
    EXPECT_EQ(problems, std::vector<std::string>{
                            "settings.ini, line 3: chart.ecliptic is set again (first on line 1); the line is skipped."});
    EXPECT_TRUE(s.Bool("chart.ecliptic"));
}

TEST(KeyedSettings, AFileFullOfDamageIsReportedInTenLinesAndASummary) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "garbage\n";
    std::vector<std::string> problems;
    Read(text, &problems);
    ASSERT_EQ(problems.size(), 11u);
    EXPECT_EQ(problems[9], "settings.ini, line 10: \"garbage\" is not a setting of the form key = value; "
                           "the line is skipped.");
    EXPECT_EQ(problems[10], "settings.ini: 15 more lines are not understood and are skipped.");
}

// Saving changes the lines of the keys that were set and adds the keys the
// file did not have; everything else comes back byte for byte.
TEST(KeyedSettings, ASaveKeepsEveryLineItDidNotChange) {
    const std::string file =
        "# my settings\n"
        "\n"
        "place.name = Home\n"
        "future.key = from a later version\n"
        "chart.ecliptic = perhaps\n"
        "a line of my own\n"
        "place.lat   =  10\n"
        "place.name = again\n";
    std::vector<std::string> problems;
    KeyedSettings s = Read(file, &problems);
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_EQ(s.ToText(), file) << "nothing changed, nothing rewritten";

    s.SetBool("chart.ecliptic", true);
    s.SetColour("color.ecliptic", ui::Rgb(1, 2, 255));
    ASSERT_TRUE(s.Set("place.lat", "-33.9"));
    std::string why;
    EXPECT_FALSE(s.Set("place.lat", "north", &why));
    EXPECT_EQ(why, "place.lat takes a number from -90 to 90, not \"north\"");
    EXPECT_DOUBLE_EQ(s.Number("place.lat"), -33.9) << "a refused value leaves the last one";
    EXPECT_EQ(s.ToText(),
              "# my settings\n"
              "\n"
              "place.name = Home\n"
              "future.key = from a later version\n"
              "chart.ecliptic = true\n"
              "a line of my own\n"
              "place.lat = -33.9\n"
              "place.name = again\n"
              "color.ecliptic = #0102FF\n");

    // A file made by a save starts with a line that says what it is.
    KeyedSettings fresh;
    fresh.SetBool("night.vision", true);
    EXPECT_EQ(fresh.ToText(), "# Ardo Night Tutor settings: one \"key = value\" a line.\nnight.vision = true\n");
}

TEST(KeyedSettingsFile, MissingGivesTheDefaultsSilentlyAndASaveReadsBack) {
    TempWorkDir dir;
    std::vector<std::string> problems;
    KeyedSettings s = KeyedSettings::Load(problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.Text("place.zone"), "Europe/London");
    EXPECT_FALSE(dir.Exists("settings.ini")) << "reading makes no file";

    dir.WriteText("settings.ini", "# mine\nunknown = 1\nnight.vision = on\r\n");
    s = KeyedSettings::Load(problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(s.Bool("night.vision"));
    s.SetBool("night.vision", false);
    ASSERT_TRUE(SaveKeyedSettings(s));
    EXPECT_EQ(Slurp(dir.path() / "settings.ini"), "# mine\nunknown = 1\nnight.vision = false\n");
    EXPECT_FALSE(KeyedSettings::Load(problems).Bool("night.vision"));
}

// A file that is there but cannot be read is reported and never replaced.
TEST(KeyedSettingsFile, OneThatCannotBeReadIsReportedAndKept) {
    TempWorkDir dir;
    fs::create_directory(dir.path() / "settings.ini");
    std::vector<std::string> problems;
    KeyedSettings s = KeyedSettings::Load(problems);
    EXPECT_EQ(problems, std::vector<std::string>{"settings.ini could not be read (Is a directory); the "
                                                 "defaults are used, and the file is kept as it is."});
    s.SetBool("chart.ecliptic", true);
    const ui::WriteResult saved = SaveKeyedSettings(s);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.message, "Could not save settings.ini: the file could not be read, so it is kept as it is.");
    EXPECT_TRUE(fs::is_directory(dir.path() / "settings.ini"));

    fs::remove(dir.path() / "settings.ini");
    dir.WriteText("settings.ini", std::string(64 * 1024 + 1, '#'));
    problems.clear();
    s = KeyedSettings::Load(problems);
    EXPECT_EQ(problems, std::vector<std::string>{"settings.ini is larger than any settings file the program writes; "
                                                 "the defaults are used, and the file is kept as it is."});
    EXPECT_FALSE(SaveKeyedSettings(s).ok);
    EXPECT_EQ(fs::file_size(dir.path() / "settings.ini"), 64u * 1024 + 1);
}

class KeyedSettingsForm : public FormTest {};

TEST_F(KeyedSettingsForm, DamagedLinesAreToldOnceAtStart) {
    dir.WriteText("settings.ini", "chart.ecliptic = maybe\nplace.lat = 100\n");
    MakeForm();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].caption, "Settings");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Warning);
    EXPECT_EQ(dialogs->messages[0].text,
              "settings.ini, line 1: chart.ecliptic is \"maybe\", not true or false; its default \"false\" is used.\n"
              "settings.ini, line 2: place.lat is \"100\", not a number from -90 to 90; its default \"51.4779\" is "
              "used.");
}

TEST_F(KeyedSettingsForm, NoFileNoMessage) {
    MakeForm();
    EXPECT_TRUE(dialogs->messages.empty());
}

// The browsable chart draws the ecliptic when settings.ini switches it on, in
// the colour it gives.
TEST_F(KeyedSettingsForm, TheChartDrawsTheLayersTheFileSwitchesOn) {
    dir.CopyAllData();
    dir.WriteText("settings.ini", "chart.ecliptic = true\ncolor.ecliptic = #FF8000\n");
    auto& f = MakeForm();
    EXPECT_TRUE(dialogs->messages.empty());
    f.ChartConst->Trigger();
    f.Navigation->RadioButtons[77]->Click();  // Tau
    f.Navigation->ConOKButton->Click();
    ui::Picture expected, without;
    for (ui::Picture* p : {&expected, &without}) p->Create(f.Geometry.ImageW, f.Geometry.ImageH);
    PlottedTable plotted;
    ViewState view = f.View;
    DrawChart(expected.canvas(), view, f.Geometry, f.ActiveOptions, f.ColorSettings, plotted,
              {true, ui::Rgb(255, 128, 0)});
    DrawChart(without.canvas(), view, f.Geometry, f.ActiveOptions, f.ColorSettings, plotted);
    EXPECT_TRUE(test::SamePicture(f.Image1->picture(), expected));
    EXPECT_FALSE(test::SamePicture(f.Image1->picture(), without));
}

}  // namespace
}  // namespace ardow
