// Two copies of the program saving progress at the same time, each its own
// runs answer by answer, in a loop: no run and no answer of either is lost.
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "quiz/progress.h"
#include "support/temp_dir.h"

namespace ardow {
namespace {

constexpr int kRunsEach = 400;

// One copy's runs of the Greek quiz, `answers` answers each, every third one
// wrong; its exit status is the count of runs whose answers could not all be saved.
pid_t CopySaving(int answers) {
    const pid_t child = fork();
    if (child != 0) return child;
    int failed = 0;
    RunRecorder run;
    for (int r = 0; r < kRunsEach; ++r) {
        run.Begin();
        for (int a = 0; a < answers; ++a) {
            const int asked = r * answers + a;
            run.Answer({{QuizKind::Greek, '-', asked % 24}, asked % 3 != 0, "letter"}, "2026-12-22");
        }
        // As the program ends a run: what waited too long for the other
        // copy's lock is tried once more, and only then counts as failed.
        failed += run.SaveUnsaved().saved ? 0 : 1;
    }
    _exit(failed > 255 ? 255 : failed);  // no test framework nor Qt teardown in the copy
}

TEST(ProgressCopies, TwoCopiesSavingInALoopLoseNoRunAndNoAnswer) {
    const test::TempWorkDir dir;
    const int answersOf[2] = {1, 2};
    std::vector<pid_t> copies;
    for (int answers : answersOf) copies.push_back(CopySaving(answers));
    for (pid_t copy : copies) {
        int status = 0;
        ASSERT_EQ(waitpid(copy, &status, 0), copy);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed";
    }
    EXPECT_FALSE(dir.Exists("progress.txt.damaged")) << "a copy wrote what the reader refuses";
    const LoadedProgress loaded = LoadProgress();
    ASSERT_TRUE(loaded.message.empty()) << loaded.message;
    EXPECT_EQ(loaded.book.Quiz(QuizKind::Greek).runs, 2 * kRunsEach);
    int asked = 0, missed = 0, wantMissed = 0;
    for (const auto& [key, item] : loaded.book.Items()) {
        asked += item.asked;
        missed += item.missed;
    }
    for (int answers : answersOf)
        for (int n = 0; n < kRunsEach * answers; ++n) wantMissed += n % 3 == 0 ? 1 : 0;
    EXPECT_EQ(asked, kRunsEach * (answersOf[0] + answersOf[1]));
    EXPECT_EQ(missed, wantMissed);
}

}  // namespace
}  // namespace ardow
