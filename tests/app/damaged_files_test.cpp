// Every data file the program reads, missing, empty, cut short, overwritten
// with garbage, or made into something no reader expects (a directory, a file
// nobody may read, a hole of 2 GB, a pipe, /dev/zero, a link), and a directory
// that takes no writes: the program survives every command a user has, never
// waits on a file, the menus come back whenever no panel is up, the settings
// files keep their shape, and a save that fails says so and loses nothing.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/settings_records.h"
#include "support/file_faults.h"
#include "support/form_fixture.h"
#include "ui/files.h"
#include "ui/platform.h"

namespace ardow {
namespace {

namespace fs = std::filesystem;
using test::FileFault;
using test::FormTest;

enum class Damage {
    Missing, Empty, Half, Garbage,
    // File-system faults of one file.
    Directory, Unreadable, Oversized, Fifo, DevZero, Symlink, Private,
    // Faults of the whole working directory.
    ReadOnlyDirectory, FullDisk
};
constexpr Damage kFileDamages[] = {Damage::Missing,   Damage::Empty,      Damage::Half,      Damage::Garbage,
                                   Damage::Directory, Damage::Unreadable, Damage::Oversized, Damage::Fifo,
                                   Damage::DevZero,   Damage::Symlink,    Damage::Private};
constexpr Damage kDirectoryDamages[] = {Damage::ReadOnlyDirectory, Damage::FullDisk};

struct DamageCase {
    const char* file;  // nothing for a fault of the whole directory
    Damage damage;
};

std::optional<FileFault> FaultOf(Damage d) {
    switch (d) {
    case Damage::Directory: return FileFault::Directory;
    case Damage::Unreadable: return FileFault::Unreadable;
    case Damage::Oversized: return FileFault::Oversized;
    case Damage::Fifo: return FileFault::Fifo;
    case Damage::DevZero: return FileFault::DevZero;
    case Damage::Symlink: return FileFault::Symlink;
    case Damage::Private: return FileFault::Private;
    default: return std::nullopt;
    }
}

// The system's reason a save gives under each fault that refuses it.
const char* SaveRefusalReason(Damage d) {
    switch (d) {
    case Damage::Directory: return "Is a directory";
    case Damage::Fifo:
    case Damage::DevZero: return "Not a regular file";
    case Damage::Unreadable:
    case Damage::ReadOnlyDirectory: return "Permission denied";
    case Damage::FullDisk: return "File too large";
    default: return nullptr;
    }
}

const char* const kFiles[] = {"stars.dat",    "MESSIER.DAT", "starname.dat", "greeklab.dat", "LINES.DAT",
                              "BOUNDS.DAT",   "const.dat",   "constlst.dat", "starlst.dat",  "mtypelst.dat",
                              "greeklst.dat", "lunarlst.dat", "moon.bmp",    "grscrn.bmp",   "title.bmp",
                              "config.dat",   "color.dat",   "cfgdflt.dat",  "clrdflt.dat"};

std::vector<DamageCase> AllCases() {
    std::vector<DamageCase> cases;
    for (const char* f : kFiles)
        for (Damage d : kFileDamages) cases.push_back({f, d});
    for (Damage d : kDirectoryDamages) cases.push_back({nullptr, d});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<DamageCase>& info) {
    static const char* const kDamage[] = {"Missing", "Empty",   "Half",    "Garbage", "Directory",
                                          "Unreadable", "Oversized", "Fifo", "DevZero", "Symlink",
                                          "Private", "ReadOnlyDirectory", "FullDisk"};
    std::string name;
    for (const char* c = info.param.file ? info.param.file : "AllFiles"; *c; ++c)
        name += std::isalnum(uint8_t(*c)) ? *c : '_';
    return name + "_" + kDamage[int(info.param.damage)];
}

// Far more than one run through every command reads, far less than one
// oversized file.
constexpr uint64_t kReadBudget = test::kOversizedBytes / 8;

// Bytes this process has read so far, through any file.
uint64_t BytesReadSoFar() {
    test::UnprivilegedUser::AsTester tester;  // only the process's own user may look
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

// Same size as the file, seeded by its name: random bytes with runs of 0xFF,
// the worst case for lengths, counts and Real48 exponents.
std::vector<uint8_t> Garbage(const std::string& name, std::size_t size) {
    std::mt19937 random(uint32_t(std::hash<std::string>{}(name)));
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = (i % 64) < 16 ? 0xFF : uint8_t(random());
    return bytes;
}

class DamagedFile : public FormTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    void SetUp() override {
        dir.CopyAllData();
        if (file()) original = dir.Read(file());
        Impose();
        if (IsSkipped()) return;
        startConfig = Contents(kConfigFile);
        startColors = Contents(kColorFile);
    }
    void TearDown() override { Lift(); }

    const char* file() const { return GetParam().file; }
    Damage damage() const { return GetParam().damage; }
    bool Damaged(const char* name) const { return file() && name == std::string(file()); }

    // Puts the row's fault in place (again, after Lift).
    void Impose() {
        const Damage d = damage();
        switch (d) {
        case Damage::Missing: dir.Remove(file()); break;
        case Damage::Empty: dir.Write(file(), {}); break;
        case Damage::Half:
            dir.Write(file(), std::vector<uint8_t>(original.begin(), original.begin() + long(original.size() / 2)));
            break;
        case Damage::Garbage: dir.Write(file(), Garbage(file(), original.size())); break;
        case Damage::ReadOnlyDirectory: fs::permissions(dir.path(), fs::perms(0555)); break;
        case Damage::FullDisk: writesRefused.emplace(); break;
        default: test::MakeFileFault(dir.path(), file(), *FaultOf(d)); break;
        }
        if (d == Damage::Unreadable) fs::permissions(dir.path(), fs::perms::all);  // the user may write here
        if (d == Damage::Unreadable || d == Damage::ReadOnlyDirectory) {
            unprivileged.emplace();
            if (!unprivileged->ModesBind()) GTEST_SKIP() << "root without the right to drop privileges ignores modes";
        }
    }

    // Mends the fault as a user would: the good file back, the directory writable.
    void Lift() {
        unprivileged.reset();
        writesRefused.reset();
        fs::permissions(dir.path(), fs::perms(0755));
        if (!file() || damage() < Damage::Directory) return;
        fs::remove_all(dir.path() / file());
        dir.Write(file(), original);
    }

    // What the user's file holds (looked at with the tester's rights).
    struct FileState {
        ui::FileRead::Status status;
        uint64_t size;
        std::vector<uint8_t> bytes;
        bool operator==(const FileState&) const = default;
    };
    FileState Contents(const std::string& name) {
        test::UnprivilegedUser::AsTester tester;
        ui::FileRead r = ui::ReadFile(name, 4096);
        return {r.status, r.size, std::move(r.bytes)};
    }

    // Whether a write of `written` must fail under this row's fault: the target
    // is not a file, cannot be read for the records a save keeps, or the
    // directory takes no writes. A reset keeps nothing of the old file.
    bool WriteRefused(const char* written, bool keepsRecords) const {
        const Damage d = damage();
        if (d == Damage::ReadOnlyDirectory || d == Damage::FullDisk) return true;
        if (!Damaged(written)) return false;
        return d == Damage::Directory || d == Damage::Fifo || d == Damage::DevZero ||
               (d == Damage::Unreadable && keepsRecords);
    }
    std::string SaveRefusal(const char* written) const {
        return std::string("Could not save ") + written + ": " + SaveRefusalReason(damage()) + ".";
    }
    // Why a reset cannot use its defaults file, or nothing when it can.
    std::optional<std::string> DefaultsProblem(const char* defaults) const {
        if (!Damaged(defaults)) return std::nullopt;
        switch (damage()) {
        case Damage::Oversized:
        case Damage::Symlink:
        case Damage::Private: return std::nullopt;
        case Damage::Missing: return std::string(defaults) + " is missing";
        case Damage::Directory:
        case Damage::Unreadable:
        case Damage::Fifo:
        case Damage::DevZero: return std::string(defaults) + ": " + SaveRefusalReason(damage());
        default: return std::string(defaults) + " is damaged";
        }
    }

    bool AnyPanelUp() {
        auto& f = form();
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 f.Navigation->ChartGroupBox.get(), f.ColorEditor->ColorGroupBox.get(), f.Quizzes->QRightWrongGroup.get(), StarQuizOf(f).StarMagGroup.get(),
                 f.OptionsPanel->ConfigGroupBox.get(), MessierQuizOf(f).MQuizGroup.get(), MessierQuizOf(f).MQNumGroup.get(), f.Lists.ConHlp.get(), f.Lists.StarHlp.get(),
                 f.Lists.MTypeHlp.get(), f.Lists.GreekHlp.get(), f.Lists.LunarHlp.get()})
            if (c->Visible()) return true;
        return false;
    }

