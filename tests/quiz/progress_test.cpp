// The progress file: what a run adds to it, its text read back, and every
// damaged form set aside with a message and a fresh book started.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "quiz/progress.h"
#include "support/temp_dir.h"

namespace ardow {
namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

constexpr const char* kHeader = "Ardo Night Tutor progress 1\n";

TEST(ProgressBook, ARunCountsEveryAnswerAndTheStreakSinceTheLastMiss) {
    ProgressBook book;
    const ItemKey orion{QuizKind::Con, '-', 59}, lyra{QuizKind::Con, '-', 50};
    book.RecordRun(QuizKind::Con, {{orion, false, "Orion (Ori)"}, {lyra, true, "Lyra (Lyr)"}, {orion, true, "Orion (Ori)"}},
                   "2026-12-20");
    book.RecordRun(QuizKind::Con, {{orion, true, "Orion (Ori)"}}, "2026-12-21");
    book.RecordRun(QuizKind::Con, {}, "2026-12-22");  // a run without an answer is no run

    EXPECT_EQ(book.Quiz(QuizKind::Con).runs, 2);
    EXPECT_EQ(book.Quiz(QuizKind::Con).lastScore, 100);
    EXPECT_EQ(book.Quiz(QuizKind::Con).bestScore, 100);
    const ItemRecord& o = book.Items().at(orion);
    EXPECT_EQ(o.asked, 3);
    EXPECT_EQ(o.missed, 1);
    EXPECT_EQ(o.streak, 2);
    EXPECT_EQ(o.date, "2026-12-21");
    EXPECT_FALSE(book.InPracticeSet(orion)) << "two right in a row since the miss";
    EXPECT_TRUE(book.PracticeSetEmpty(QuizKind::Con));
    EXPECT_EQ(book.ToText(), std::string(kHeader) +
                                 "quiz con runs 2 last 100 best 100\n"
                                 "item con - 50 asked 1 missed 0 streak 1 last 2026-12-20 right Lyra (Lyr)\n"
                                 "item con - 59 asked 3 missed 1 streak 2 last 2026-12-21 right Orion (Ori)\n");

    // A later miss brings it back, and a worse run keeps the best score.
    book.RecordRun(QuizKind::Con, {{orion, false, "Orion (Ori)"}, {lyra, true, "Lyra (Lyr)"}, {lyra, true, "Lyra (Lyr)"}},
                   "2026-12-22");
    EXPECT_TRUE(book.InPracticeSet(orion));
    EXPECT_EQ(book.Quiz(QuizKind::Con).lastScore, 67);
    EXPECT_EQ(book.Quiz(QuizKind::Con).bestScore, 100);
}

TEST(ProgressBook, TheTextReadsBackAsTheSameBookForEveryQuiz) {
    ProgressBook book;
    book.RecordRun(QuizKind::Mes,
                   {{{QuizKind::Mes, 'N', 42}, false, "M 42"}, {{QuizKind::Mes, 'T', 42}, true, "M 42: diffuse nebula"}},
                   "2026-01-02");
    book.RecordRun(QuizKind::Star, {{{QuizKind::Star, '-', 143}, false, "Zubenelgenubi"}}, "2026-01-03");
    book.RecordRun(QuizKind::Lunar, {{{QuizKind::Lunar, '-', 1}, false, "Mare Crisium\r\nx"}}, "2026-01-04");
    book.RecordRun(QuizKind::Greek, {{{QuizKind::Greek, '-', 0}, true, "alpha"}}, "2026-01-05");
    const std::string text = book.ToText();
    const auto back = ProgressBook::FromText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToText(), text);
    EXPECT_EQ(back->Items().at({QuizKind::Lunar, '-', 1}).answer, "Mare Crisium  x") << "one line per item";
    EXPECT_EQ(back->Quiz(QuizKind::Mes).lastScore, 50);
    EXPECT_TRUE(back->InPracticeSet({QuizKind::Mes, 'N', 42}));
    EXPECT_FALSE(back->InPracticeSet({QuizKind::Mes, 'T', 42}));

    // Line ends of another system and empty lines read as well.
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n\r\n") : std::string(1, c);
    const auto fromCrlf = ProgressBook::FromText(crlf);
    ASSERT_TRUE(fromCrlf);
    EXPECT_EQ(fromCrlf->ToText(), text);

    book.Forget(QuizKind::Mes);
    EXPECT_EQ(book.ToText().find(" mes "), std::string::npos);
    EXPECT_NE(book.ToText().find("item star - 143"), std::string::npos) << "other quizzes are kept";
}

