// Where the program looks for its files and where it keeps the user's settings,
// against a scratch installed tree (bin/ beside share/ardow/) and a scratch home.
#include <cctype>
#include <fstream>

#include <gtest/gtest.h>

#include "app/file_locations.h"
#include "formats/data_files.h"
#include "formats/settings_records.h"
#include "quiz/progress.h"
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

// The working directory is the user's only when it holds every catalogue and
// list; then nothing is made elsewhere, else it takes nothing of the user's.
TEST_F(Locations, OnlyAWholeSetOfDataFilesMakesTheWorkingDirectoryTheUsers) {
    const std::vector<std::string> catalogues = {"stars.dat", "MESSIER.DAT", "starname.dat", "greeklab.dat",
                                                 "LINES.DAT", "BOUNDS.DAT",  "const.dat"};
    const std::vector<std::string> lists = {"constlst.dat", "starlst.dat", "mtypelst.dat", "greeklst.dat",
                                            "lunarlst.dat"};
    std::vector<std::string> wholeSet = catalogues;
    wholeSet.insert(wholeSet.end(), lists.begin(), lists.end());
    const std::string allButStars = "MESSIER.DAT, starname.dat, greeklab.dat, LINES.DAT, BOUNDS.DAT, const.dat, "
                                    "constlst.dat, starlst.dat, mtypelst.dat, greeklst.dat, lunarlst.dat";
    struct Case {
        const char* what;
        std::vector<std::string> files;  // in the working directory; a name ending in '/' is a folder
        bool taken;
        std::string missing;             // what the note names; "" for no note
    };
    std::vector<std::string> wholeButLastAFolder = wholeSet;
    wholeButLastAFolder.back() += "/";
    std::vector<std::string> wholeUpperCase;
    for (std::string name : wholeSet) {
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
        wholeUpperCase.push_back(name);
    }
    std::vector<std::string> allButLunarList(wholeSet.begin(), wholeSet.end() - 1);
    const Case cases[] = {
        {"one stray catalogue", {"stars.dat"}, false, allButStars},
        {"one stray catalogue, spelt otherwise", {"STARS.DAT"}, false, allButStars},
        {"the catalogues without the lists", catalogues, false,
         "constlst.dat, starlst.dat, mtypelst.dat, greeklst.dat, lunarlst.dat"},
        {"all but one list", allButLunarList, false, "lunarlst.dat"},
        {"the whole set with a folder for one list", wholeButLastAFolder, false, "lunarlst.dat"},
        {"pictures and settings only", {"title.bmp", "moon.bmp", "config.dat", "color.dat"}, false, ""},
        {"the whole set, without pictures or settings", wholeSet, true, ""},
        {"the whole set, spelt in capitals", wholeUpperCase, true, ""},
    };
    request.xdgConfigHome = (root / "xdg").string();
    const fs::path xdgUser = root / "xdg" / "ardow";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(elsewhere)) fs::remove_all(e.path());
        fs::remove_all(root / "xdg");
        for (const std::string& name : c.files) {
            if (name.back() == '/') fs::create_directories(elsewhere / name);
            else std::ofstream(elsewhere / name) << "data";
        }
        const FileLocations got = PrepareFileLocations(request);
        EXPECT_TRUE(got.warnings.empty());
        EXPECT_TRUE(got.fatal.empty()) << got.fatal;
        std::vector<std::string> there;
        for (const auto& e : fs::directory_iterator(elsewhere)) there.push_back(e.path().filename().string());
        if (c.taken) {
            EXPECT_EQ(got.userDir, ".");
            EXPECT_EQ(got.note, "Settings are kept in the current folder \"" + elsewhere.string() +
                                    "\": it holds the program's data files.");
            EXPECT_FALSE(fs::exists(root / "xdg")) << "no settings folder is made";
            EXPECT_EQ(ui::ResolveFile("stars.dat"), c.files[0]) << "matched without regard to case";
            EXPECT_EQ(FileBytes(elsewhere / kConfigFile), FileBytes(share / kConfigFile)) << "it is the user's folder";
            EXPECT_EQ(FileBytes(elsewhere / kColorFile), FileBytes(share / kColorFile));
            EXPECT_EQ(there.size(), c.files.size() + 2);
        } else {
            EXPECT_EQ(got.userDir, xdgUser.string());
            EXPECT_EQ(got.note, c.missing.empty() ? std::string()
                                                  : "Settings are kept in \"" + xdgUser.string() +
                                                        "\": the current folder \"" + elsewhere.string() +
                                                        "\" holds only part of the program's data files (missing: " +
                                                        c.missing + ").");
            EXPECT_EQ(FileBytes(xdgUser / kConfigFile), FileBytes(share / kConfigFile));
            EXPECT_EQ(FileBytes(xdgUser / kColorFile), FileBytes(share / kColorFile));
            EXPECT_EQ(ui::ResolveFile(ProgressFile()), (xdgUser / ProgressFile()).string()) << "progress goes there";
            EXPECT_EQ(ui::ResolveFile("stars.dat"), (share / "stars.dat").string()) << "the stray file is not read";
            EXPECT_EQ(there.size(), c.files.size()) << "nothing is written in the working directory";
        }
    }
}

