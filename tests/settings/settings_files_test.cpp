#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "formats/settings_fields.h"
#include "settings/option_text.h"
#include "settings/settings_files.h"
#include "formats/settings_records.h"
#include "support/form_fixture.h"
#include "support/option_sets.h"
#include "ui/files.h"

namespace ardow {
namespace {

using test::FormTest;
using test::TempWorkDir;

using test::Option;

std::vector<uint8_t> FourSets() {
    return test::RecordBytes(std::vector<OptionRecord>{Option(60, -30, "YAAYYYYY"), Option(90, -20, "NNNNYNNN"),
                                                       Option(45, -10, "N1AYNNYN"), Option(120, -40, "YAAYYNYY")});
}

TEST(SettingsLayout, OffsetsMatchTheFiles) {
    EXPECT_EQ(offsetof(OptionRecord, SouthLimitDeg), 2u);
    EXPECT_EQ(offsetof(OptionRecord, GridFlag), 4u);
    EXPECT_EQ(offsetof(OptionRecord, MLabelsFlag), 11u);
    EXPECT_EQ(offsetof(FontSpec, FontName), 4u);
    EXPECT_EQ(offsetof(FontSpec, FontSize), 36u);
    EXPECT_EQ(offsetof(FontSpec, FontStyle), 38u);
    EXPECT_EQ(offsetof(ColorRecord, StarsColor), 4u);
    EXPECT_EQ(offsetof(ColorRecord, GreekQuizColor), 32u);
    EXPECT_EQ(offsetof(ColorRecord, GridLabelFont), 36u);
    EXPECT_EQ(offsetof(ColorRecord, ConLabelFont), 75u);
    EXPECT_EQ(offsetof(ColorRecord, StarLabelFont), 114u);
    EXPECT_EQ(offsetof(ColorRecord, MLabelFont), 153u);
    EXPECT_EQ(offsetof(ColorRecord, GreekLabelFont), 192u);
    EXPECT_EQ(offsetof(ColorRecord, LunarLabelFont), 231u);

    // A font record as bytes: colour, length-prefixed name, size, style.
    FontSpec f{};
    f.FontColor.set(0x0000FF);
    f.FontName.assign("Arial");
    f.FontSize.set(9);
    f.FontStyle = kBold | kItalic;
    const auto* b = reinterpret_cast<const uint8_t*>(&f);
    EXPECT_EQ(b[0], 0xFF);
    EXPECT_EQ(b[4], 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 5), 5), "Arial");
    EXPECT_EQ(b[36], 9);
    EXPECT_EQ(b[38], 3);
}

TEST(SettingsFiles, ReadsAndWritesOneOptionSetOnly) {
    TempWorkDir dir;
    const auto original = FourSets();
    dir.Write("config.dat", original);

    OptionRecord r{};
    ASSERT_TRUE(ReadOptionRecord(3, r));
    EXPECT_EQ(r.FieldSizeDeg.get(), 45);
    EXPECT_EQ(r.BoundsMode, '1');

    r.FieldSizeDeg.set(33);
    ASSERT_TRUE(WriteOptionRecord(3, r));
    const auto after = dir.Read("config.dat");
    ASSERT_EQ(after.size(), 48u);
    for (std::size_t i = 0; i < 48; ++i) {
        if (i == 24) { EXPECT_EQ(after[i], 33); }
        else { EXPECT_EQ(after[i], original[i]) << "byte " << i; }
    }
}

TEST(SettingsFiles, MissingOrShortConfigLeavesTheRecordAlone) {
    TempWorkDir dir;
    OptionRecord r = Option(77, 5, "YYYYYYYY");
    EXPECT_FALSE(ReadOptionRecord(4, r));
    EXPECT_EQ(r.FieldSizeDeg.get(), 77);
    const auto sets = FourSets();
    dir.Write("config.dat", std::vector<uint8_t>(sets.begin(), sets.begin() + 30));
    EXPECT_FALSE(ReadOptionRecord(3, r));  // only 2.5 records
    EXPECT_EQ(r.FieldSizeDeg.get(), 77);
    EXPECT_TRUE(ReadOptionRecord(2, r));
    EXPECT_EQ(r.FieldSizeDeg.get(), 90);
}

