// Saves killed at any moment (kill -9 in the middle of writing): every
// settings file and the progress file is afterwards either as it was before
// the save or as the save made it, never half-written; the next start removes
// the temporary file the killed save left.
#include <filesystem>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "quiz/progress.h"
#include "settings/settings_files.h"
#include "support/option_sets.h"
#include "support/temp_dir.h"
#include "ui/files.h"

namespace ardow {
namespace {

namespace fs = std::filesystem;

constexpr int kKillsEach = 150;

// The progress a run of `count` answers leaves: every third one wrong.
AnsweredItem NthAnswer(int n) { return {{QuizKind::Lunar, '-', 1 + n % 7}, n % 3 != 0, "Feature"}; }

struct KillCase {
    const char* file;
    std::function<void(const test::TempWorkDir&)> prepare;  // the file before the copy starts
    std::function<void()> saveForever;                      // run in the copy that is killed
    std::function<std::string(const std::vector<uint8_t>&)> whyNotWhole;  // "" for a whole file
};

ColorRecord Colors(uint8_t shade) {
    ColorRecord c{};
    auto* bytes = reinterpret_cast<uint8_t*>(&c);
    std::fill(bytes, bytes + sizeof c, shade);
    return c;
}

std::vector<uint8_t> Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    return std::vector<uint8_t>(b, b + n);
}

std::vector<KillCase> Cases() {
    static const OptionRecord setA = test::Option(30, -10, "YAAYYYYY"), setB = test::Option(170, 40, "N1NNNNNN");
    std::vector<KillCase> cases;
    cases.push_back({kConfigFile,
                     [](const test::TempWorkDir& dir) {
                         dir.Write(kConfigFile, test::RecordBytes(std::vector<OptionRecord>(4, setA)));
                     },
                     [] {
                         for (int i = 0;; ++i) (void)WriteOptionRecord(2, i % 2 ? setB : setA);
                     },
                     [](const std::vector<uint8_t>& bytes) -> std::string {
                         if (bytes.size() != 4 * sizeof(OptionRecord)) return "size " + std::to_string(bytes.size());
                         const auto set = std::vector<uint8_t>(bytes.begin() + 12, bytes.begin() + 24);
                         return set == Bytes(&setA, 12) || set == Bytes(&setB, 12) ? "" : "set 2 is neither save";
                     }});
    cases.push_back({kColorFile,
                     [](const test::TempWorkDir& dir) { dir.Remove(kColorFile); },
                     [] {
                         for (int i = 0;; ++i) (void)WriteColorRecord(Colors(i % 2 ? 0x11 : 0x22));
                     },
                     [](const std::vector<uint8_t>& bytes) -> std::string {
                         const ColorRecord a = Colors(0x11), b = Colors(0x22);
                         return bytes == Bytes(&a, sizeof a) || bytes == Bytes(&b, sizeof b) ? "" : "neither save";
                     }});
    cases.push_back({"progress.txt",
                     [](const test::TempWorkDir& dir) { dir.Remove("progress.txt"); },  // a new run each time
                     [] {
                         RunRecorder run;
                         run.Begin();
                         for (int n = 0;; ++n) (void)run.Answer(NthAnswer(n), "2026-12-22");
                     },
                     [](const std::vector<uint8_t>& bytes) -> std::string {
                         const auto book = ProgressBook::FromText(std::string(bytes.begin(), bytes.end()));
                         if (!book) return "not a progress file";
                         // The run as far as some answer went, all of it.
                         int asked = 0, right = 0;
                         for (const auto& [key, item] : book->Items()) asked += item.asked;
                         for (int n = 0; n < asked; ++n) right += NthAnswer(n).right ? 1 : 0;
                         const QuizRecord& q = book->Quiz(QuizKind::Lunar);
                         return q.runs == 1 && q.lastScore == ScorePercent(right, asked - right) ? ""
                                                                                                 : "not a run so far";
                     }});
    return cases;
}

class KillDuringSave : public ::testing::TestWithParam<KillCase> {};

TEST_P(KillDuringSave, LeavesTheFileWholeAndTheTemporaryForTheNextStart) {
    const test::TempWorkDir dir;
    const KillCase& c = GetParam();
    std::mt19937 random(20261222);
    int midSave = 0, broken = 0, saved = 0;
    std::string firstProblem;
    for (int kill = 0; kill < kKillsEach; ++kill) {
        SCOPED_TRACE(kill);
        c.prepare(dir);
        const pid_t copy = fork();
        if (copy == 0) {
            c.saveForever();
            _exit(0);
        }
        ASSERT_GT(copy, 0);
        usleep(useconds_t(std::uniform_int_distribution<int>(200, 6000)(random)));
        ASSERT_EQ(::kill(copy, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(copy, &status, 0), copy);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the copy ended before the kill";

        if (fs::exists(dir.path() / c.file)) {
            ++saved;
            if (const std::string why = c.whyNotWhole(test::FileBytes(dir.path() / c.file)); !why.empty()) {
                if (broken++ == 0) firstProblem = "after kill " + std::to_string(kill) + ": " + why;
            }
        }
        const std::string temp = std::string(c.file) + ".tmp" + std::to_string(copy);
        midSave += dir.Exists(temp) ? 1 : 0;
        ui::RemoveStaleTemporaries(c.file);
        EXPECT_FALSE(dir.Exists(temp)) << "the killed save's temporary stays";
    }
    EXPECT_EQ(broken, 0) << firstProblem;
    EXPECT_GT(saved, 0) << "no save ever finished";
    EXPECT_GT(midSave, 0) << "no kill landed in the middle of a save";
    std::printf("%s: %d kills, %d in the middle of a save\n", c.file, kKillsEach, midSave);
}

INSTANTIATE_TEST_SUITE_P(SettingsAndProgress, KillDuringSave, ::testing::ValuesIn(Cases()),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace ardow