TEST_F(Locations, WithoutHomeOrAnAbsoluteXdgConfigHomeNoFolderIsMade) {
    struct Case {
        std::string home, xdg;
        std::string why;  // "" when the folder is found
    };
    const std::string absoluteXdg = (root / "xdg").string();
    const Case cases[] = {
        {"", "", "HOME is not set, and XDG_CONFIG_HOME is not set"},
        {"", "relative/xdg", "HOME is not set, and XDG_CONFIG_HOME is \"relative/xdg\", not an absolute path"},
        {"relative/home", "", "HOME is \"relative/home\", not an absolute path, and XDG_CONFIG_HOME is not set"},
        {"", absoluteXdg, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("HOME=" + c.home + " XDG_CONFIG_HOME=" + c.xdg);
        request.home = c.home;
        request.xdgConfigHome = c.xdg;
        const FileLocations got = PrepareFileLocations(request);
        if (c.why.empty()) {
            EXPECT_EQ(got.fatal, "");
            EXPECT_EQ(got.userDir, (root / "xdg" / "ardow").string());
        } else {
            EXPECT_EQ(got.fatal, "There is no folder for the settings: " + c.why +
                                     ". Set HOME to your home folder or XDG_CONFIG_HOME to an absolute path, or start "
                                     "the program with --data-dir naming a folder for the settings.");
        }
        EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing made in the working directory";
    }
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
    fs::create_symlink(root / "gone", root / "dangling");
    struct Case {
        const char* what;
        std::optional<std::string> dataDir;
        std::string xdg;
        std::string message;
    };
    const std::string afile = "\"" + (root / "afile").string() + "\"";
    const std::string dangling = "\"" + (root / "dangling").string() + "\" is a link to \"" + (root / "gone").string() +
                                 "\", which does not exist.";
    const Case cases[] = {
        {"--data-dir names no folder", (root / "nowhere").string(), "",
         "The settings folder \"" + (root / "nowhere").string() + "\" does not exist."},
        {"--data-dir names a file", (root / "afile").string(), "", "The settings folder " + afile + " is not a folder."},
        {"--data-dir names a link to nothing", (root / "dangling").string(), "", "The settings folder " + dangling},
        {"XDG_CONFIG_HOME is a file", std::nullopt, (root / "afile").string(),
         "The settings folder \"" + (root / "afile" / "ardow").string() + "\" could not be created: " + afile +
             " is not a folder."},
        {"XDG_CONFIG_HOME is a link to nothing", std::nullopt, (root / "dangling").string(),
         "The settings folder \"" + (root / "dangling" / "ardow").string() + "\" could not be created: " + dangling},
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

namespace ardow {
namespace {

// A program of a build tree (build/release/) started from anywhere in the
// clone keeps its settings where `make run` staged the data (build/run/),
// unless --data-dir or the current folder says otherwise, or the staging is
// partial.
TEST(StagedLocations, ABuildsProgramUsesTheFolderMakeRunStaged) {
    test::TempWorkDir scratch;
    const fs::path clone = scratch.path() / "clone", run = clone / "build" / "run", cwd = clone / "tools";
    fs::create_directories(clone / "build" / "release");
    fs::create_directories(cwd);
    fs::create_directories(run);
    for (const DataFile& file : kDataFiles) fs::copy_file(fs::path(ARDOW_DATA_DIR) / file.name, run / file.name);
    LocationRequest request;
    request.executableDir = (clone / "build" / "release").string();
    request.home = (scratch.path() / "home").string();
    fs::current_path(cwd);

    FileLocations got = PrepareFileLocations(request);
    EXPECT_EQ(got.userDir, run.string());
    EXPECT_TRUE(got.fatal.empty()) << got.fatal;
    EXPECT_NE(got.note.find("beside the build"), std::string::npos) << got.note;
    EXPECT_EQ(ui::ResolveFile(kStarsFile), (run / kStarsFile).string());
    EXPECT_FALSE(fs::exists(scratch.path() / "home" / ".config")) << "no folder made elsewhere";

    request.dataDir = (scratch.path() / "mine").string();
    fs::create_directories(*request.dataDir);
    EXPECT_EQ(PrepareFileLocations(request).userDir, *request.dataDir) << "--data-dir first";
    request.dataDir.reset();

    fs::remove(run / kLunarListData.name);
    got = PrepareFileLocations(request);
    EXPECT_EQ(got.userDir, (scratch.path() / "home" / ".config" / "ardow").string()) << "a partial staging is not the data";
    ui::SetSearchPath("", "");
}

}  // namespace
}  // namespace ardow
