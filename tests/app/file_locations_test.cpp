// Where the program looks for its files and where it keeps the user's settings,
// against a scratch installed tree (bin/ beside share/ardow/) and a scratch home.
#include <fstream>

#include <gtest/gtest.h>

#include "app/file_locations.h"
#include "formats/data_files.h"
#include "formats/settings_records.h"
#include "support/temp_dir.h"
#include "ui/files.h"

namespace ardow {
namespace {

namespace fs = std::filesystem;

using test::FileBytes;

class Locations : public ::testing::Test {
protected:
    Locations() {
        fs::create_directories(prefix / "bin");
        fs::create_directories(share);
        for (const DataFile& file : kDataFiles) fs::copy_file(fs::path(ARDOW_DATA_DIR) / file.name, share / file.name);
        fs::create_directories(elsewhere);
        fs::current_path(elsewhere);
        request.executableDir = (prefix / "bin").string();
        request.home = (root / "home").string();
    }
    ~Locations() override { ui::SetSearchPath("", ""); }

    test::TempWorkDir scratch;
    const fs::path root = scratch.path();
    const fs::path prefix = root / "prefix";
    const fs::path share = prefix / "share" / "ardow";
    const fs::path elsewhere = root / "elsewhere";
    LocationRequest request;
};

TEST_F(Locations, AFirstStartMakesTheUsersFolderWithTheFactorySettingsOnly) {
    struct Case {
        const char* what;
        std::string xdg;
        fs::path expected;
    };
    const Case cases[] = {{"XDG_CONFIG_HOME set", (root / "xdg").string(), root / "xdg" / "ardow"},
                          {"XDG_CONFIG_HOME unset", "", root / "home" / ".config" / "ardow"},
                          {"XDG_CONFIG_HOME relative, so ignored", "relative/dir", root / "home" / ".config" / "ardow"}};
    for (const Case& c : cases) {
        request.xdgConfigHome = c.xdg;
        const FileLocations got = PrepareFileLocations(request);
        EXPECT_EQ(got.userDir, c.expected.string()) << c.what;
        EXPECT_EQ(got.dataDir, share.string()) << c.what;
        EXPECT_TRUE(got.warnings.empty()) << c.what << ": " << got.warnings.front();
        EXPECT_TRUE(got.fatal.empty()) << c.what;
        std::vector<std::string> made;
        for (const auto& e : fs::directory_iterator(c.expected)) made.push_back(e.path().filename().string());
        std::sort(made.begin(), made.end());
        EXPECT_EQ(made, (std::vector<std::string>{kColorFile, kConfigFile})) << c.what;
        EXPECT_EQ(FileBytes(c.expected / kConfigFile), FileBytes(share / kConfigFile)) << c.what;
        EXPECT_EQ(FileBytes(c.expected / kColorFile), FileBytes(share / kColorFile)) << c.what;
        EXPECT_FALSE(fs::exists(elsewhere / kConfigFile)) << c.what;
    }
}

TEST_F(Locations, TheUsersFilesComeFirstThenTheInstalledOnesAndWritesGoOnlyToTheUser) {
    request.xdgConfigHome = (root / "xdg").string();
    const fs::path user = root / "xdg" / "ardow";
    fs::create_directories(user);
    const std::vector<uint8_t> mine(48, 'm');
    std::ofstream(user / "CONFIG.DAT", std::ios::binary).write(reinterpret_cast<const char*>(mine.data()), 48);
    PrepareFileLocations(request);

    EXPECT_FALSE(fs::exists(user / kConfigFile)) << "a settings file of the user's is never replaced";
    EXPECT_EQ(ui::ReadFileBytes(kConfigFile, 100), mine) << "matched without regard to case, before share/";
    EXPECT_EQ(ui::ResolveFile("STARNAME.DAT"), (share / "starname.dat").string());
    EXPECT_EQ(ui::ResolveFile(kConfigDefaultsFile), (share / kConfigDefaultsFile).string());

    const auto shared = FileBytes(share / kConfigDefaultsFile);
    ASSERT_TRUE(ui::WriteFileAtomic(kConfigDefaultsFile, {1, 2, 3}));
    EXPECT_EQ(FileBytes(user / kConfigDefaultsFile), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(FileBytes(share / kConfigDefaultsFile), shared) << "the installed directory is never written";
    ASSERT_TRUE(ui::WriteFileAtomic(kConfigFile, {4}));
    EXPECT_EQ(FileBytes(user / "CONFIG.DAT"), (std::vector<uint8_t>{4})) << "the user's own file is the one written";
}

TEST_F(Locations, AWorkingDirectoryWithDataFilesIsTheUsersDirectoryAsBefore) {
    fs::copy_file(fs::path(ARDOW_DATA_DIR) / "LINES.DAT", elsewhere / "lines.dat");
    request.xdgConfigHome = (root / "xdg").string();
    const FileLocations got = PrepareFileLocations(request);
    EXPECT_EQ(got.userDir, ".");
    EXPECT_FALSE(fs::exists(root / "xdg")) << "no settings folder is made";
    EXPECT_EQ(ui::ResolveFile("LINES.DAT"), "lines.dat");
    EXPECT_EQ(ui::ResolveFile("stars.dat"), (share / "stars.dat").string());
}

TEST_F(Locations, PicturesOfTheSameNameDoNotMakeAFolderTheUsersDirectory) {
    for (const char* name : {"title.bmp", "moon.bmp", "grscrn.bmp"}) std::ofstream(elsewhere / name) << "mine";
    request.xdgConfigHome = (root / "xdg").string();
    const FileLocations got = PrepareFileLocations(request);
    EXPECT_EQ(got.userDir, (root / "xdg" / "ardow").string());
    EXPECT_EQ(ui::ResolveFile("title.bmp"), (share / "title.bmp").string());
    EXPECT_FALSE(fs::exists(elsewhere / kConfigFile));
}

TEST_F(Locations, DataDirNamesTheUsersDirectory) {
    const fs::path chosen = root / "chosen";
    fs::create_directories(chosen);
    request.dataDir = chosen.string();
    request.xdgConfigHome = (root / "xdg").string();
    const FileLocations got = PrepareFileLocations(request);
    EXPECT_EQ(got.userDir, chosen.string());
    EXPECT_TRUE(got.warnings.empty());
    EXPECT_EQ(FileBytes(chosen / kConfigFile), FileBytes(share / kConfigFile));
    EXPECT_FALSE(fs::exists(root / "xdg"));
}

TEST_F(Locations, AMissingOrUncreatableSettingsFolderIsNamedAndTheDataStillFound) {
    std::ofstream(root / "afile") << "not a folder";
    struct Case {
        const char* what;
        std::optional<std::string> dataDir;
        std::string xdg;
        std::string message;
    };
    const Case cases[] = {
        {"--data-dir names no folder", (root / "nowhere").string(), "",
         "The settings folder \"" + (root / "nowhere").string() + "\" does not exist."},
        {"XDG_CONFIG_HOME is a file", std::nullopt, (root / "afile").string(),
         "The settings folder \"" + (root / "afile" / "ardow").string() + "\" could not be created ("},
        {"--data-dir names a file", (root / "afile").string(), "",
         "The settings folder \"" + (root / "afile").string() + "\" does not exist."},
    };
    for (const Case& c : cases) {
        request.dataDir = c.dataDir;
        request.xdgConfigHome = c.xdg;
        const FileLocations got = PrepareFileLocations(request);
        ASSERT_EQ(got.warnings.size(), 1u) << c.what;
        EXPECT_EQ(got.warnings[0].rfind(c.message, 0), 0u) << c.what << ": " << got.warnings[0];
        EXPECT_NE(got.warnings[0].find("settings cannot be saved"), std::string::npos) << c.what;
        EXPECT_TRUE(got.fatal.empty()) << c.what;
        EXPECT_EQ(ui::ResolveFile("stars.dat"), (share / "stars.dat").string()) << c.what;
        EXPECT_EQ(ui::ResolveFile(kConfigFile), (share / kConfigFile).string()) << c.what << ": factory settings";
        EXPECT_FALSE(ui::WriteFileAtomic(kConfigFile, {1})) << c.what;
        EXPECT_EQ(FileBytes(share / kConfigFile), FileBytes(fs::path(ARDOW_DATA_DIR) / kConfigFile)) << c.what;
    }
    EXPECT_FALSE(fs::exists(root / "nowhere"));
}

TEST_F(Locations, NoDataFilesAnywhereNamesWhereItLooked) {
    fs::remove_all(prefix / "share");
    request.xdgConfigHome = (root / "xdg").string();
    const FileLocations got = PrepareFileLocations(request);
    EXPECT_EQ(got.fatal,
              "The data files of Ardo Night Tutor (star catalogues, lists and pictures) were not found. Looked in \"" +
                  (root / "xdg" / "ardow").string() + "\" and in \"" + share.string() +
                  "\", which does not exist. Reinstall the program, or start it with --data-dir naming a folder "
                  "that holds them.");
}

}  // namespace
}  // namespace ardow
