// Saves in a settings folder that every user may write, as a class's shared
// folder is (mode 1777, here owned by the teacher): a link that another user
// put in place of a settings or progress file is never followed, nor the
// user's own link to another user's file; the user's own link to the user's
// own file still is. The other user is a real one: what it makes, it makes
// through setpriv, so the system records it as that user's.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "formats/settings_records.h"
#include "quiz/progress.h"
#include "settings/keyed_settings.h"
#include "settings/settings_files.h"
#include "support/temp_dir.h"
#include "ui/files.h"

namespace ardow {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;

// Runs a shell command as the other user.
void AsOtherUser(const std::string& command) {
    const std::string full = "setpriv --reuid=65534 --regid=65534 --clear-groups sh -c \"" + command + "\"";
    ASSERT_EQ(std::system(full.c_str()), 0) << full;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

constexpr const char* kWords = "own words";  // what a file holds before the save

void WriteWords(const fs::path& p) { std::ofstream(p) << kWords << "\n"; }

uid_t OwnerOf(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_uid : uid_t(-1);
}

class SharedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "acting as another user with setpriv needs root";
        fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::create_directories(shared);
        ASSERT_EQ(::chown(shared.c_str(), kOtherUser, kOtherUser), 0);
        fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
        fs::create_directories(mine);
        ui::SetSearchPath(shared.string(), "");
    }
    ~SharedFolder() override { ui::SetSearchPath("", ""); }

    test::ScratchDir scratch;
    const fs::path shared = scratch.path() / "class";  // the user's settings folder
    const fs::path mine = scratch.path() / "mine";     // a folder of the user's own
};

enum class Maker { OtherUser, User };
enum class Target { UsersFile, OthersFile, Nothing, OthersLinkToUsersFile };

TEST_F(SharedFolder, ASaveFollowsOnlyTheUsersOwnLinkToTheUsersOwnFile) {
    struct Case {
        const char* what;
        Maker link;
        Target target;
        const char* refusal;  // nullptr: the save goes through the link
    };
    const Case cases[] = {
        {"another user's link to the user's file", Maker::OtherUser, Target::UsersFile,
         "it is a link that another user made"},
        {"another user's link to their own file", Maker::OtherUser, Target::OthersFile,
         "it is a link that another user made"},
        {"another user's link to nothing", Maker::OtherUser, Target::Nothing, "it is a link that another user made"},
        {"the user's link to another user's file", Maker::User, Target::OthersFile,
         "it is a link to another user's file"},
        {"the user's link through another user's link", Maker::User, Target::OthersLinkToUsersFile,
         "it is a link that another user made"},
        {"the user's link to the user's file", Maker::User, Target::UsersFile, nullptr},
        {"the user's link to a file still to make", Maker::User, Target::Nothing, nullptr},
    };
    const struct {
        const char* file;
        std::function<ui::WriteResult()> save;
    } saves[] = {
        {"color.dat", [] { return WriteColorRecord(ColorRecord{}); }},
        {"config.dat", [] { return WriteOptionRecord(1, OptionRecord{}); }},
        {"progress.txt", [] { return SaveProgress(ProgressBook{}); }},
        {"settings.ini", [] { return SaveKeyedSettings(KeyedSettings{}); }},
    };
    for (const auto& save : saves) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(save.file) + ", " + c.what);
            for (const auto& dir : {shared, mine})
                for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
            const fs::path link = shared / save.file;
            fs::path target;
            switch (c.target) {
            case Target::UsersFile:
                target = mine / "notes";
                WriteWords(target);
                break;
            case Target::OthersFile:
                target = shared / "their-notes";
                AsOtherUser("printf '" + std::string(kWords) + "\\n' > " + Quoted(target));
                break;
            case Target::Nothing: target = (c.link == Maker::User ? mine : shared) / "new"; break;
            case Target::OthersLinkToUsersFile:
                WriteWords(mine / "notes");
                target = shared / "their-link";
                AsOtherUser("ln -s " + Quoted(mine / "notes") + " " + Quoted(target));
                break;
            }
            if (c.link == Maker::OtherUser) AsOtherUser("ln -s " + Quoted(target) + " " + Quoted(link));
            else fs::create_symlink(target, link);
            ASSERT_EQ(OwnerOf(link), c.link == Maker::OtherUser ? kOtherUser : ::geteuid());
            if (c.target == Target::OthersFile) {
                ASSERT_EQ(OwnerOf(target), kOtherUser);
            }
            const fs::path lands = c.target == Target::OthersLinkToUsersFile ? mine / "notes" : target;
            const std::vector<uint8_t> was = test::FileBytes(lands);

            const ui::WriteResult result = save.save();
            EXPECT_TRUE(fs::is_symlink(link));
            EXPECT_EQ(fs::read_symlink(link), target) << "the link still leads where it did";
            if (c.refusal) {
                EXPECT_FALSE(result.ok);
                EXPECT_EQ(result.message, "Could not save " + link.string() + ": " + c.refusal + ".");
                EXPECT_EQ(test::FileBytes(lands), was) << "the file the link leads to is untouched";
                EXPECT_EQ(fs::exists(lands), c.target != Target::Nothing) << "nothing is made where it leads";
            } else {
                EXPECT_TRUE(result.ok) << result.message;
                EXPECT_TRUE(fs::is_regular_file(lands));
                EXPECT_NE(test::FileBytes(lands), was) << "the save lands in the user's file";
            }
            for (const auto& dir : {shared, mine})
                for (const auto& e : fs::directory_iterator(dir))
                    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        }
    }
}

}  // namespace
}  // namespace ardow