TEST(SettingsFiles, WritingBeyondTheEndGrowsTheFile) {
    TempWorkDir dir;
    const auto sets = FourSets();
    dir.Write("config.dat", std::vector<uint8_t>(sets.begin(), sets.begin() + 12));
    ASSERT_TRUE(WriteOptionRecord(3, Option(50, 0, "NNNNNNNN")));
    EXPECT_EQ(dir.Read("config.dat").size(), 36u);
}

// A set saved beyond the end of a short or missing config.dat never leaves
// zeroed sets in front of it: they come from the factory defaults, or, when
// those are unusable, are copies of the set saved.
TEST(SettingsFiles, SetsInFrontOfASavedOneComeFromTheDefaults) {
    TempWorkDir dir;
    const auto defaults = test::RecordBytes(std::vector<OptionRecord>{
        Option(30, 0, "NNNNNNNN"), Option(31, 1, "YNNNNNNN"), Option(32, 2, "N1NNNNNN"), Option(33, 3, "YAAYYYYY")});
    const OptionRecord saved = Option(50, -5, "YAAYNNYY");
    const auto savedBytes = test::RecordBytes(std::vector<OptionRecord>{saved});
    const auto sets = FourSets();
    const auto bytes = [](const std::vector<uint8_t>& v, std::size_t first, std::size_t count) {
        return std::vector<uint8_t>(v.begin() + long(first * 12), v.begin() + long((first + count) * 12));
    };
    auto concat = [](std::initializer_list<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };

    dir.Write("cfgdflt.dat", defaults);
    ASSERT_TRUE(WriteOptionRecord(4, saved));  // no config.dat
    EXPECT_EQ(dir.Read("config.dat"), concat({bytes(defaults, 0, 3), savedBytes}));

    dir.Write("config.dat", std::vector<uint8_t>(sets.begin(), sets.begin() + 20));  // 1.6 sets
    ASSERT_TRUE(WriteOptionRecord(3, saved));
    EXPECT_EQ(dir.Read("config.dat"), concat({bytes(sets, 0, 1), bytes(defaults, 1, 1), savedBytes}));

    dir.Remove("config.dat");
    dir.Write("cfgdflt.dat", std::vector<uint8_t>(defaults.begin(), defaults.begin() + 30));  // damaged
    ASSERT_TRUE(WriteOptionRecord(3, saved));
    EXPECT_EQ(dir.Read("config.dat"), concat({savedBytes, savedBytes, savedBytes}));
}