    // After every command: menus back when nothing waits for the user, and a
    // settings file the program wrote still has the shape it reads back.
    void Check(const char* command) {
        SCOPED_TRACE(command);
        if (!AnyPanelUp() && !form().Mode.QuizActive) {
            EXPECT_TRUE(MenusEnabled()) << "menus stay locked";
        }
        const FileState config = Contents(kConfigFile);
        if (!(config == startConfig)) {
            EXPECT_NE(config.size, 0u) << "config.dat written empty";
            EXPECT_LE(config.size, kOptionSets * sizeof(OptionRecord)) << "config.dat written as " << config.size;
            EXPECT_EQ(config.size % sizeof(OptionRecord), 0u) << "config.dat written as " << config.size << " bytes";
        }
        const FileState colors = Contents(kColorFile);
        if (!(colors == startColors)) {
            EXPECT_EQ(colors.size, sizeof(ColorRecord)) << "color.dat written";
        }
        // What the user set on the file survives every save.
        if (damage() == Damage::Symlink) {
            EXPECT_TRUE(fs::is_symlink(dir.path() / file())) << file() << " is no longer a link";
        }
        if (damage() == Damage::Private && fs::exists(dir.path() / file())) {
            EXPECT_EQ(fs::status(dir.path() / file()).permissions(), fs::perms(0600)) << file() << " lost its mode";
        }
    }

