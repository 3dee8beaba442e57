// The program as installed by `cmake --install`: started from an unrelated
// working directory with a scratch home, it finds every data file in share/ardow,
// keeps its settings in the user's folder and never writes share/.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "app/about_box.h"
#include "app/file_locations.h"
#include "formats/data_files.h"
#include "chart/renderer.h"
#include "formats/settings_records.h"
#include "support/form_fixture.h"
#include "ui/files.h"

namespace ardow {
namespace {

namespace fs = std::filesystem;

using test::FileBytes;

// Every file under `dir` with its bytes.
std::map<std::string, std::vector<uint8_t>> Tree(const fs::path& dir) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = FileBytes(e.path());
    return files;
}

class InstalledTree : public test::FormTest {
protected:
    static void SetUpTestSuite() {
        prefix_ = fs::temp_directory_path() / ("ardow-installed-" + std::to_string(::getpid()));
        fs::remove_all(prefix_);
        const std::string command = "'" ARDOW_CMAKE "' --install '" ARDOW_BUILD_DIR "' --prefix '" +
                                    prefix_.string() + "' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // Read-only, as an installed tree is for its users.
        for (const auto& e : fs::recursive_directory_iterator(prefix_ / "share"))
            fs::permissions(e.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(prefix_, ec))
            fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove_all(prefix_, ec);
    }
    ~InstalledTree() override { ui::SetSearchPath("", ""); }

    FileLocations Start(const std::string& xdg) {
        fs::create_directories(dir.path() / "home");
        LocationRequest request;
        request.executableDir = (prefix_ / "bin").string();
        request.home = (dir.path() / "home").string();
        request.xdgConfigHome = xdg;
        return PrepareFileLocations(request);
    }
    static fs::path Share() { return prefix_ / "share" / "ardow"; }

    // Charts > Stars, Ori, OK: the chart must be the one the shipped data give.
    void ExpectTheOrionChartOfTheShippedData(TArdoMainForm& f) {
        f.ChartConst->Trigger();
        f.Navigation->RadioButtons[59]->Click();
        f.Navigation->ConOKButton->Click();
        const std::string user = ui::UserDirectory(), data = ui::DataDirectory();
        ui::SetSearchPath(ARDOW_DATA_DIR, "");
        ui::Picture expected;
        expected.Create(f.Geometry.ImageW, f.Geometry.ImageH);
        PlottedTable plotted;
        DrawChart(expected.canvas(), f.View, f.Geometry, f.ActiveOptions, f.ColorSettings, plotted);
        ui::SetSearchPath(user, data);
        EXPECT_GT(plotted.PlottedCount, 0);
        EXPECT_EQ(f.Plotted.PlottedCount, plotted.PlottedCount);
        const ui::Picture& drawn = f.Image1->picture();
        ASSERT_EQ(drawn.Width(), expected.Width());
        int differing = 0;
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x) differing += drawn.Pixel(x, y) != expected.Pixel(x, y);
        EXPECT_EQ(differing, 0);
    }

    static fs::path prefix_;
};
fs::path InstalledTree::prefix_;