class ProgressFileTest : public ::testing::Test {
protected:
    test::TempWorkDir dir;
};

TEST_F(ProgressFileTest, NoFileIsAFreshBookAndASaveWritesIt) {
    LoadedProgress loaded = LoadProgress();
    EXPECT_TRUE(loaded.message.empty());
    EXPECT_TRUE(loaded.writable);
    EXPECT_TRUE(loaded.book.Items().empty());
    loaded.book.RecordRun(QuizKind::Greek, {{{QuizKind::Greek, '-', 3}, false, "delta"}}, "2026-12-22");
    ASSERT_TRUE(SaveProgress(loaded.book));
    EXPECT_EQ(Text(dir.Read("progress.txt")), loaded.book.ToText());
    EXPECT_EQ(LoadProgress().book.ToText(), loaded.book.ToText());
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), "progress.txt") << "no temporary file is left";
}

TEST_F(ProgressFileTest, ADamagedFileIsSetAsideWithAMessageAndAFreshBookStarted) {
    const std::string good = std::string(kHeader) + "quiz con runs 2 last 50 best 75\n";
    const std::string item = "item con - 59 asked 3 missed 1 streak 2 last 2026-12-21 right Orion (Ori)\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another first line", "Ardo Night Tutor progress\n" + item},
        {"a later version", "Ardo Night Tutor progress 2\n"},
        {"binary garbage", std::string("\x00\xff\x13\x37progress", 12)},
        {"an unknown line", good + "note this\n"},
        {"an unknown quiz", std::string(kHeader) + "quiz moon runs 1 last 5 best 5\n"},
        {"a quiz line cut short", std::string(kHeader) + "quiz con runs 2 last 50\n"},
        {"best below last", std::string(kHeader) + "quiz con runs 2 last 80 best 75\n"},
        {"a score above 100", std::string(kHeader) + "quiz con runs 2 last 50 best 101\n"},
        {"a quiz twice", good + good.substr(std::string(kHeader).size())},
        {"an item cut short", good + "item con - 59 asked 3 missed 1 streak 2\n"},
        {"an item out of range", good + "item con - 88 asked 3 missed 1 streak 2 last 2026-12-21 right Orion\n"},
        {"a Messier item without its question", good + "item mes - 42 asked 1 missed 1 streak 0 last 2026-12-21 wrong M 42\n"},
        {"more missed than asked", good + "item con - 59 asked 1 missed 2 streak 0 last 2026-12-21 wrong Orion\n"},
        {"a streak longer than the right answers", good + "item con - 59 asked 3 missed 2 streak 2 last 2026-12-21 right Orion\n"},
        {"right with no streak", good + "item con - 59 asked 3 missed 1 streak 0 last 2026-12-21 right Orion\n"},
        {"a bad date", good + "item con - 59 asked 3 missed 1 streak 2 last 2026-13-21 right Orion\n"},
        {"a negative count", good + "item con - 59 asked -3 missed 1 streak 2 last 2026-12-21 right Orion\n"},
        {"an item twice", good + item + item},
        {"larger than any book", good + std::string(1 << 20, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.WriteText("progress.txt", c.text);
        LoadedProgress loaded = LoadProgress();
        EXPECT_EQ(loaded.message, "The progress file \"progress.txt\" could not be read.  It has been kept as "
                                  "\"progress.txt.damaged\" and a new one started.");
        EXPECT_TRUE(loaded.writable);
        EXPECT_TRUE(loaded.book.Items().empty());
        EXPECT_EQ(loaded.book.Quiz(QuizKind::Con).runs, 0);
        EXPECT_FALSE(dir.Exists("progress.txt"));
        EXPECT_EQ(Text(dir.Read("progress.txt.damaged")), c.text) << "kept as it was";
        dir.Remove("progress.txt.damaged");
    }
    // Set aside beside an earlier one, which is kept; a directory in its place likewise.
    dir.WriteText("progress.txt.damaged", "older");
    std::filesystem::create_directory(dir.path() / "progress.txt");
    const LoadedProgress loaded = LoadProgress();
    EXPECT_NE(loaded.message.find("\"progress.txt.damaged.1\""), std::string::npos) << loaded.message;
    EXPECT_EQ(Text(dir.Read("progress.txt.damaged")), "older");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "progress.txt.damaged.1"));
    // The sound file beside them reads without a message.
    dir.WriteText("progress.txt", good + item);
    const LoadedProgress sound = LoadProgress();
    EXPECT_TRUE(sound.message.empty());
    EXPECT_EQ(sound.book.ToText(), good + item);
}

}  // namespace
}  // namespace ardow