// A save changes only the twelve bytes of its set: the other sets, a cut set
// after it and whatever follows the four sets stay byte for byte. Only a file
// too short to hold the set grows, its missing sets in front of it taken
// whole from the defaults.
TEST(SettingsFiles, ASaveChangesOnlyTheBytesOfItsSet) {
    constexpr std::size_t kNone = SIZE_MAX;
    struct Case {
        std::size_t size;                  // of config.dat before the save
        int set;                           // 0: each of the four in turn, on a fresh copy
        std::size_t sizeAfter;             // 0: the size it had
        std::size_t defaultsFrom = kNone;  // the bytes from here to the set come from the defaults
    };
    const Case cases[] = {
        // Longer files keep their tail.
        {48, 0, 0}, {49, 0, 0}, {60, 0, 0}, {100, 0, 0}, {100 * 1024 + 5, 0, 0},
        // Two sets and a cut one.
        {30, 1, 0}, {30, 2, 0}, {30, 3, 36}, {30, 4, 48, 24},
        // Three sets and a cut fourth; one set and a cut one; nothing.
        {40, 4, 48}, {20, 4, 48, 12}, {0, 2, 24, 0},
    };
    TempWorkDir dir;
    const auto defaults = test::RecordBytes(std::vector<OptionRecord>{
        Option(30, 0, "NNNNNNNN"), Option(31, 1, "YNNNNNNN"), Option(32, 2, "N1NNNNNN"), Option(33, 3, "YAAYYYYY")});
    dir.Write("cfgdflt.dat", defaults);
    const OptionRecord saved = Option(50, -5, "YAAYNNYY");
    const auto savedBytes = test::RecordBytes(std::vector<OptionRecord>{saved});

    // One save on a fresh file; the first byte out of place is reported.
    const auto check = [&](const Case& c, int set) {
        SCOPED_TRACE("a file of " + std::to_string(c.size) + " bytes, set " + std::to_string(set));
        // The four sets, then bytes that no record holds.
        std::vector<uint8_t> original = FourSets();
        for (std::size_t i = original.size(); i < c.size; ++i) original.push_back(uint8_t(i * 7 + 3));
        original.resize(c.size);
        dir.Write("config.dat", original);

        ASSERT_TRUE(WriteOptionRecord(set, saved));
        const auto after = dir.Read("config.dat");
        ASSERT_EQ(after.size(), c.sizeAfter ? c.sizeAfter : c.size);
        const std::size_t at = std::size_t(set - 1) * 12;
        const std::size_t kept = c.defaultsFrom != kNone ? c.defaultsFrom : std::min(at, c.size);
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (i < kept) { ASSERT_EQ(after[i], original[i]) << "byte " << i << " of a set in front"; }
            else if (i < at) { ASSERT_EQ(after[i], defaults[i]) << "byte " << i << " of a missing set"; }
            else if (i < at + 12) { ASSERT_EQ(after[i], savedBytes[i - at]) << "byte " << i << " of the set"; }
            else { ASSERT_EQ(after[i], original[i]) << "byte " << i << " after the set"; }
        }
    };
    for (const Case& c : cases)
        for (int set = c.set ? c.set : 1; set <= (c.set ? c.set : kOptionSets); ++set) check(c, set);
}

// A file far larger than any the program or a user's hand made (here a 2 GB
// hole) is neither read whole nor cut: the save says so and leaves it as it is.
TEST(SettingsFiles, SavingIntoAnOversizedConfigIsRefusedAndKeepsTheFile) {
    TempWorkDir dir;
    const auto sets = FourSets();
    dir.Write("config.dat", sets);
    std::filesystem::resize_file(dir.path() / "config.dat", 2ull << 30);
    const ui::WriteResult written = WriteOptionRecord(2, Option(50, 0, "NNNNNNNN"));
    EXPECT_FALSE(written);
    EXPECT_EQ(written.message, "Could not save config.dat: File too large.");
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "config.dat"), 2ull << 30);
    EXPECT_EQ(ui::ReadFileBytes("config.dat", 48), sets);
}

// A process id that no process has: a child's, once it has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

class StaleTemporaries : public FormTest {};

