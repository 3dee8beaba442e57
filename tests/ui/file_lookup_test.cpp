// Names are matched without regard to case, and what a directory's listing
// found is kept while the directory is unchanged: every change to it must
// still show at the very next lookup.
#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "ui/files.h"

namespace ardow {
namespace {

namespace fs = std::filesystem;

timespec ModificationTime(const fs::path& dir) {
    struct stat st {};
    EXPECT_EQ(::stat(dir.c_str(), &st), 0);
    return st.st_mtim;
}

void SetModificationTime(const fs::path& dir, timespec t) {
    const timespec times[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
}

// As a directory looks that nobody has touched for a while.
void Age(const fs::path& dir) {
    timespec t = ModificationTime(dir);
    t.tv_sec -= 60;
    SetModificationTime(dir, t);
}

std::string Contents(const std::string& name) {
    const auto bytes = ui::ReadFileBytes(name, 100);
    return std::string(bytes.begin(), bytes.end());
}

TEST(FileLookup, EveryChangeToAnUntouchedDirectoryShowsAtTheNextLookup) {
    test::TempWorkDir dir;
    ui::SetSearchPath("", "");
    const fs::path here = dir.path();
    struct Step {
        const char* what;
        std::function<void()> change;
        std::string resolved, contents;
    };
    const Step steps[] = {
        {"nothing of the name", [] {}, "const.DAT", ""},
        {"the name in other case appears", [&] { dir.WriteText("const.dat", "lower"); }, "const.dat", "lower"},
        {"it is renamed to a third spelling", [&] { fs::rename(here / "const.dat", here / "Const.Dat"); },
         "Const.Dat", "lower"},
        {"it is replaced under that spelling",
         [&] {
             dir.WriteText("Const.Dat.new", "new");
             fs::rename(here / "Const.Dat.new", here / "Const.Dat");
         },
         "Const.Dat", "new"},
        {"it goes", [&] { dir.Remove("Const.Dat"); }, "const.DAT", ""},
        {"the exact spelling appears", [&] { dir.WriteText("const.DAT", "exact"); }, "const.DAT", "exact"},
    };
    for (const Step& step : steps) {
        step.change();
        Age(here);
        // The first lookup lists the directory, the second finds what it kept.
        for (int lookup = 1; lookup <= 2; ++lookup) {
            EXPECT_EQ(ui::ResolveFile("const.DAT"), step.resolved) << step.what << ", lookup " << lookup;
            EXPECT_EQ(Contents("const.DAT"), step.contents) << step.what << ", lookup " << lookup;
        }
    }
}

// Entries made within one tick of the clock leave the directory's time where
// it was: a listing of a directory changed just before is not kept.
TEST(FileLookup, ADirectoryChangedJustBeforeItsListingIsListedAgain) {
    test::TempWorkDir dir;
    ui::SetSearchPath("", "");
    const timespec before = ModificationTime(dir.path());
    EXPECT_EQ(ui::ResolveFile("stars.dat"), "stars.dat");
    dir.WriteText("STARS.DAT", "late");
    SetModificationTime(dir.path(), before);  // as if in the same tick
    EXPECT_EQ(ui::ResolveFile("stars.dat"), "STARS.DAT");
    EXPECT_EQ(Contents("stars.dat"), "late");
}

// A user's folder that is a file holds no file: what would be in it is
// missing, not a file that cannot be read (a setting with a default is then
// silently at its default).
TEST(FileLookup, AFileInAFolderThatIsAFileIsMissing) {
    test::TempWorkDir dir;
    dir.WriteText("folder", "a file where the folder should be");
    ui::SetSearchPath((dir.path() / "folder").string(), "");
    const ui::FileRead read = ui::ReadFile("settings.ini", 100);
    EXPECT_EQ(read.status, ui::FileRead::Status::Missing) << read.reason;
    ui::SetSearchPath("", "");
}

}  // namespace
}  // namespace ardow