    // A save or reset the fault refuses: its message, the file as it was, and
    // (for a panel) the panel still open with the menus locked.
    void ExpectRefused(const std::string& message, const char* written, const FileState& before) {
        EXPECT_EQ(dialogs->LastText(), message);
        EXPECT_EQ(Contents(written), before) << written << " changed by a save that failed";
    }
    void ExpectNoFailureSince(std::size_t shown) {
        for (std::size_t i = shown; i < dialogs->messages.size(); ++i)
            EXPECT_NE(dialogs->messages[i].text.rfind("Could not", 0), 0u) << dialogs->messages[i].text;
    }

    void ClickChartAt(int x, int y) {
        auto& f = form();
        if (f.Image1->Visible()) f.Image1->Click(x, y);
        else f.Image2->Click(x, y);
        if (f.InfoPanel->ObjInfoPanel->Visible()) f.InfoPanel->ObjInfoButton->Click();
    }

    void BrowseStarChart() {
        auto& f = form();
        f.ChartConst->Trigger();
        if (f.Navigation->ChartGroupBox->Visible()) {
            f.Navigation->RadioButtons[59]->Click();
            f.Navigation->ConOKButton->Click();
        }
        Check("Charts > Stars, Orion");
        f.ChartConst->Trigger();
        if (f.Navigation->ChartGroupBox->Visible()) {
            f.Navigation->MNumEdit->TypeText("42");
            f.Navigation->ConOKButton->Click();
        }
        Check("Charts > Stars, M42");
        for (int key : {ui::VK_LEFT, ui::VK_UP, ui::VK_RIGHT, ui::VK_DOWN, ui::VK_ADD, ui::VK_SUBTRACT, ui::VK_HOME})
            f.Window().PressKey(key);
        Check("navigation keys");
        const int mx = f.Geometry.MidX, my = f.Geometry.MidY;
        for (auto [x, y] : {std::pair{mx, my}, {mx + 23, my - 17}, {5, 5}, {mx - 40, my + 31}}) ClickChartAt(x, y);
        Check("chart clicks");
        f.Image1->Click(mx, my);
        f.Image1->DblClick(mx, my);
        if (f.InfoPanel->ObjInfoPanel->Visible()) f.InfoPanel->ObjInfoButton->Click();
        if (f.Navigation->NavGroupBox->Visible()) f.Navigation->NavCanButton->Click();
        Check("double-click");
        f.ChartLunar->Trigger();
        ClickChartAt(mx, my);
        Check("Charts > Lunar");
    }