// A save killed half-way leaves "<file>.tmp<pid>"; the next start removes those
// whose process is gone, and nothing else: not a live process's, not a name
// that only looks like ours, not a directory.
TEST_F(StaleTemporaries, StartUpRemovesOnlyOurOwn) {
    const std::string dead = std::to_string(EndedProcess()), alsoDead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(getpid());
    dir.CopyAllData();
    const std::vector<std::string> stale = {"config.dat.tmp" + dead, "color.dat.tmp" + dead,
                                            "settings.ini.tmp" + dead};
    const std::vector<std::string> kept = {"config.dat.tmp" + alive,    "config.dat.tmp0" + dead,
                                           "config.dat.tmp" + dead + "x", "config.dat.tmp",
                                           "config.dat.tmp-" + dead,    "stars.dat.tmp" + dead,
                                           "xconfig.dat.tmp" + dead,    "config.dat.bak" + dead};
    for (const auto& name : stale) dir.Write(name, {1, 2, 3});
    for (const auto& name : kept) dir.Write(name, {1, 2, 3});
    const std::string directory = "color.dat.tmp" + alsoDead;
    std::filesystem::create_directories(dir.path() / directory / "inside");

    MakeForm();
    for (const auto& name : stale) EXPECT_FALSE(dir.Exists(name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(dir.Exists(name)) << name;
    EXPECT_TRUE(dir.Exists(directory + "/inside"));
    EXPECT_EQ(dir.Read("config.dat").size(), 48u);
    EXPECT_EQ(dir.Read("color.dat").size(), 270u);
}

// A user who keeps the settings elsewhere links them into the settings folder
// (here ~/.config/ardow, not the working directory) by relative links, which
// lead from the folder the link is in: both files are read and saved through
// them, and each stays a link to the same place. A folder beside the working
// directory holds files of the same names, where the links would lead if they
// were followed from there.
class SettingsThroughRelativeLinks : public FormTest {
protected:
    void SetUp() override {
        for (const auto& d : {user, kept, work, decoy}) std::filesystem::create_directories(d);
        colors = test::FileBytes(std::filesystem::path(ARDOW_DATA_DIR) / kColorFile);
        for (const char* name : {kConfigFile, kColorFile}) {
            std::filesystem::create_symlink(Link(name), user / name);
            std::filesystem::copy_file(std::filesystem::path(ARDOW_DATA_DIR) / name, decoy / name);
        }
        WriteBytes(kept / kConfigFile, FourSets());
        WriteBytes(kept / kColorFile, colors);
        std::filesystem::current_path(work);
        ui::SetSearchPath(user.string(), ARDOW_DATA_DIR);
    }
    void TearDown() override { ui::SetSearchPath("", ""); }

    static std::string Link(const char* name) { return std::string("../elsewhere/") + name; }
    static void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
    }
    static std::vector<std::string> Entries(const std::filesystem::path& d) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(d)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const std::filesystem::path home = dir.path() / "home";
    const std::filesystem::path user = home / ".config" / "ardow";
    const std::filesystem::path kept = home / ".config" / "elsewhere";
    const std::filesystem::path work = dir.path() / "work";
    const std::filesystem::path decoy = dir.path() / "elsewhere";  // "../elsewhere" seen from work
    std::vector<uint8_t> colors;
};

TEST_F(SettingsThroughRelativeLinks, AreReadAndSavedThroughTheLinksWhichStayLinks) {
    auto& f = MakeForm();
    EXPECT_EQ(f.View.FieldSize, 120) << "set 4 read through the link";
    ColorRecord shipped{};
    std::memcpy(&shipped, colors.data(), sizeof shipped);
    EXPECT_EQ(f.ColorSettings.StarsColor.get(), shipped.StarsColor.get()) << "colours read through the link";

    f.Charts2->Trigger();
    f.OptionsPanel->CfgFieldSizeEdit->SetText("90 ");
    f.OptionsPanel->ConfigOkButton->Click();
    f.Colors->Trigger();
    dialogs->colors.push_back(ui::Rgb(200, 100, 50));
    f.ColorEditor->Button2->Click();
    f.ColorEditor->BitBtn1->Click();
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->LastText();
    EXPECT_FALSE(f.OptionsPanel->ConfigGroupBox->Visible());
    EXPECT_FALSE(f.ColorEditor->ColorGroupBox->Visible());

    auto config = FourSets();
    config[36] = 90;
    ColorRecord chosen = shipped;
    chosen.StarsColor.set(ui::Rgb(200, 100, 50));
    const std::pair<const char*, std::vector<uint8_t>> saved[] = {
        {kConfigFile, config}, {kColorFile, test::RecordBytes(std::vector<ColorRecord>{chosen})}};
    for (const auto& [name, bytes] : saved) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::is_symlink(user / name)) << "no longer a link";
        EXPECT_EQ(std::filesystem::read_symlink(user / name), Link(name));
        EXPECT_EQ(test::FileBytes(kept / name), bytes) << "the file the link leads to";
        EXPECT_EQ(test::FileBytes(decoy / name), test::FileBytes(std::filesystem::path(ARDOW_DATA_DIR) / name))
            << "a file of the same name beside the working directory";
    }
    const std::vector<std::string> both = {kColorFile, kConfigFile};
    EXPECT_EQ(Entries(user), both) << "nothing left beside the links";
    EXPECT_EQ(Entries(kept), both) << "nothing left beside the files";
    EXPECT_TRUE(Entries(work).empty()) << "nothing written to the working directory";
}