TEST_F(InstalledTree, FindsEveryDataFileAndKeepsSettingsInTheUsersFolder) {
    const auto shared = Tree(prefix_ / "share");
    const fs::path user = dir.path() / "xdg" / "ardow";
    const FileLocations where = Start((dir.path() / "xdg").string());
    ASSERT_TRUE(where.fatal.empty() && where.warnings.empty());
    for (const DataFile& file : kDataFiles) {
        const std::string name = file.name;
        const bool setting = name == kConfigFile || name == kColorFile;
        EXPECT_EQ(ui::ResolveFile(name), ((setting ? user : Share()) / name).string()) << name;
    }

    auto& f = MakeForm();
    for (const auto& [list, count] : {std::pair{f.Lists.ConHlp.get(), 88}, std::pair{f.Lists.StarHlp.get(), 143},
                                      std::pair{f.Lists.MTypeHlp.get(), 6}, std::pair{f.Lists.GreekHlp.get(), 24},
                                      std::pair{f.Lists.LunarHlp.get(), 33}}) {
        ASSERT_EQ(list->Count(), count);
        for (int i = 0; i < count; ++i) EXPECT_FALSE(list->Item(i).empty()) << "line " << i << " of " << count;
    }
    EXPECT_FALSE(f.Image2->picture().Empty()) << "title.bmp";
    EXPECT_EQ(f.ColorSettings.StarsColor.get(), ui::Rgb(255, 255, 255)) << "the factory colours";
    ExpectTheOrionChartOfTheShippedData(f);

    // Saving the chart set writes the user's config.dat and nothing else.
    const auto before = Tree(user);
    f.Charts2->Trigger();
    f.OptionsPanel->CfgFieldSizeEdit->SetText("90 ");
    f.OptionsPanel->ConfigOkButton->Click();
    auto after = Tree(user);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[kColorFile], before.at(kColorFile));
    ASSERT_EQ(after[kConfigFile].size(), 48u);
    EXPECT_EQ(after[kConfigFile][36], 90) << "set 4's field size";
    EXPECT_NE(after[kConfigFile], before.at(kConfigFile));

    // The resets copy the installed defaults back.
    dialogs->answers = {ui::Answer::Yes, ui::Answer::Yes};
    f.ResetConfig->Trigger();
    f.ResetColorsFonts1->Trigger();
    EXPECT_EQ(FileBytes(user / kConfigFile), FileBytes(Share() / kConfigDefaultsFile));
    EXPECT_EQ(FileBytes(user / kColorFile), FileBytes(Share() / kColorDefaultsFile));
    EXPECT_EQ(Tree(prefix_ / "share"), shared) << "share/ is never written";
    EXPECT_EQ(Tree(dir.path()).size(), 2u) << "nothing but the two settings files anywhere else";
}

TEST_F(InstalledTree, WithoutAUsableSettingsFolderChartsStillShowAndSavingFails) {
    std::ofstream(dir.path() / "xdg") << "a file where the folder should be";
    const auto shared = Tree(prefix_ / "share");
    const FileLocations where = Start((dir.path() / "xdg").string());
    ASSERT_EQ(where.warnings.size(), 1u);
    EXPECT_NE(where.warnings[0].find("\"" + (dir.path() / "xdg" / "ardow").string() + "\""), std::string::npos)
        << where.warnings[0];

    auto& f = MakeForm();
    EXPECT_EQ(f.ColorSettings.StarsColor.get(), ui::Rgb(255, 255, 255)) << "the factory colours from share/";
    ExpectTheOrionChartOfTheShippedData(f);
    f.Charts2->Trigger();
    f.OptionsPanel->CfgFieldSizeEdit->SetText("90 ");
    f.OptionsPanel->ConfigOkButton->Click();
    EXPECT_EQ(dialogs->LastText(),
              "Could not save " + (dir.path() / "xdg" / "ardow" / kConfigFile).string() + ": Not a directory.");
    EXPECT_EQ(Tree(prefix_ / "share"), shared) << "a failed save never falls back to share/";
}

TEST_F(InstalledTree, TheDesktopIconIsTheAboutBoxsIcon) {
    auto& f = MakeForm();
    const ui::Picture& about = f.AboutBox().ProgramIcon->picture();
    ui::Picture desktop;
    ASSERT_TRUE(desktop.LoadFromFile(
        (prefix_ / "share/icons/hicolor/32x32/apps" / (std::string(ARDOW_APP_ID) + ".png")).string()));
    ASSERT_EQ(desktop.Width(), 32);
    ASSERT_EQ(about.Width(), 32);
    int tile = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const ui::Color shown = about.Pixel(x, y);
            if (shown == ui::Rgb(192, 192, 192)) {
                EXPECT_EQ(desktop.Pixel(x, y), 0u) << "a transparent corner at " << x << "," << y;
            } else {
                ++tile;
                EXPECT_EQ(desktop.Pixel(x, y), shown) << x << "," << y;
            }
        }
    EXPECT_GT(tile, 32 * 32 - 40) << "the tile fills the square but its rounded corners";
}

}  // namespace
}  // namespace ardow
