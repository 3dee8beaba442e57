// The progress file: what a run adds to it, answer by answer, its text read
// back, the largest counts and the days of the calendar, every damaged or
// impossible form set aside with a message and a fresh book started, and a
// file that cannot be read left alone.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "quiz/progress.h"
#include "quiz/progress_text.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace ardow {
namespace {

// Built from the iterator range, so the length comes from the vector and NUL bytes survive. The
// damaged-file cases compare whole files this way, one of them starting with a zero byte.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

using test::kProgressHeader;
using test::MemoryWords;
// The header brings its own line end, so the expected texts below append the first quiz line
// straight after it.
constexpr const char* kHeader = test::kProgressHeader;

// Orion goes wrong, right, then right again in the next run, which makes asked 3, missed 1, streak
// 2. The streak runs on across runs, because it belongs to the item and not to the run.
TEST(ProgressBook, ARunCountsEveryAnswerAndTheStreakSinceTheLastMiss) {
    ProgressBook book;
    const ItemKey orion{QuizKind::Con, '-', 59}, lyra{QuizKind::Con, '-', 50};
    // Two right of three scores 67, and the one-answer run after it scores 100. The last and best
    // scores checked below are therefore both from the second run.
    book.RecordRun(QuizKind::Con, {{orion, false, "Orion (Ori)"}, {lyra, true, "Lyra (Lyr)"}, {orion, true, "Orion (Ori)"}},
                   "2026-12-20");
    book.RecordRun(QuizKind::Con, {{orion, true, "Orion (Ori)"}}, "2026-12-21");
    book.RecordRun(QuizKind::Con, {}, "2026-12-22");  // a run without an answer is no run

    // The third call had no answers. It must neither raise the run count nor move the scores nor
    // add a run line.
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
    // Days can be added to, so first + 1 below is 2026-12-21, the day of the second run.
    const Day first = *DayFromText("2026-12-20");
    // Items are written in the order of their keys, not of their answers: 50 comes before 59
    // although 59 was asked first. Orion's memory words are worked out by replaying its three
    // answers, since its figures depend on every review so far. Lyra has a single answer, so its
    // figures can be written out.
    EXPECT_EQ(book.ToText(), std::string(kHeader) +
                                 "quiz con runs 2 last 100 best 100 practice 0 review 0\n"
                                 "run con 1 2026-12-20 ordinary right 2 wrong 1\n"
                                 "run con 2 2026-12-21 ordinary right 1 wrong 0\n"
                                 // ts-fsrs FSRS-5 "first repeat", Good: D 5.28243442, S 3.173, 3 days.
                                 "item con - 50 asked 1 missed 0 streak 1 last 2026-12-20 right "
                                 "difficulty 5.282434 stability 3.173 due 2026-12-23 Lyra (Lyr)\n"
                                 "item con - 59 asked 3 missed 1 streak 2 last 2026-12-21 right " +
                                 MemoryWords({{first, false}, {first, true}, {first + 1, true}}) + " Orion (Ori)\n");

    // A later miss brings it back, and a worse run keeps the best score.
    book.RecordRun(QuizKind::Con, {{orion, false, "Orion (Ori)"}, {lyra, true, "Lyra (Lyr)"}, {lyra, true, "Lyra (Lyr)"}},
                   "2026-12-22");
    // One wrong answer is enough to put the item back, whatever streak it had before.
    EXPECT_TRUE(book.InPracticeSet(orion));
    // Two of three is 66.67, which is rounded to 67 and not cut to 66.
    EXPECT_EQ(book.Quiz(QuizKind::Con).lastScore, 67);
    EXPECT_EQ(book.Quiz(QuizKind::Con).bestScore, 100);
}

// The book is compared through its text, so whatever ToText writes is covered at once. The Messier
// run has two items with the same number 42 and different letters, which must stay two records.
TEST(ProgressBook, TheTextReadsBackAsTheSameBookForEveryQuiz) {
    ProgressBook book;
    book.RecordRun(QuizKind::Mes,
                   {{{QuizKind::Mes, 'N', 42}, false, "M 42"}, {{QuizKind::Mes, 'T', 42}, true, "M 42: diffuse nebula"}},
                   "2026-01-02");
    book.RecordRun(QuizKind::Star, {{{QuizKind::Star, '-', 143}, false, "Zubenelgenubi"}}, "2026-01-03");
    // The answer holds a carriage return and a line feed. Each becomes one blank, so the text
    // keeps its length and cannot break the line it is written on.
    book.RecordRun(QuizKind::Lunar, {{{QuizKind::Lunar, '-', 1}, false, "Mare Crisium\r\nx"}}, "2026-01-04");
    book.RecordRun(QuizKind::Greek, {{{QuizKind::Greek, '-', 0}, true, "alpha"}}, "2026-01-05");
    const std::string text = book.ToText();
    const auto back = ProgressBook::FromText(text);
    // A refused text gives no book at all, so the test has to stop here before the result is used.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToText(), text);
    EXPECT_EQ(back->Items().at({QuizKind::Lunar, '-', 1}).answer, "Mare Crisium  x") << "one line per item";
    EXPECT_EQ(back->Quiz(QuizKind::Mes).lastScore, 50);
    EXPECT_TRUE(back->InPracticeSet({QuizKind::Mes, 'N', 42}));
    // Only the letter in the key tells this item from the missed one above. If the letter were
    // lost in writing or reading, the two would share a record and this check would fail.
    EXPECT_FALSE(back->InPracticeSet({QuizKind::Mes, 'T', 42}));

    // Line ends of another system and empty lines read as well.
    std::string crlf;
    // Each line end becomes two CR LF pairs, so an empty line follows every line. The book read
    // from it must still write plain line feeds, which is why it is compared with the first text.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n\r\n") : std::string(1, c);
    const auto fromCrlf = ProgressBook::FromText(crlf);
    ASSERT_TRUE(fromCrlf);
    EXPECT_EQ(fromCrlf->ToText(), text);

    book.Forget(QuizKind::Mes);
    // The quiz word has a blank on both sides in quiz, run and item lines alike, so this one
    // search shows that all three kinds of line are gone.
    EXPECT_EQ(book.ToText().find(" mes "), std::string::npos);
    EXPECT_NE(book.ToText().find("item star - 143"), std::string::npos) << "other quizzes are kept";
}

// Every test gets its own fixture object and with it its own directory, so none sees a progress
// file left by another.
class ProgressFileTest : public ::testing::Test {
protected:
    // LoadProgress and SaveProgress take no path, so the test depends on this directory being the
    // one they work in for as long as it lives.
    test::TempWorkDir dir;
};

// A missing file is the normal first start: no message, an empty book and leave to save. That must
// stay apart from a file that is there but cannot be read, where saving is refused.
TEST_F(ProgressFileTest, NoFileIsAFreshBookAndASaveWritesIt) {
    LoadedProgress loaded = LoadProgress();
    EXPECT_TRUE(loaded.message.empty());
    EXPECT_TRUE(loaded.writable);
    EXPECT_TRUE(loaded.book.Items().empty());
    loaded.book.RecordRun(QuizKind::Greek, {{{QuizKind::Greek, '-', 3}, false, "delta"}}, "2026-12-22");
    ASSERT_TRUE(SaveProgress(loaded.book));
    // Compared byte for byte, so anything added to or changed in the text on its way to the disk
    // would show.
    EXPECT_EQ(Text(dir.Read("progress.txt")), loaded.book.ToText());
    EXPECT_EQ(LoadProgress().book.ToText(), loaded.book.ToText());
    // Only two names may remain: the progress file and its empty lock. Any other entry, such as a
    // half-written copy, fails the name check below.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        if (e.path().filename() == "progress.txt.lock") {
            EXPECT_EQ(std::filesystem::file_size(e.path()), 0u) << "the lock file holds nothing";
            continue;
        }
        EXPECT_EQ(e.path().filename(), "progress.txt") << "no temporary file is left";
    }
}