TEST(SettingsFiles, ColorRecordReadsWhatTheFileHasAndSavesExactly270Bytes) {
    TempWorkDir dir;
    ColorRecord c{};
    c.GridColor.set(0x123456);
    EXPECT_FALSE(ReadColorRecord(c));
    EXPECT_EQ(c.GridColor.get(), 0x123456u);

    dir.Write("color.dat", {0x10, 0x20, 0x30, 0x00, 0x40});  // short: fills only its bytes
    ASSERT_TRUE(ReadColorRecord(c));
    EXPECT_EQ(c.BackgroundColor.get(), 0x302010u);
    EXPECT_EQ(c.StarsColor.b[0], 0x40);
    EXPECT_EQ(c.GridColor.get(), 0x123456u);

    dir.Write("color.dat", std::vector<uint8_t>(1000, 7));
    ASSERT_TRUE(WriteColorRecord(c));
    EXPECT_EQ(dir.Read("color.dat").size(), 270u);
}

TEST(SettingsFiles, NamesMatchWithoutRegardToCase) {
    TempWorkDir dir;
    dir.Write("CONFIG.DAT", FourSets());
    OptionRecord r{};
    ASSERT_TRUE(ReadOptionRecord(1, r));
    EXPECT_EQ(r.FieldSizeDeg.get(), 60);
    ASSERT_TRUE(WriteOptionRecord(1, Option(61, 0, "NNNNNNNN")));
    EXPECT_FALSE(dir.Exists("config.dat") && dir.Exists("CONFIG.DAT") &&
                 dir.Read("config.dat") != dir.Read("CONFIG.DAT"));
    EXPECT_EQ(dir.Read("CONFIG.DAT")[0], 61);
}

class SettingsForm : public FormTest {
protected:
    void SetUp() override { dir.Write("config.dat", FourSets()); }
};

TEST_F(SettingsForm, LoadOptionsFillsActiveOptionsFieldSizeTitleAndBoxes) {
    auto& f = MakeForm();
    EXPECT_EQ(f.OptionSetNo, 4);
    EXPECT_EQ(f.View.FieldSize, 120);
    f.LoadOptions(3);
    EXPECT_EQ(f.OptionSetNo, 3);
    EXPECT_EQ(f.OptionsPanel->ConfigTitle->Caption(), "Messier Quiz Options");
    EXPECT_EQ(f.View.FieldSize, 45);
    EXPECT_EQ(f.ActiveOptions.LinesMode, 'A');
    EXPECT_EQ(f.OptionsPanel->CfgFieldSizeEdit->Text().substr(0, 2), "45");
    EXPECT_EQ(WithoutBlanks(f.OptionsPanel->CfgSLimitEdit->Text(), 3), "-10");
    EXPECT_EQ(f.OptionsPanel->CfgBoundsEdit->Text(), "1");
    EXPECT_EQ(f.OptionsPanel->CfgMLabelsEdit->Text(), "N");
}

TEST_F(SettingsForm, SaveOptionsUpperCasesLettersAndTouchesOnlyItsRecord) {
    auto& f = MakeForm();
    f.LoadOptions(2);
    f.OptionsPanel->CfgGridEdit->SetText("y");
    f.OptionsPanel->CfgBoundsEdit->SetText("a");
    f.OptionsPanel->CfgFieldSizeEdit->SetText("6 0");  // blanks are removed, joining the digits
    ASSERT_TRUE(f.OptionsPanel->SaveOptions(2));
    const auto bytes = dir.Read("config.dat");
    ASSERT_EQ(bytes.size(), 48u);
    OptionRecord saved{};
    std::memcpy(&saved, bytes.data() + 12, 12);
    EXPECT_EQ(saved.FieldSizeDeg.get(), 60);
    EXPECT_EQ(saved.SouthLimitDeg.get(), -20);
    EXPECT_EQ(saved.GridFlag, 'Y');
    EXPECT_EQ(saved.BoundsMode, 'A');
    const auto original = FourSets();
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 12, original.begin()));
    EXPECT_TRUE(std::equal(bytes.begin() + 24, bytes.end(), original.begin() + 24));
    EXPECT_EQ(f.View.FieldSize, 90) << "saving does not change the view";
}