    // One question answered as a user would, whatever the quiz shows, then End.
    void RunQuiz(ui::MenuItem* item, const char* name) {
        SCOPED_TRACE(name);
        auto& f = form();
        item->Trigger();
        if (StarQuizOf(f).StarMagGroup->Visible()) StarQuizOf(f).MagOKButton->Click();
        if (MessierQuizOf(f).MQuizGroup->Visible()) {
            MessierQuizOf(f).MBothRadio->Click();
            MessierQuizOf(f).MWhichDoneButton->Click();
        }
        if (f.Mode.QuizActive) {
            ClickChartAt(f.Geometry.MidX, f.Geometry.MidY);
            if (f.GreekLabel->Visible() && !f.Quizzes->QRightWrongGroup->Visible()) f.GreekLabel->Click();
            if (MessierQuizOf(f).MQNumGroup->Visible()) {
                MessierQuizOf(f).MQNumEdit->TypeText("1");
                MessierQuizOf(f).MQNumOKButton->Click();
            }
            for (ui::ListBox* list : {f.Lists.ConHlp.get(), f.Lists.StarHlp.get(), f.Lists.MTypeHlp.get(), f.Lists.GreekHlp.get(),
                                      f.Lists.LunarHlp.get()})
                if (list->Visible() && list->Count() > 0) list->ClickItem(0);
            if (f.Quizzes->QRightWrongGroup->Visible()) f.Quizzes->EndQButton->Click();
            else if (f.Mode.QuizActive) f.Window().PressKey(ui::VK_ESCAPE);
        }
        EXPECT_FALSE(f.Mode.QuizActive) << "the quiz cannot be ended";
        Check(name);
    }

    void OpenHelpLists() {
        auto& f = form();
        const std::pair<ui::MenuItem*, ui::ListBox*> lists[] = {{f.ConstList1, f.Lists.ConHlp.get()},
                                                                 {f.StarList1, f.Lists.StarHlp.get()},
                                                                 {f.MObjectTypes1, f.Lists.MTypeHlp.get()},
                                                                 {f.LunarFeatures1, f.Lists.LunarHlp.get()},
                                                                 {f.GreekAlphabet1, f.Lists.GreekHlp.get()}};
        for (auto [item, list] : lists) {
            item->Trigger();
            if (list->Visible() && list->Count() > 0) list->ClickItem(list->Count() - 1);
            Check("help list");
        }
    }