// Each case is a whole file with one thing wrong in it. One bad line must condemn the whole file,
// because skipping it would silently lose what it recorded.
TEST_F(ProgressFileTest, ADamagedFileIsSetAsideWithAMessageAndAFreshBookStarted) {
    // The first layout's lines, then the present one's.
    const std::string v1 = test::kProgressHeaderV1, v2 = kProgressHeader;
    // A sound beginning for the first-layout cases. What is appended to it is then the only
    // possible cause of a refusal.
    const std::string good = v1 + "quiz con runs 2 last 50 best 75\n";
    const std::string item = "item con - 59 asked 3 missed 1 streak 2 last 2026-12-21 right Orion (Ori)\n";
    const std::string lyra = "item con - 50 asked 1 missed 0 streak 1 last 2026-12-20 right Lyra (Lyr)\n";
    // Two ordinary runs, one practice run and no review make three runs in all, so 3 is the
    // highest serial a run line may carry here.
    const std::string good2 = v2 + "quiz con runs 2 last 50 best 75 practice 1 review 0\n";
    // Takes the highest serial and the quiz's only practice run. Serial 4, or a second practice
    // run beside this one, is therefore one too many.
    const std::string run2 = "run con 3 2026-12-21 practice right 2 wrong 1\n";
    // Puts the given memory words into a line that is sound otherwise, so each case that uses it
    // tests only the difficulty, the stability, the due day or their order.
    const auto memory = [](const std::string& words) {
        return "item con - 59 asked 3 missed 1 streak 2 last 2026-12-21 right " + words + " Orion (Ori)\n";
    };
    const std::string item2 = memory("difficulty 6.5 stability 2.25 due 2026-12-23");
    // The quiz line is given the same number of runs as there are run lines, so the serials always
    // fit. Only the number of records then decides: kKeptRuns of them are read further down, and
    // one more is refused.
    const auto manyRuns = [&](std::size_t count) {
        std::string text = v2 + "quiz con runs " + std::to_string(count) + " last 50 best 75 practice 0 review 0\n";
        for (std::size_t n = 1; n <= count; ++n)
            text += "run con " + std::to_string(n) + " 2026-12-21 ordinary right 1 wrong 1\n";
        return text;
    };
    // The limits are tried from just outside: difficulty 0.999999 and 10.000001, stability 0.009
    // and 36500.5, and a due day 36525 days after the last answer. A case added here must break
    // one rule only, or it may be refused for another reason than its name says.
    const struct {
        const char* what;
        // A std::string and not a C string, because the binary case begins with a zero byte and
        // has to be built with its length, 12.
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another first line", "Ardo Night Tutor progress\n" + item},
        {"a later version", "Ardo Night Tutor progress 3\n"},
        {"binary garbage", std::string("\x00\xff\x13\x37progress", 12)},
        {"an unknown line", good + "note this\n"},
        {"an unknown quiz", v1 + "quiz moon runs 1 last 5 best 5\n"},
        {"a quiz line cut short", v1 + "quiz con runs 2 last 50\n"},
        {"best below last", v1 + "quiz con runs 2 last 80 best 75\n"},
        {"a score above 100", v1 + "quiz con runs 2 last 50 best 101\n"},
        {"a quiz twice", good + good.substr(v1.size())},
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
        // Lines that cannot be true.
        {"a wrong answer without a miss", good + "item con - 59 asked 3 missed 0 streak 0 last 2026-12-21 wrong Orion\n"},
        {"a streak longer than the answers", good + "item con - 59 asked 3 missed 0 streak 4 last 2026-12-21 right Orion\n"},
        {"31 February", good + "item con - 59 asked 3 missed 1 streak 2 last 2026-02-31 right Orion\n"},
        {"31 April", good + "item con - 59 asked 3 missed 1 streak 2 last 2026-04-31 right Orion\n"},
        {"29 February of a common year", good + "item con - 59 asked 3 missed 1 streak 2 last 2026-02-29 right Orion\n"},
        {"29 February 2100", good + "item con - 59 asked 3 missed 1 streak 2 last 2100-02-29 right Orion\n"},
        {"an item of a quiz never played", v1 + item},
        {"an item of another quiz than the one played", good + "item star - 5 asked 1 missed 1 streak 0 last 2026-12-21 wrong Vega\n"},
        {"an item before its quiz's line", v1 + item + good.substr(v1.size())},
        {"a control character in an answer", good + "item con - 59 asked 3 missed 1 streak 2 last 2026-12-21 right Ori\x01on\n"},
        {"a tab in an answer", good + "item con - 59 asked 3 missed 1 streak 2 last 2026-12-21 right Orion\t(Ori)\n"},
        {"a delete in an answer", good + "item con - 59 asked 3 missed 1 streak 2 last 2026-12-21 right Orion\x7f\n"},
        {"a carriage return left in an answer", good + "item con - 59 asked 3 missed 1 streak 2 last 2026-12-21 right Orion\r\r\n"},
        {"a 10 KB answer", good + "item con - 59 asked 3 missed 1 streak 2 last 2026-12-21 right " + std::string(10240, 'x') + "\n"},
        {"an answer a byte too long", good + "item con - 59 asked 3 missed 1 streak 2 last 2026-12-21 right " +
                                          std::string(kLongestAnswer + 1, 'x') + "\n"},
        {"a newline turned into a letter", good + item.substr(0, item.size() - 1) + "J" + lyra},
        {"a newline turned into a star", good + item.substr(0, item.size() - 1) + "*" + lyra},
        {"a newline turned into a vertical tab", good + item.substr(0, item.size() - 1) + "\v" + lyra},
        {"a newline turned into a byte above 127", good + item.substr(0, item.size() - 1) + "\x8a" + lyra},
        {"the last line without its end", good + item.substr(0, item.size() - 1)},
        {"a run line in the first layout", good + "run con 1 2026-12-21 ordinary right 1 wrong 0\n"},
        // The present layout.
        {"a first-layout quiz line", v2 + "quiz con runs 2 last 50 best 75\n"},
        {"a first-layout item line", good2 + item},
        {"a quiz without a run", v2 + "quiz con runs 0 last 0 best 0 practice 0 review 0\n"},
        {"a score without an ordinary run", v2 + "quiz con runs 0 last 0 best 50 practice 1 review 0\n"},
        {"a quiz line with its run kinds swapped", v2 + "quiz con runs 2 last 50 best 75 review 0 practice 1\n"},
        {"a run of a quiz never played", v2 + run2},
        {"a run before its quiz's line", v2 + run2 + good2.substr(v2.size())},
        {"a serial beyond the quiz's runs", good2 + "run con 4 2026-12-21 ordinary right 1 wrong 0\n"},
        {"serials out of order", good2 + "run con 2 2026-12-20 ordinary right 1 wrong 0\n"
                                         "run con 1 2026-12-20 ordinary right 1 wrong 0\n"},
        {"a run twice", good2 + run2 + run2},
        {"a run without an answer", good2 + "run con 3 2026-12-21 ordinary right 0 wrong 0\n"},
        {"an unknown kind of run", good2 + "run con 3 2026-12-21 drill right 2 wrong 1\n"},
        {"more practice runs than the quiz had", good2 + "run con 2 2026-12-21 practice right 1 wrong 0\n" + run2},
        {"more ordinary runs than the quiz had", good2 + "run con 1 2026-12-20 ordinary right 1 wrong 0\n"
                                                         "run con 2 2026-12-20 ordinary right 1 wrong 0\n"
                                                         "run con 3 2026-12-20 ordinary right 1 wrong 0\n"},
        {"a run on a day that does not exist", good2 + "run con 3 2026-02-30 practice right 2 wrong 1\n"},
        {"a run line cut short", good2 + "run con 3 2026-12-21 practice right 2\n"},
        {"a run line with more", good2 + "run con 3 2026-12-21 practice right 2 wrong 1 x\n"},
        {"an item without its memory", good2 + "item con - 59 asked 3 missed 1 streak 2 last 2026-12-21 right due "
                                               "2026-12-23 Orion (Ori)\n"},
        {"a difficulty below 1", good2 + memory("difficulty 0.999999 stability 2.25 due 2026-12-23")},
        {"a difficulty above 10", good2 + memory("difficulty 10.000001 stability 2.25 due 2026-12-23")},
        {"a difficulty that is no number", good2 + memory("difficulty nan stability 2.25 due 2026-12-23")},
        {"an infinite stability", good2 + memory("difficulty 6.5 stability inf due 2026-12-23")},
        {"a stability below the least", good2 + memory("difficulty 6.5 stability 0.009 due 2026-12-23")},
        {"a stability above the longest interval", good2 + memory("difficulty 6.5 stability 36500.5 due 2026-12-23")},
        {"a negative stability", good2 + memory("difficulty 6.5 stability -2.25 due 2026-12-23")},
        {"a stability with an exponent", good2 + memory("difficulty 6.5 stability 2e1 due 2026-12-23")},
        {"a stability with a comma", good2 + memory("difficulty 6.5 stability 2,25 due 2026-12-23")},
        {"a due day before the last answer", good2 + memory("difficulty 6.5 stability 2.25 due 2026-12-20")},
        {"a due day beyond the longest interval", good2 + memory("difficulty 6.5 stability 2.25 due 2126-12-22")},
        {"a due day that does not exist", good2 + memory("difficulty 6.5 stability 2.25 due 2026-12-32")},
        {"the memory's words swapped", good2 + memory("stability 2.25 difficulty 6.5 due 2026-12-23")},
        {"more runs than are kept", manyRuns(kKeptRuns + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.WriteText("progress.txt", c.text);
        LoadedProgress loaded = LoadProgress();
        // The message is the same for every kind of damage, so all cases share this one text. The
        // trace above tells which case failed.
        EXPECT_EQ(loaded.message, "The progress file \"progress.txt\" could not be read.  It has been kept as "
                                  "\"progress.txt.damaged\" and a new one started.");
        EXPECT_TRUE(loaded.writable);
        EXPECT_TRUE(loaded.book.Items().empty());
        // Many of the cases begin with a sound quiz line. Its count of 2 must not reach the fresh
        // book, so nothing read before the bad line may be kept.
        EXPECT_EQ(loaded.book.Quiz(QuizKind::Con).runs, 0);
        // Loading moves the file away and writes no new one. A new file appears only with the next
        // save.
        EXPECT_FALSE(dir.Exists("progress.txt"));
        EXPECT_EQ(Text(dir.Read("progress.txt.damaged")), c.text) << "kept as it was";
        // Frees the name again. If it stayed, the next case would be set aside under a numbered
        // name and the expected message would no longer fit.
        dir.Remove("progress.txt.damaged");
    }
    // Set aside beside an earlier one, which is kept.
    dir.WriteText("progress.txt.damaged", "older");
    // The plain name is taken now, so this file has to go to the next free one. The earlier file
    // must keep its bytes, since it may be the user's only copy.
    dir.WriteText("progress.txt", "newer");
    const LoadedProgress loaded = LoadProgress();
    EXPECT_NE(loaded.message.find("\"progress.txt.damaged.1\""), std::string::npos) << loaded.message;
    EXPECT_EQ(Text(dir.Read("progress.txt.damaged")), "older");
    EXPECT_EQ(Text(dir.Read("progress.txt.damaged.1")), "newer");
    // The sound files beside them, with the lines the refused ones were made
    // from, read without a message: the present layout as it is, the first
    // brought over whole.
    for (const std::string& text : {good2 + run2 + item2, manyRuns(kKeptRuns)}) {
        // Without this check a reader that refused everything would pass all the cases above. The
        // second text holds exactly kKeptRuns records, the most a file may have.
        dir.WriteText("progress.txt", text);
        const LoadedProgress sound = LoadProgress();
        EXPECT_TRUE(sound.message.empty());
        EXPECT_EQ(sound.book.ToText(), text);
    }
    // This one is not compared by its text, because a first-layout book is written back in the
    // present layout. The counts, the best score and an answer are checked instead.
    dir.WriteText("progress.txt", good + lyra + item);
    const LoadedProgress first = LoadProgress();
    EXPECT_TRUE(first.message.empty());
    EXPECT_EQ(first.book.Quiz(QuizKind::Con).runs, 2);
    EXPECT_EQ(first.book.Quiz(QuizKind::Con).bestScore, 75);
    EXPECT_EQ(first.book.Items().size(), 2u);
    EXPECT_EQ(first.book.Items().at({QuizKind::Con, '-', 59}).answer, "Orion (Ori)");
}

// Every answer, however odd its text, is kept on its one line and reads back
// unchanged through a second write and read.
TEST(ProgressBook, AnAnswerStaysOnItsLineAndReadsBackUnchanged) {
    // The single x shifts the two-byte letters by one, so the length limit falls inside a letter.
    // That half letter is dropped as well, which leaves 1 + 149 * 2 = 299 bytes.
    std::string accents, accentsCut = "x";
    for (int i = 0; i < 200; ++i) accents += "\u00e9";  // two bytes each
    for (int i = 0; i < 149; ++i) accentsCut += "\u00e9";
    // In the last case the blanks after "item" and "quiz" become underscores. The reader refuses
    // an answer that seems to contain the start of another line, since that is what a spoilt line
    // end looks like, so the writer must not produce one.
    const struct {
        const char* what;
        std::string given, kept;
    } cases[] = {
        {"a plain answer", "Orion (Ori)", "Orion (Ori)"},
        {"ending in a carriage return", "Orion\r", "Orion "},
        {"a line end inside", "Mare Crisium\r\nx", "Mare Crisium  x"},
        {"a tab and a delete", "tab\there\x7f", "tab here "},
        {"blanks around it", "  Vega  ", "  Vega  "},
        {"empty", "", ""},
        {"the longest kept", std::string(kLongestAnswer, 'x'), std::string(kLongestAnswer, 'x')},
        {"10 KB", std::string(10240, 'y'), std::string(kLongestAnswer, 'y')},
        {"cut between the bytes of a letter", "x" + accents, accentsCut},
        {"the start of a line inside", "Sitem of quiz night", "Sitem_of quiz_night"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ItemKey vega{QuizKind::Star, '-', 7};
        ProgressBook book;
        // The text is already put right when the answer is recorded. The book in memory, checked
        // on the next line, therefore equals the one read back from a file.
        book.RecordRun(QuizKind::Star, {{vega, true, c.given}}, "2026-12-22");
        EXPECT_EQ(book.Items().at(vega).answer, c.kept);
        const std::string first = book.ToText();
        // ts-fsrs FSRS-5 "first repeat", Good: D 5.28243442, S 3.173, 3 days.
        EXPECT_EQ(first, std::string(kHeader) + "quiz star runs 1 last 100 best 100 practice 0 review 0\n" +
                             "run star 1 2026-12-22 ordinary right 1 wrong 0\n" +
                             "item star - 7 asked 1 missed 0 streak 1 last 2026-12-22 right difficulty 5.282434 "
                             "stability 3.173 due 2026-12-25 " + c.kept + "\n");
        const auto once = ProgressBook::FromText(first);
        ASSERT_TRUE(once);
        const std::string second = once->ToText();
        // A second write must change nothing. If cleaning or cutting went further each time,
        // answers would wear away with every save.
        EXPECT_EQ(second, first);
        const auto twice = ProgressBook::FromText(second);
        ASSERT_TRUE(twice);
        // Checks the field as well as the text, so blanks at either end are known to survive
        // reading, as in "  Vega  ", and an empty answer stays empty.
        EXPECT_EQ(twice->Items().at(vega).answer, c.kept);
    }
}

// Counts stop at the largest the reader takes, and what the writer then writes
// is still a book the reader reads: the misses make room for the streak.
TEST(ProgressBook, TheWritersLargestCountsReadBack) {
    // The largest count and the one below it, as text. They are taken from the constant, so the
    // cases still fit if the limit is changed.
    const std::string top = std::to_string(kLargestCount);
    const std::string below = std::to_string(kLargestCount - 1);
    // The rule behind the numbers is that missed plus streak may not exceed asked. Once asked is
    // at its top, a right answer that lengthens the streak must take one from the misses: missed 5
    // becomes 4 while the streak grows by one. A wrong answer sets the streak to 0, so the misses
    // can go on growing, 5 to 7 after two of them.
    const struct {
        const char* what;
        std::string before;
        std::vector<bool> answers;  // right or wrong, in order
        std::string after;
    } cases[] = {
        {"all missed, then right", "asked " + top + " missed " + top + " streak 0 last 2026-12-21 wrong",
         {true}, "asked " + top + " missed " + below + " streak 1 last 2026-12-22 right"},
        {"all right, then right", "asked " + top + " missed 0 streak " + top + " last 2026-12-21 right",
         {true}, "asked " + top + " missed 0 streak " + top + " last 2026-12-22 right"},
        {"all right, then wrong", "asked " + top + " missed 0 streak " + top + " last 2026-12-21 right",
         {false}, "asked " + top + " missed 1 streak 0 last 2026-12-22 wrong"},
        {"one below, right twice", "asked " + below + " missed 0 streak " + below + " last 2026-12-21 right",
         {true, true}, "asked " + top + " missed 0 streak " + top + " last 2026-12-22 right"},
        {"some missed, right", "asked " + top + " missed 5 streak " + std::to_string(kLargestCount - 5) +
                                   " last 2026-12-21 right",
         {true}, "asked " + top + " missed 4 streak " + std::to_string(kLargestCount - 4) + " last 2026-12-22 right"},
        {"some missed, wrong twice", "asked " + top + " missed 5 streak 9 last 2026-12-21 right",
         {false, false}, "asked " + top + " missed 7 streak 0 last 2026-12-22 wrong"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The run count starts one below its top. The first run brings it to the top, and a second
        // must leave it there.
        const std::string quiz = "quiz con runs " + below + " last 50 best 75 practice 0 review 0\n";
        // Kept beside the book and taken through Review with the same answers. The expected memory
        // words are thus worked out for each case and not typed in.
        MemoryState memory{5, 10, *DayFromText("2026-12-21"), *DayFromText("2026-12-31")};
        auto book = ProgressBook::FromText(std::string(kHeader) + quiz + "item con - 59 " + c.before + " " +
                                           test::MemoryText(memory) + " Orion\n");
        ASSERT_TRUE(book);
        for (bool right : c.answers) {
            // Each answer is a run of its own, so a case with two answers also tries a second run
            // at the largest run count.
            book->RecordRun(QuizKind::Con, {{{QuizKind::Con, '-', 59}, right, "Orion"}}, "2026-12-22");
            memory = Review(memory, GradeOf(right), *DayFromText("2026-12-22"));
        }
        const std::string text = book->ToText();
        const std::string runs = top;  // one below, and one or two runs more
        // A run of one answer scores either 100 or 0, and the best score can only rise from the 75
        // the book began with. A wrong last answer thus gives last 0 best 75.
        const int last = c.answers.back() ? 100 : 0;
        // At the largest count the serial stays, so the last run's record takes the place of the one before.
        EXPECT_EQ(text, std::string(kHeader) + "quiz con runs " + runs + " last " + std::to_string(last) + " best " +
                            std::to_string(std::max(75, last)) + " practice 0 review 0\n" + "run con " + top +
                            " 2026-12-22 ordinary right " + (c.answers.back() ? "1 wrong 0" : "0 wrong 1") +
                            "\nitem con - 59 " + c.after + " " + test::MemoryText(memory) + " Orion\n");
        // The real point of the test: a count that went one too far, or misses that left no room
        // for the streak, would make the next load set the user's file aside.
        const auto back = ProgressBook::FromText(text);
        ASSERT_TRUE(back) << "the reader refuses what the writer wrote";
        EXPECT_EQ(back->ToText(), text);
    }
}

// Run records stay in the order of their serials, the newest kKeptRuns of
// them: a run saved again after newer ones (another copy's, while this one
// waited for the file) keeps its place, or goes with the oldest.
TEST(ProgressBook, RunRecordsKeepTheirOrderAndTheNewestAreKept) {
    ProgressBook book;
    // Ten more than are kept, so serials 1 to 10 are let go and 11 is the oldest left.
    const int count = int(kKeptRuns) + 10;
    // The quiz must claim as many runs as the highest serial. Otherwise the reader would refuse
    // the text at the end of the test.
    book.SetQuiz(QuizKind::Lunar, {count, 50, 50, 0, 0});
    for (int n = 1; n <= count; ++n) book.PutRun(QuizKind::Lunar, {n, "2026-12-22", RunKind::Ordinary, 1, 1});
    // Reads the book anew at each call, so every check sees the records as they stand after the
    // latest PutRun.
    const auto serials = [&] {
        std::vector<int> s;
        for (const RunRecord& r : book.Runs(QuizKind::Lunar)) s.push_back(r.serial);
        return s;
    };
    ASSERT_EQ(book.Runs(QuizKind::Lunar).size(), kKeptRuns);
    EXPECT_EQ(serials().front(), 11);
    EXPECT_EQ(serials().back(), count);
    // Serial 5 went with the first ten. Taking it back would push out a newer record or put it out
    // of order, so the call must change nothing.
    book.PutRun(QuizKind::Lunar, {5, "2026-12-22", RunKind::Ordinary, 2, 1});  // older than any kept
    EXPECT_EQ(serials().front(), 11) << "let go with the oldest";
    book.PutRun(QuizKind::Lunar, {100, "2026-12-22", RunKind::Ordinary, 3, 0});  // saved again in its place
    // With 11 as the oldest, serial 100 stands at index 89. The counts 3 and 0 in place of 1 and 1
    // show that the record was replaced and not added a second time.
    EXPECT_EQ(book.Runs(QuizKind::Lunar)[100 - 11], (RunRecord{100, "2026-12-22", RunKind::Ordinary, 3, 0}));
    std::vector<int> kept = serials();
    // The reader refuses serials that are out of order or repeated, so both are checked here
    // before the text goes back to it.
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
    EXPECT_EQ(std::unique(kept.begin(), kept.end()), kept.end());
    const auto back = ProgressBook::FromText(book.ToText());
    ASSERT_TRUE(back) << "the reader takes what the writer wrote";
    EXPECT_EQ(back->Runs(QuizKind::Lunar), book.Runs(QuizKind::Lunar));
}

// The days of the calendar: every day of every month, 29 February in leap
// years only (2000 is one, 2100 is not), nothing outside a month.
TEST(ProgressDates, EveryDayOfEveryMonthReadsAndNoOther) {
    // Lengths in a common year. The day for a leap year is added in the loop below, to February
    // only.
    const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 and 2100 are both full centuries, and only 2000 divides by 400. A rule of every fourth
    // year alone would pass 2024 and fail 2100.
    const std::pair<int, bool> years[] = {{2024, true}, {2026, false}, {2000, true}, {2100, false}, {1999, false}};
    // Tries one date in the four places a file can hold it: the last answer in each layout, the
    // run line and the due day. They must agree, so a stricter or laxer check in one of them shows
    // up.
    const auto reads = [](const std::string& date) {
        const bool first = ProgressBook::FromText(std::string(test::kProgressHeaderV1) +
                                                  "quiz greek runs 1 last 0 best 0\n" + "item greek - 3 asked 1 missed 1 "
                                                  "streak 0 last " + date + " wrong delta\n")
                               .has_value();
        const std::string quiz = std::string(kHeader) + "quiz greek runs 1 last 0 best 0 practice 0 review 0\n";
        // Stops just before the due day, so the date under test can be appended. The day of the
        // last answer stays at 2026-01-01.
        const std::string item = "item greek - 3 asked 1 missed 1 streak 0 last 2026-01-01 wrong difficulty 7 stability 1 due ";
        const bool run = ProgressBook::FromText(quiz + "run greek 1 " + date + " ordinary right 0 wrong 1\n").has_value();
        // The same date serves as last and as due day. An early date is then not refused merely
        // because it lies before the last answer.
        const bool last = ProgressBook::FromText(quiz + "item greek - 3 asked 1 missed 1 streak 0 last " + date +
                                                 " wrong difficulty 7 stability 1 due " + date + " delta\n")
                              .has_value();
        // A date may exist and still be refused here: 1999-05-10 is a good day but lies before the
        // last answer. Dates of fixed width sort as text in the order of the calendar, so the
        // check below can compare them as strings.
        const bool due = ProgressBook::FromText(quiz + item + date + " delta\n").has_value();
        EXPECT_EQ(run, first) << date;
        EXPECT_EQ(last, first) << date;
        // Due on the day of the last answer at the earliest.
        EXPECT_EQ(due, first && date >= "2026-01-01") << date;
        return first;
    };
    for (const auto& [year, leap] : years)
        for (int month = 1; month <= 12; ++month)
            for (int day = 0; day <= 32; ++day) {
                // Days 0 and 32 are tried in every month too, so both ends of each month are
                // crossed. The buffer has room well beyond the ten characters and the zero at the
                // end.
                char date[32];
                // The zero padding matters, because the reader wants two digits for month and day
                // and refuses 2026-1-10.
                std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
                const int length = days[month - 1] + (month == 2 && leap ? 1 : 0);
                EXPECT_EQ(reads(date), day >= 1 && day <= length) << date;
            }
    // Forms the loop cannot produce: month 0 and 13, a missing digit, other separators, ten
    // characters without separators, and the year 0.
    for (const char* date : {"2026-00-10", "2026-13-01", "2026-1-10", "2026/01/10", "20260110xx", "0000-01-01"})
        EXPECT_FALSE(reads(date)) << date;
}

// The time zone for one scope, in the POSIX form that needs no zone files.
class ScopedTimeZone {
public:
    // The old value is copied before setenv, which may overwrite the text getenv points to. tzset
    // makes the C library take up the new zone. The environment belongs to the whole process, so
    // no other thread should be reading it meanwhile.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Puts the old zone back even when a check leaves the scope early. A variable that was not set
    // is removed and not set to an empty text, since the C library treats the two differently.
    ~ScopedTimeZone() {
        if (previous_) ::setenv("TZ", previous_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all, which is not the same as being set to an empty text.
    std::optional<std::string> previous_;
};

// The time counts from midnight in Greenwich, whatever zone is set. It may be 24 hours or more and
// then runs into the following day.
std::time_t Moment(std::chrono::year_month_day day, std::chrono::seconds time) {
    return std::chrono::system_clock::to_time_t(std::chrono::sys_days(day) + time);
}

// An answer is dated by the user's own day: every day of a month, 29 February,
// the turn of a year, each at the first and the last second of the day and
// where the zone puts the day of Greenwich into another.
TEST(ProgressDates, AnAnswerIsDatedByTheLocalDay) {
    using namespace std::chrono;
    {
        // Here the local day is the day in Greenwich, so the loop's own date is the expected text.
        const ScopedTimeZone utc("UTC0");
        // Year, month and number of days. The months take in 29 February and both sides of a new
        // year.
        const std::tuple<int, int, int> months[] = {{2024, 2, 29}, {2026, 2, 28}, {2026, 12, 31}, {2027, 1, 31}};
        for (const auto& [y, m, count] : months)
            for (int d = 1; d <= count; ++d) {
                char text[32];
                std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
                const year_month_day civil{year(y), month(unsigned(m)), day(unsigned(d))};
                EXPECT_EQ(DateText(Moment(civil, 0s)), text);
                // 24h - 1s is 23:59:59, the last second that still belongs to the day. The next
                // second is tried after the loop at three ends of a month.
                EXPECT_EQ(DateText(Moment(civil, 24h - 1s)), text);
            }
        EXPECT_EQ(DateText(Moment(2026y / 2 / 28, 24h)), "2026-03-01");
        EXPECT_EQ(DateText(Moment(2024y / 2 / 28, 24h)), "2024-02-29");
        EXPECT_EQ(DateText(Moment(2026y / 12 / 31, 24h)), "2027-01-01");
    }
    {
        // The sign in a POSIX zone is what is added to local time to reach Greenwich, so -14 means
        // fourteen hours ahead. Ten o'clock in Greenwich is then exactly midnight there, and one
        // second earlier is still the old year.
        const ScopedTimeZone kiribati("LINT-14");  // UTC+14: the new year comes first there
        EXPECT_EQ(DateText(Moment(2026y / 12 / 31, 10h)), "2027-01-01");
        EXPECT_EQ(DateText(Moment(2026y / 12 / 31, 9h + 59min + 59s)), "2026-12-31");
    }
    {
        // Ten hours behind, so 9:00 in Greenwich on 1 January is 23:00 on 31 December. In the same
        // way 5:00 on 1 March 2024 is 19:00 on 29 February.
        const ScopedTimeZone hawaii("HST10");  // UTC-10
        EXPECT_EQ(DateText(Moment(2027y / 1 / 1, 9h)), "2026-12-31");
        EXPECT_EQ(DateText(Moment(2024y / 3 / 1, 5h)), "2024-02-29");
    }
}

// A run over the turn of the year: each item keeps the day of its own last answer.
TEST_F(ProgressFileTest, ARunOverTheTurnOfAYearDatesEachAnswer) {
    // The recorder saves after every answer, so three answers mean three loads and saves of the
    // same file, which must end up as one run.
    RunRecorder run;
    run.Begin();
    const ItemKey alpha{QuizKind::Greek, '-', 0}, beta{QuizKind::Greek, '-', 1};
    ASSERT_TRUE(run.Answer({alpha, true, "alpha"}, "2026-12-31").saved);
    ASSERT_TRUE(run.Answer({beta, false, "beta"}, "2026-12-31").saved);
    // The first item comes up again within the run, now after midnight. Its record moves on to the
    // new day while the other item and the run keep the old one.
    ASSERT_TRUE(run.Answer({alpha, true, "alpha"}, "2027-01-01").saved);
    const Day eve = *DayFromText("2026-12-31");
    // The run is of the day it began; ts-fsrs FSRS-5 "first repeat", Again: D 7.1949, S 0.40255, 1 day.
    EXPECT_EQ(Text(dir.Read("progress.txt")),
              std::string(kHeader) + "quiz greek runs 1 last 67 best 67 practice 0 review 0\n" +
                  "run greek 1 2026-12-31 ordinary right 2 wrong 1\n" +
                  "item greek - 0 asked 2 missed 0 streak 2 last 2027-01-01 right " +
                  MemoryWords({{eve, true}, {eve + 1, true}}) + " alpha\n" +
                  "item greek - 1 asked 1 missed 1 streak 0 last 2026-12-31 wrong difficulty 7.1949 stability 0.40255 "
                  "due 2027-01-01 beta\n");
    EXPECT_TRUE(LoadProgress().message.empty());
}

// After every answer the file holds the run so far: a run cut off at any point
// counts as far as it went, with its score so far; a later run keeps the best.
TEST_F(ProgressFileTest, TheFileHoldsTheRunSoFarAfterEveryAnswer) {
    // In the first run the score goes 1/1, 1/2, 1/3, 2/4, 3/5, that is 100, 50, 33, 50, 60. The
    // best score follows it down, because a run's earlier score is not a finished result. From the
    // second run on, the 60 of the first stands until it is beaten.
    const struct {
        int run;
        bool right;
        const char* quizLine;
    } steps[] = {
        {1, true, "runs 1 last 100 best 100"}, {1, false, "runs 1 last 50 best 50"},
        {1, false, "runs 1 last 33 best 33"},  {1, true, "runs 1 last 50 best 50"},
        {1, true, "runs 1 last 60 best 60"},   {2, false, "runs 2 last 0 best 60"},
        {2, true, "runs 2 last 50 best 60"},   {3, true, "runs 3 last 100 best 100"},
    };
    RunRecorder run;
    // right and wrong belong to the current run and start again with each one. asked counts over
    // all the runs.
    int started = 0, asked = 0, right = 0, wrong = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(asked);
        if (step.run != started) {
            run.Begin();
            started = step.run;
            right = wrong = 0;
        }
        ++(step.right ? right : wrong);
        // The numbers go round 1, 2, 3, so items return within a run and in later ones. Their
        // counts then have to grow and not start afresh.
        const ProgressUpdate update = run.Answer({{QuizKind::Lunar, '-', 1 + asked % 3}, step.right, "F"}, "2026-12-22");
        ++asked;
        ASSERT_TRUE(update.saved) << update.saved.message;
        EXPECT_TRUE(run.AllSaved());
        const LoadedProgress loaded = LoadProgress();
        ASSERT_TRUE(loaded.message.empty()) << loaded.message;
        // "quiz lunar " has 11 characters, and the length of the expected piece is added to it.
        // The practice and review counts at the end of the line are left out of the comparison.
        EXPECT_EQ(loaded.book.ToText().substr(std::string(kHeader).size()).substr(0, 11 + std::strlen(step.quizLine)),
                  std::string("quiz lunar ") + step.quizLine);
        // The run so far is saved again with each answer. If its earlier answers were counted
        // again each time, this sum would run ahead of the answers given.
        int answers = 0;
        for (const auto& [key, item] : loaded.book.Items()) answers += item.asked;
        EXPECT_EQ(answers, asked);
        // One record per run, the run so far in the newest.
        const auto& runs = loaded.book.Runs(QuizKind::Lunar);
        // Five answers in the first run must leave one record and not five. Each save replaces the
        // record of the run in progress.
        ASSERT_EQ(runs.size(), std::size_t(step.run));
        EXPECT_EQ(runs.back(), (RunRecord{step.run, "2026-12-22", RunKind::Ordinary, right, wrong}));
        EXPECT_EQ(update.book.ToText(), loaded.book.ToText()) << "the update gives the book it saved";
    }
}

// What another copy of the program saved between two answers of a run stays:
// its runs, its items, its best score when it beat this run's; a quiz
// forgotten meanwhile counts this run anew.
TEST_F(ProgressFileTest, AnswersMergeWithWhatAnotherCopySavedMeanwhile) {
    const ItemKey one{QuizKind::Greek, '-', 1}, two{QuizKind::Greek, '-', 2}, nine{QuizKind::Greek, '-', 9};
    // Plays the other copy: a load, change and save of its own, placed between two answers of the
    // recorder. The recorder only learns of it by reading the file again at its next answer.
    const auto otherCopysRun = [&](bool right) {
        ASSERT_TRUE(UpdateProgress([&](ProgressBook& b) { b.RecordRun(QuizKind::Greek, {{nine, right, "iota"}}, "2026-12-22"); })
                        .saved);
    };
    // Loads from the disk at every call, so the checks see what was saved and not what the
    // recorder remembers.
    const auto quiz = [] { return LoadProgress().book.Quiz(QuizKind::Greek); };
    RunRecorder run;

    run.Begin();
    ASSERT_TRUE(run.Answer({one, true, "beta"}, "2026-12-22").saved);
    otherCopysRun(false);  // 0 %, below this run's 100 %
    ASSERT_TRUE(run.Answer({two, false, "gamma"}, "2026-12-22").saved);
    // This run is at 1 of 2, and the other's scored 0. The last score is this run's although the
    // other began later, because this run was saved last.
    EXPECT_EQ(quiz().runs, 2);
    EXPECT_EQ(quiz().lastScore, 50);
    EXPECT_EQ(quiz().bestScore, 50) << "this run's 100 % was only its score so far";
    EXPECT_EQ(LoadProgress().book.Items().at(nine).asked, 1);
    // The run keeps serial 1, which it got with its first answer, although serial 2 was taken
    // before its second. Its record grows in place to one right and one wrong.
    EXPECT_EQ(LoadProgress().book.Runs(QuizKind::Greek),
              (std::vector<RunRecord>{{1, "2026-12-22", RunKind::Ordinary, 1, 1}, {2, "2026-12-22", RunKind::Ordinary, 0, 1}}))
        << "each run keeps its own record";

    run.Begin();
    ASSERT_TRUE(run.Answer({one, false, "beta"}, "2026-12-22").saved);
    otherCopysRun(true);  // 100 %, above this run's
    ASSERT_TRUE(run.Answer({two, false, "gamma"}, "2026-12-22").saved);
    // Two runs before, this one and the other copy's. The best score of 100 is from the other
    // copy's finished run, so this run's 0 must not take it away.
    EXPECT_EQ(quiz().runs, 4);
    EXPECT_EQ(quiz().lastScore, 0);
    EXPECT_EQ(quiz().bestScore, 100);

    run.Begin();
    ASSERT_TRUE(run.Answer({one, true, "beta"}, "2026-12-22").saved);
    // Removes everything of the quiz, including the first answer of the run still going on.
    ASSERT_TRUE(UpdateProgress([](ProgressBook& b) { b.Forget(QuizKind::Greek); }).saved);
    ASSERT_TRUE(run.Answer({two, false, "gamma"}, "2026-12-22").saved);
    // The run comes back whole, as serial 1 with both its answers and a score of 50. Beta's item
    // stays forgotten, since only the new answer is still to be added to the items. The fresh quiz
    // also starts without the old best score of 100.
    EXPECT_EQ(Text(dir.Read("progress.txt")),
              std::string(kHeader) + "quiz greek runs 1 last 50 best 50 practice 0 review 0\n" +
                  "run greek 1 2026-12-22 ordinary right 1 wrong 1\n" +
                  "item greek - 2 asked 1 missed 1 streak 0 last 2026-12-22 wrong difficulty 7.1949 stability 0.40255 "
                  "due 2026-12-23 gamma\n");

    // A practice run leaves the scores as the other copy's ordinary run left them.
    run.Begin(RunKind::Practice);
    ASSERT_TRUE(run.Answer({two, true, "gamma"}, "2026-12-22").saved);
    otherCopysRun(false);
    ASSERT_TRUE(run.Answer({two, true, "gamma"}, "2026-12-22").saved);
    // runs counts the ordinary runs only, so it rises by the other copy's one. Serials are shared
    // by all kinds of run, which is why the practice run takes 2 and the ordinary one after it 3.
    EXPECT_EQ(quiz().runs, 2);
    EXPECT_EQ(quiz().practiceRuns, 1);
    EXPECT_EQ(quiz().lastScore, 0);
    EXPECT_EQ(quiz().bestScore, 50);
    EXPECT_EQ(LoadProgress().book.Runs(QuizKind::Greek),
              (std::vector<RunRecord>{{1, "2026-12-22", RunKind::Ordinary, 1, 1},
                                      {2, "2026-12-22", RunKind::Practice, 2, 0},
                                      {3, "2026-12-22", RunKind::Ordinary, 0, 1}}));
}

// A save that fails loses nothing: the answers wait and go with the next save.
TEST_F(ProgressFileTest, AnswersThatCouldNotBeSavedGoWithTheNextSave) {
    RunRecorder run;
    run.Begin();
    // With no answers waiting this must count as saved, or a caller would report a failure where
    // nothing was lost.
    EXPECT_TRUE(run.SaveUnsaved().saved) << "nothing to save";
    {
        // Writes fail until the end of this block. The answer after it is the first that can reach
        // the disk.
        const test::WritesRefused full;
        // 4 is right and 5 is wrong. The two can be told apart later, both in the items and in the
        // score.
        for (int n : {4, 5}) {
            const ProgressUpdate update = run.Answer({{QuizKind::Lunar, '-', n}, n == 4, "F"}, "2026-12-22");
            EXPECT_FALSE(update.saved);
            EXPECT_EQ(update.saved.message, "Could not save progress.txt: File too large.");
            EXPECT_FALSE(run.AllSaved());
        }
        // Not even an empty or half-written file may be left, since the next load would take it
        // for a damaged one.
        EXPECT_FALSE(dir.Exists("progress.txt"));
    }
    // One good save has to carry all three answers. The run then counts two right of three, 67,
    // and each waiting item appears once with its own result.
    ASSERT_TRUE(run.Answer({{QuizKind::Lunar, '-', 6}, true, "F"}, "2026-12-22").saved);
    EXPECT_TRUE(run.AllSaved());
    // ts-fsrs FSRS-5 "first repeat": Good D 5.28243442, S 3.173, 3 days; Again D 7.1949, S 0.40255, 1 day.
    const std::string good = " difficulty 5.282434 stability 3.173 due 2026-12-25 F\n";
    const std::string again = " difficulty 7.1949 stability 0.40255 due 2026-12-23 F\n";
    EXPECT_EQ(Text(dir.Read("progress.txt")), std::string(kHeader) +
                                                  "quiz lunar runs 1 last 67 best 67 practice 0 review 0\n" +
                                                  "run lunar 1 2026-12-22 ordinary right 2 wrong 1\n" +
                                                  "item lunar - 4 asked 1 missed 0 streak 1 last 2026-12-22 right" + good +
                                                  "item lunar - 5 asked 1 missed 1 streak 0 last 2026-12-22 wrong" + again +
                                                  "item lunar - 6 asked 1 missed 0 streak 1 last 2026-12-22 right" + good);
}

// Files a disk or an editor could have changed, one byte flipped, lost or
// added anywhere, or a line end turned into another byte, through the real
// load and save of an answer: each is either read whole (none of its items
// lost) or set aside as it was, and the file saved afterwards always reads
// without a message.
TEST_F(ProgressFileTest, MutatedFilesAreReadWholeOrSetAside) {
    // Four items, and no greek quiz. The answer given in the loop then adds exactly one item to
    // whatever was read.
    const std::string first = std::string(test::kProgressHeaderV1) +
                              "quiz con runs 3 last 67 best 100\n"
                              "quiz mes runs 1 last 50 best 50\n"
                              "item con - 50 asked 1 missed 0 streak 1 last 2026-12-20 right Lyra (Lyr)\n"
                              "item con - 59 asked 3 missed 1 streak 2 last 2026-12-21 right Orion (Ori)\n"
                              "item mes N 42 asked 1 missed 1 streak 0 last 2024-02-29 wrong M 42\n"
                              "item mes T 42 asked 1 missed 0 streak 1 last 2026-01-01 right M 42: diffuse nebula\n";
    // The same four items in the present layout. The serials are the highest the quiz lines allow:
    // 3 + 1 + 2 = 6 for con and 1 + 0 + 1 = 2 for mes.
    const std::string present =
        std::string(kHeader) +
        "quiz con runs 3 last 67 best 100 practice 1 review 2\n"
        "quiz mes runs 1 last 50 best 50 practice 0 review 1\n"
        "run con 5 2026-12-20 ordinary right 2 wrong 1\n"
        "run con 6 2026-12-21 review right 1 wrong 0\n"
        "run mes 2 2026-12-21 review right 1 wrong 1\n"
        "item con - 50 asked 1 missed 0 streak 1 last 2026-12-20 right difficulty 5.282434 stability 3.173 due 2026-12-23 Lyra (Lyr)\n"
        "item con - 59 asked 3 missed 1 streak 2 last 2026-12-21 right difficulty 7.18 stability 2.3 due 2026-12-23 Orion (Ori)\n"
        "item mes N 42 asked 1 missed 1 streak 0 last 2024-02-29 wrong difficulty 7.1949 stability 0.40255 due 2024-03-01 M 42\n"
        "item mes T 42 asked 1 missed 0 streak 1 last 2026-01-01 right difficulty 5.282434 stability 3.173 due 2026-01-04 M 42: diffuse nebula\n";
    // The seed is fixed and the standard defines the numbers of this generator, so a failing text
    // comes up again in the next run of the test.
    std::mt19937 random(27);
    int read = 0, setAside = 0;
    for (int n = 0; n < 1800; ++n) {
        // The parity of n picks the layout and n / 2 the kind of change, so every eight rounds try
        // all four changes on both. 1800 rounds make 225 of each pair.
        const std::string& sound = n % 2 ? present : first;
        std::string text = sound;
        const std::size_t at = random() % text.size();
        switch (n / 2 % 4) {
        // Turns over a single bit, so the new byte always differs from the old one.
        case 0: text[at] = char(text[at] ^ (1 << (random() % 8))); break;
        case 1: text.erase(at, 1); break;
        case 2: text.insert(at, 1, char(random() % 256)); break;
        default: {  // a line end turned into another byte
            // Takes the next line end at or after the chosen place. If the random byte happens to
            // be a line feed itself, a J takes its place, so that the text really changes.
            const std::size_t end = text.find('\n', at);
            const char other = char(random() % 256);
            text[end == std::string::npos ? text.size() - 1 : end] = other == '\n' ? 'J' : other;
            break;
        }
        }
        // Puts the whole changed text into the failure report, which is the quickest way to see
        // which byte was hit.
        SCOPED_TRACE(text);
        dir.WriteText("progress.txt", text);
        RunRecorder run;
        run.Begin();
        const ProgressUpdate update = run.Answer({{QuizKind::Greek, '-', 5}, true, "zeta"}, "2026-12-22");
        ASSERT_TRUE(update.saved) << update.saved.message;
        // An empty notice means the file was accepted. A changed digit or letter may still give a
        // book that could be true, so only the number of items is checked here and not their
        // contents.
        if (update.notice.empty()) {
            ++read;
            // One byte changed leaves no line of the sound file out: a line it spoilt is refused.
            EXPECT_EQ(update.book.Items().size(), 4u + 1u) << "an item vanished";
        } else {
            ++setAside;
            // The file set aside must hold the changed text and not the book after the answer. The
            // copy is then removed so that the next round finds the plain name free.
            EXPECT_EQ(Text(dir.Read("progress.txt.damaged")), text);
            dir.Remove("progress.txt.damaged");
        }
        // Holds for both outcomes: after the save the file must read without a message and give
        // the book the update returned.
        const LoadedProgress again = LoadProgress();
        EXPECT_EQ(again.message, "");
        EXPECT_EQ(again.book.ToText(), update.book.ToText());
    }
    // Both outcomes have to occur. If every text were accepted, or every one refused, the loop
    // would have tried only half of the rule.
    EXPECT_GT(read, 0);
    EXPECT_GT(setAside, 0);
}

// A file that is there but cannot be read is no damaged file: it stays where
// and as it is, the user is told it cannot be read, and nothing is saved over
// it, whatever it holds. Once it can be read it is judged as any other.
TEST_F(ProgressFileTest, AFileThatCannotBeReadIsLeftAloneAndNeverSavedOver) {
    // Exactly what the writer would write for this book, so it can be compared as text once the
    // file is readable again.
    const std::string sound = std::string(kHeader) + "quiz con runs 2 last 50 best 75 practice 0 review 0\n";
    // Only the two Unreadable cases can be made readable later, so damaged has a meaning for them
    // alone. The other three can never be read as a progress file.
    const struct {
        const char* what;
        std::string text;
        test::FileFault fault;
        const char* reason;
        bool damaged;  // once readable
    } cases[] = {
        {"a sound file nobody may read", sound, test::FileFault::Unreadable, "Permission denied", false},
        {"a damaged file nobody may read", "garbage\n", test::FileFault::Unreadable, "Permission denied", true},
        {"a directory", "", test::FileFault::Directory, "Is a directory", false},
        {"a named pipe", "", test::FileFault::Fifo, "Not a regular file", false},
        {"a link to a device", "", test::FileFault::DevZero, "Not a regular file", false},
    };
    // The loads and saves below run as an ordinary user. If the directory refused that user, a
    // save would fail for that reason and prove nothing about the file.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);  // the user may write here
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.WriteText("progress.txt", c.text);
        test::MakeFileFault(dir.path(), "progress.txt", c.fault);
        // symlink_status looks at the link itself and not at what it points to. A link replaced by
        // a plain file would be noticed in the check after the block.
        const auto type = std::filesystem::symlink_status(dir.path() / "progress.txt").type();
        {
            // Permission bits do not stop root, so a test run by root gives up its rights for this
            // block only. The cleaning up after the block has them back.
            const test::UnprivilegedUser user;
            if (!user.ModesBind()) GTEST_SKIP() << "root without the right to drop privileges ignores modes";
            const std::string message = std::string("The progress file \"progress.txt\" cannot be read (") + c.reason +
                                        ").  It is left as it is, and progress is not kept until it can be read.";
            const LoadedProgress loaded = LoadProgress();
            EXPECT_EQ(loaded.message, message);
            EXPECT_FALSE(loaded.writable);
            // The change must not even be tried. The file is refused at loading, before the
            // caller's function gets a book to work on.
            bool changed = false;
            const ProgressUpdate update = UpdateProgress([&](ProgressBook&) { changed = true; });
            EXPECT_FALSE(update.saved);
            EXPECT_EQ(update.saved.message, message);
            EXPECT_FALSE(changed);
            // The recorder has to obey the same refusal, or the first answer of a run would
            // replace the file with a nearly empty book.
            RunRecorder run;
            run.Begin();
            EXPECT_FALSE(run.Answer({{QuizKind::Con, '-', 3}, true, "Ant"}, "2026-12-22").saved);
        }
        EXPECT_EQ(std::filesystem::symlink_status(dir.path() / "progress.txt").type(), type);
        EXPECT_FALSE(dir.Exists("progress.txt.damaged")) << "not set aside";
        // A directory, a pipe or a link to a device will not become a readable file by changing
        // its mode, so these cases end here. remove_all also takes a directory, and of a link it
        // removes only the link.
        if (c.fault != test::FileFault::Unreadable) {
            std::filesystem::remove_all(dir.path() / "progress.txt");
            continue;
        }
        EXPECT_EQ(Text(dir.Read("progress.txt")), c.text) << "saved over";
        // From here on the file is judged by its contents alone: the sound one loads without a
        // message, and the other is set aside like any damaged file.
        std::filesystem::permissions(dir.path() / "progress.txt", std::filesystem::perms(0644));
        const LoadedProgress readable = LoadProgress();
        EXPECT_EQ(readable.message.empty(), !c.damaged) << readable.message;
        EXPECT_EQ(dir.Exists("progress.txt.damaged"), c.damaged);
        if (!c.damaged) {
            EXPECT_EQ(readable.book.ToText(), c.text);
        }
        // After a damaged case the first name is already gone, and after a sound one the second
        // never existed. Remove therefore has to accept a missing file.
        dir.Remove("progress.txt");
        dir.Remove("progress.txt.damaged");
    }
}

}  // namespace
}  // namespace ardow