TEST_F(SettingsForm, SaveOptionsRefusesANonNumericBoxAndWritesNothing) {
    auto& f = MakeForm();
    f.LoadOptions(1);
    f.OptionsPanel->CfgSLimitEdit->SetText("-");
    EXPECT_FALSE(f.OptionsPanel->SaveOptions(1));
    EXPECT_EQ(dialogs->LastText(), "'-' is not a valid integer value");
    EXPECT_EQ(dir.Read("config.dat"), FourSets());
    f.OptionsPanel->CfgSLimitEdit->SetText("");
    f.OptionsPanel->CfgFieldSizeEdit->SetText("");
    EXPECT_FALSE(f.OptionsPanel->SaveOptions(1));
    EXPECT_EQ(dialogs->LastText(), "'' is not a valid integer value");
    EXPECT_EQ(dir.Read("config.dat"), FourSets());
}

TEST_F(SettingsForm, ResetConfigCopiesTheDefaultsOnYesOnly) {
    auto defaults = test::RecordBytes(std::vector<OptionRecord>{
        Option(30, 0, "NNNNNNNN"), Option(31, 0, "NNNNNNNN"), Option(32, 0, "NNNNNNNN"), Option(33, 1, "YAAYYYYY")});
    dir.Write("cfgdflt.dat", defaults);
    auto& f = MakeForm();

    dialogs->answers.push_back(ui::Answer::No);
    f.ResetConfigClick();
    EXPECT_EQ(dir.Read("config.dat"), FourSets());
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_EQ(dialogs->messages.back().text, "Reset configuration values to defaults?");
    EXPECT_EQ(dialogs->messages.back().caption, "Reset Configuration");
    EXPECT_EQ(dialogs->messages.back().buttons, ui::Buttons::YesNo);

    dialogs->answers.push_back(ui::Answer::Yes);
    f.ResetConfigClick();
    EXPECT_EQ(dir.Read("config.dat"), defaults);
    EXPECT_EQ(f.ActiveOptions.FieldSizeDeg.get(), 33) << "the last record copied";
    EXPECT_EQ(f.View.FieldSize, 120) << "the view keeps its field size";
    EXPECT_EQ(f.OptionSetNo, 4);
}

TEST_F(SettingsForm, ResetConfigKeepsTheWorkingFileWhenDefaultsAreMissingOrDamaged) {
    auto& f = MakeForm();
    f.ResetConfigClick();  // no defaults file
    EXPECT_EQ(dir.Read("config.dat"), FourSets());
    const auto sets = FourSets();
    dir.Write("cfgdflt.dat", std::vector<uint8_t>(sets.begin(), sets.begin() + 20));
    f.ResetConfigClick();  // not a whole number of records
    EXPECT_EQ(dir.Read("config.dat"), FourSets());
    dir.Write("cfgdflt.dat", {});
    f.ResetConfigClick();  // empty
    EXPECT_EQ(dir.Read("config.dat"), FourSets());
}