    // Saves both panels. Where the fault refuses a save, the panel stays open on
    // the user's values with the reason; the user mends the fault and saves again.
    void EditSettings() {
        auto& f = form();
        std::size_t shown = dialogs->messages.size();
        f.Charts2->Trigger();
        if (f.OptionsPanel->ConfigGroupBox->Visible()) f.OptionsPanel->ConfigOkButton->Click();
        if (f.OptionsPanel->ConfigGroupBox->Visible()) {
            // Values read from a damaged file are refused; the user types good ones.
            f.OptionsPanel->CfgFieldSizeEdit->SetText("60");
            f.OptionsPanel->CfgSLimitEdit->SetText("-30");
            for (ui::MaskEdit* e : {f.OptionsPanel->CfgGridEdit.get(), f.OptionsPanel->CfgConLabelsEdit.get(), f.OptionsPanel->CfgStarLabelsEdit.get(),
                                    f.OptionsPanel->CfgGreekLabelsEdit.get(), f.OptionsPanel->CfgMObjectsEdit.get(), f.OptionsPanel->CfgMLabelsEdit.get()})
                e->SetText("Y");
            f.OptionsPanel->CfgBoundsEdit->SetText("A");
            f.OptionsPanel->CfgLinesEdit->SetText("A");
            f.OptionsPanel->ConfigOkButton->Click();
        }
        if (WriteRefused(kConfigFile, true)) {
            ExpectRefused(SaveRefusal(kConfigFile), kConfigFile, startConfig);
            EXPECT_TRUE(f.OptionsPanel->ConfigGroupBox->Visible()) << "a failed save closed the options panel";
            EXPECT_EQ(f.OptionsPanel->CfgFieldSizeEdit->Text(), "60 ") << "the user's values are gone";
            EXPECT_TRUE(MenusDisabled());
            Check("options panel OK refused");
            Lift();
            shown = dialogs->messages.size();
            f.OptionsPanel->ConfigOkButton->Click();
            Impose();
        }
        EXPECT_FALSE(f.OptionsPanel->ConfigGroupBox->Visible()) << "the options panel refuses its own values";
        ExpectNoFailureSince(shown);
        Check("options panel OK");

        const FileState colorsBefore = Contents(kColorFile);
        shown = dialogs->messages.size();
        f.Colors->Trigger();
        if (f.ColorEditor->ColorGroupBox->Visible()) f.ColorEditor->BitBtn1->Click();
        if (WriteRefused(kColorFile, false)) {
            ExpectRefused(SaveRefusal(kColorFile), kColorFile, colorsBefore);
            EXPECT_TRUE(f.ColorEditor->ColorGroupBox->Visible()) << "a failed save closed the colour editor";
            EXPECT_TRUE(MenusDisabled());
            Check("colour editor OK refused");
            Lift();
            shown = dialogs->messages.size();
            f.ColorEditor->BitBtn1->Click();
        }
        EXPECT_FALSE(f.ColorEditor->ColorGroupBox->Visible());
        ExpectNoFailureSince(shown);
        Check("colour editor OK");
    }

    // Both resets; a reset that cannot read its defaults or write its file
    // says why and leaves the working file as it was.
    void Resets() {
        auto& f = form();
        const std::pair<ui::MenuItem*, std::pair<const char*, const char*>> resets[] = {
            {f.ResetConfig, {kConfigFile, kConfigDefaultsFile}}, {f.ResetColorsFonts1, {kColorFile, kColorDefaultsFile}}};
        for (const auto& [item, files] : resets) {
            const auto [working, defaults] = files;
            SCOPED_TRACE(working);
            const FileState before = Contents(working);
            const std::size_t shown = dialogs->messages.size();
            item->Trigger();  // the scripted service answers Yes
            Check("reset");
            if (const auto problem = DefaultsProblem(defaults)) {
                ExpectRefused("Could not reset " + std::string(working) + ": " + *problem + ".", working, before);
            } else if (WriteRefused(working, false)) {
                ExpectRefused(SaveRefusal(working), working, before);
            } else {
                EXPECT_EQ(dialogs->messages.size(), shown + 1) << "only the question: " << dialogs->LastText();
            }
        }
    }

    std::vector<uint8_t> original;
    FileState startConfig, startColors;
    std::optional<test::UnprivilegedUser> unprivileged;
    std::optional<test::WritesRefused> writesRefused;
};

TEST_P(DamagedFile, EveryCommandSurvivesAndSettingsKeepTheirShape) {
    const uint64_t readBefore = BytesReadSoFar();
    auto& f = MakeForm();
    Check("start-up");
    BrowseStarChart();
    RunQuiz(f.ConQuiz1, "constellation quiz");
    RunQuiz(f.StarQuiz1, "star quiz");
    RunQuiz(f.MesQuiz1, "Messier quiz");
    RunQuiz(f.GreekQuiz1, "Greek quiz");
    RunQuiz(f.LunarQuiz1, "lunar quiz");
    OpenHelpLists();
    Resets();
    EditSettings();
    EXPECT_TRUE(MenusEnabled());
    // Every file is read no further than its layout goes, however long it is.
    EXPECT_LT(BytesReadSoFar() - readBefore, kReadBudget);
}

INSTANTIATE_TEST_SUITE_P(AllFiles, DamagedFile, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace ardow
