// A save is done once its file is renamed into place. Syncing the directory
// afterwards only makes the rename surer to outlive a power cut; a directory
// that cannot be synced (here: one the user may write to but not list, so it
// cannot be opened) leaves a saved file, and the save reports no failure.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/file_faults.h"
#include "support/temp_dir.h"
#include "ui/files.h"

namespace ardow {
namespace {

namespace fs = std::filesystem;

TEST(SafeSave, ADirectoryThatCannotBeSyncedStillSaves) {
    const struct {
        const char* what;
        const char* before;  // nullptr: no file yet
    } cases[] = {{"a new file", nullptr}, {"a file replaced", "old contents"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempWorkDir dir;
        if (c.before) dir.WriteText("settings.dat", c.before);
        fs::permissions(dir.path(), fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_write |
                                        fs::perms::group_exec | fs::perms::others_write | fs::perms::others_exec);
        const std::vector<uint8_t> bytes = {'n', 'e', 'w'};
        {
            const test::UnprivilegedUser user;
            if (!user.ModesBind()) GTEST_SKIP() << "root without the right to drop privileges ignores modes";
            const ui::WriteResult saved = ui::WriteFileAtomic("settings.dat", bytes);
            EXPECT_TRUE(saved) << saved.message;
            EXPECT_EQ(saved.message, "");
        }
        fs::permissions(dir.path(), fs::perms(0755));
        EXPECT_EQ(dir.Read("settings.dat"), bytes);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"settings.dat"}) << "a temporary file is left";
    }
}

}  // namespace
}  // namespace ardow