TEST_F(SettingsForm, ResetColorsCopiesTheFirst270BytesOfTheDefaults) {
    // Two whole records: the first is taken.
    std::vector<ColorRecord> records(2);
    for (std::size_t r = 0; r < records.size(); ++r) {
        records[r].StarsColor.set(ui::Rgb(uint8_t(200 + r), 7, 9));
        for (const ColorField& field : kColorFields) {
            if (field.kind != ColorField::Font) continue;
            FontSpec& font = FontAt(records[r], field);
            font.FontName.assign(r == 0 ? "Arial" : "Courier New");
            font.FontSize.set(int16_t(8 + r));
        }
    }
    const std::vector<uint8_t> defaults = test::RecordBytes(records);
    dir.Write("clrdflt.dat", defaults);
    dir.Write("color.dat", std::vector<uint8_t>(270, 1));
    auto& f = MakeForm();

    dialogs->answers.push_back(ui::Answer::No);
    f.ResetColorsClick();
    EXPECT_EQ(dir.Read("color.dat"), std::vector<uint8_t>(270, 1));
    EXPECT_EQ(dialogs->messages.back().text, "Reset color / font values to defaults?");
    EXPECT_EQ(dialogs->messages.back().caption, "Reset Colors / Fonts");

    f.ResetColorsClick();  // the scripted service answers Yes
    EXPECT_EQ(dir.Read("color.dat"), std::vector<uint8_t>(defaults.begin(), defaults.begin() + 270));
    EXPECT_EQ(f.ColorSettings.StarsColor.b[0], defaults[4]);

    // Defaults that are not whole records change nothing: short, one record and
    // a bit, empty, missing.
    const ColorRecord kept = f.ColorSettings;
    for (std::size_t size : {100, 300, 0}) {
        SCOPED_TRACE(size);
        dir.Write("clrdflt.dat", std::vector<uint8_t>(size, 9));
        f.ResetColorsClick();
        EXPECT_EQ(dir.Read("color.dat"), std::vector<uint8_t>(defaults.begin(), defaults.begin() + 270));
        EXPECT_EQ(std::memcmp(&f.ColorSettings, &kept, sizeof kept), 0);
    }
    dir.Remove("clrdflt.dat");
    f.ResetColorsClick();
    EXPECT_EQ(dir.Read("color.dat"), std::vector<uint8_t>(defaults.begin(), defaults.begin() + 270));
}

}  // namespace
}  // namespace ardow

namespace ardow {
namespace {

TEST(SettingsFiles, DefaultsThatTheProgramCouldNotHaveWrittenAreRefused) {
    struct Case {
        OptionRecord record;
        bool plausible;
    };
    const Case cases[] = {{Option(60, -35, "YAAYYYYY"), true},  {Option(15, -90, "N1NNNNNN"), true},
                          {Option(360, 45, "NNNNNNNN"), true},  {Option(14, 0, "NNNNNNNN"), false},
                          {Option(361, 0, "NNNNNNNN"), false},  {Option(60, -91, "NNNNNNNN"), false},
                          {Option(60, 46, "NNNNNNNN"), false},  {Option(60, 0, "yNNNNNNN"), false},
                          {Option(60, 0, "NYNNNNNN"), false},   {Option(60, 0, "NNNNNNN\xFF"), false}};
    for (const auto& c : cases) EXPECT_EQ(PlausibleOptionRecord(c.record), c.plausible) << c.record.FieldSizeDeg.get();

    TempWorkDir dir;
    dir.Write("cfgdflt.dat", test::RecordBytes(std::vector<OptionRecord>{Option(60, 0, "NNNNNNNN"),
                                                                          Option(60, 0, "NNNNNNNN")}));
    EXPECT_TRUE(ReadDefaultOptionRecords().empty()) << "fewer than the four sets";

    ColorRecord colors{};
    for (const ColorField& field : kColorFields) {
        if (field.kind != ColorField::Font) continue;
        FontAt(colors, field).FontName.assign("Arial");
        FontAt(colors, field).FontSize.set(9);
    }
    EXPECT_TRUE(PlausibleColorRecord(colors));
    ColorRecord bad = colors;
    bad.StarsColor.b[3] = 0xFF;
    EXPECT_FALSE(PlausibleColorRecord(bad));
    bad = colors;
    bad.MLabelFont.FontSize.set(30000);
    EXPECT_FALSE(PlausibleColorRecord(bad));
    bad = colors;
    bad.LunarLabelFont.FontName.chars[0] = '\x01';
    EXPECT_FALSE(PlausibleColorRecord(bad));
}

}  // namespace
}  // namespace ardow
