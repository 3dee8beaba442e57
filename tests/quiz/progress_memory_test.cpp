// The memory of every item in the progress book: a first-layout file brought
// over with its history as far as it goes, the items due on a fixed date
// across the quizzes, what each quiz's memory says, and a clock set back.
//
// Reference values: FSRS-5 with its default weights and 90 % retention, as in
// the memory schedule's tests: ts-fsrs (open-spaced-repetition/ts-fsrs), its
// FSRS-5 "first repeat" test (a first Good: D 5.28243442, S 3.173, 3 days; a
// first Again: D 7.1949, S 0.40255); where no published value covers a case,
// the value is worked by hand from the published formulas (open-spaced-
// repetition, "The Algorithm", FSRS-5) with the arithmetic shown:
//   same day: S' = S e^(w17 (G - 3 + w18)): Good x 1.4077712, Again x 0.5010285;
//   D after Again from D: D + w6 * 2 * (10 - D)/9, after Good: D; then
//   w7 * D0(Easy) + (1 - w7) * D', w7 = 0.0046, D0(Easy) = 3.2245016.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quiz/progress.h"
#include "quiz/progress_text.h"
#include "support/temp_dir.h"

namespace ardow {
namespace {

std::string Fixture(const std::string& name) {
    std::ifstream file(std::string(ARDOW_FIXTURE_DIR) + "/quiz/fixtures/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

Day D(const char* text) { return *DayFromText(text); }

TEST(ProgressMemory, AFirstLayoutFileIsBroughtOverWithItsHistoryAsFarAsItGoes) {
    const test::TempWorkDir dir;
    const std::string v1 = Fixture("progress-v1.txt");
    ASSERT_FALSE(v1.empty());
    dir.WriteText("progress.txt", v1);
    const LoadedProgress loaded = LoadProgress();
    ASSERT_EQ(loaded.message, "") << "a first-layout file is no damaged file";
    const ProgressBook& book = loaded.book;

    // The runs as they were; the first layout kept no record of each run.
    const struct {
        QuizKind quiz;
        int runs, last, best;
    } quizzes[] = {{QuizKind::Con, 3, 67, 100}, {QuizKind::Greek, 5, 25, 100}, {QuizKind::Star, 0, 0, 0}};
    for (const auto& q : quizzes) {
        SCOPED_TRACE(KindInfo(q.quiz).caption);
        EXPECT_EQ(book.Quiz(q.quiz).runs, q.runs);
        EXPECT_EQ(book.Quiz(q.quiz).lastScore, q.last);
        EXPECT_EQ(book.Quiz(q.quiz).bestScore, q.best);
        EXPECT_EQ(book.Quiz(q.quiz).practiceRuns, 0);
        EXPECT_EQ(book.Quiz(q.quiz).reviewRuns, 0);
        EXPECT_TRUE(book.Runs(q.quiz).empty());
    }

    // Each item's answers replayed on the day of its last one: the misses
    // before the last first, then the right answers before it, the last miss,
    // the streak.
    const struct {
        ItemKey key;
        int asked, missed, streak;
        const char* last;
        double difficulty, stability;
        const char* due;
        const char* answer;
    } items[] = {
        // Good: ts-fsrs "first repeat".
        {{QuizKind::Con, '-', 50}, 1, 0, 1, "2026-12-20", 5.28243442, 3.173, "2026-12-23", "Lyra (Lyr)"},
        // Good, Again, Good: S = 3.173 x 0.5010285 x 1.4077712 = 2.2380233, 2 days;
        // D: 5.28243442 + 2.9208 * 0.5241740 = 6.8134417 -> 6.7969326, then Good -> 6.7804994.
        {{QuizKind::Con, '-', 59}, 3, 1, 1, "2026-12-20", 6.7804994, 2.2380233, "2026-12-22", "Orion (Ori)"},
        // Good, Good: S = 3.173 x 1.4077712 = 4.4668581, 4 days; D -> 5.2729679.
        {{QuizKind::Greek, '-', 0}, 2, 0, 2, "2026-12-18", 5.2729679, 4.4668581, "2026-12-22", "alpha"},
        // Again: ts-fsrs "first repeat", 0.40255 gives a day.
        {{QuizKind::Greek, '-', 1}, 1, 1, 0, "2026-12-20", 7.1949, 0.40255, "2026-12-21", "beta"},
        // Again, Again, Good, Good, Again: S = 0.40255 x 0.5010285^2 x 1.4077712^2 = 0.2002668,
        // a day at least; D 7.1949 -> 8.0827970 -> 8.0604489 -> 8.0382035 -> 8.6498002.
        {{QuizKind::Greek, '-', 2}, 5, 3, 0, "2026-12-19", 8.6498002, 0.2002668, "2026-12-20", "gamma"},
        // A million right: the last hundred replayed, S = 3.173 x 1.4077712^99 is past the
        // longest interval, 36500 days; D = 3.2245016 + 2.0579328 x 0.9954^99 = 4.5282602.
        {{QuizKind::Greek, '-', 3}, 1000000, 0, 1000000, "2026-12-20", 4.5282602, 36500, "2126-11-26", "delta"},
    };
    ASSERT_EQ(book.Items().size(), std::size(items));
    for (const auto& item : items) {
        SCOPED_TRACE(item.answer);
        const ItemRecord& r = book.Items().at(item.key);
        EXPECT_EQ(r.asked, item.asked);
        EXPECT_EQ(r.missed, item.missed);
        EXPECT_EQ(r.streak, item.streak);
        EXPECT_EQ(r.date, item.last);
        EXPECT_EQ(r.answer, item.answer);
        EXPECT_NEAR(r.memory.difficulty, item.difficulty, 5e-7);
        EXPECT_NEAR(r.memory.stability, item.stability, 5e-7);
        EXPECT_EQ(r.memory.lastReview, D(item.last));
        EXPECT_EQ(DayText(r.memory.due), item.due);
    }
    EXPECT_EQ(book.InPracticeSet({QuizKind::Greek, '-', 2}), true) << "the practice set as it was";

    // The next save writes the present layout with that memory, and it reads back as it is.
    ASSERT_TRUE(UpdateProgress([](ProgressBook&) {}).saved);
    const std::vector<uint8_t> saved = dir.Read("progress.txt");
    const std::string text(saved.begin(), saved.end());
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), test::kProgressHeader);
    EXPECT_NE(text.find("quiz con runs 3 last 67 best 100 practice 0 review 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("item greek - 1 asked 1 missed 1 streak 0 last 2026-12-20 wrong difficulty 7.1949 stability "
                        "0.40255 due 2026-12-21 beta\n"),
              std::string::npos)
        << text;
    const LoadedProgress again = LoadProgress();
    EXPECT_EQ(again.message, "");
    EXPECT_EQ(again.book.ToText(), text);
    EXPECT_FALSE(dir.Exists("progress.txt.damaged"));
}

TEST(ProgressMemory, TheItemsDueOnAFixedDateAcrossTheQuizzesMostOverdueFirst) {
    const auto book = ProgressBook::FromText(Fixture("progress-due.txt"));
    ASSERT_TRUE(book);
    const Day today = D("2027-01-10");
    const std::vector<ItemKey> due = {
        {QuizKind::Greek, '-', 4},  // due 2026-12-31: ten days overdue
        {QuizKind::Con, '-', 59},   // due 2027-01-05, five days; before the Messier item of that day
        {QuizKind::Mes, 'N', 42},   // due 2027-01-05
        {QuizKind::Con, '-', 50},   // due today
        {QuizKind::Greek, '-', 3},  // answered on the 12th: a clock set back, so due today
    };
    EXPECT_EQ(book->DueItems(today), due);
    EXPECT_EQ(book->DueCount(today), 5);
    const auto next = book->NextDue(today);
    ASSERT_TRUE(next);
    EXPECT_EQ(DayText(next->day), "2027-01-10");
    EXPECT_EQ(next->items, 5);

    // Once each is answered right that day nothing is due; the next review is
    // the Messier type's tomorrow, the rest falling due later.
    ProgressBook reviewed = *book;
    reviewed.RecordRun(QuizKind::Con, {{due[1], true, "Orion (Ori)"}, {due[3], true, "Lyra (Lyr)"}}, "2027-01-10",
                       RunKind::Review);
    reviewed.RecordRun(QuizKind::Mes, {{due[2], true, "M 42"}}, "2027-01-10", RunKind::Review);
    reviewed.RecordRun(QuizKind::Greek, {{due[0], true, "epsilon"}, {due[4], true, "delta"}}, "2027-01-10",
                       RunKind::Review);
    EXPECT_TRUE(reviewed.DueItems(today).empty());
    EXPECT_EQ(reviewed.DueCount(today), 0);
    const auto tomorrow = reviewed.NextDue(today);
    ASSERT_TRUE(tomorrow);
    EXPECT_EQ(DayText(tomorrow->day), "2027-01-11");
    EXPECT_EQ(tomorrow->items, 1);
    EXPECT_EQ(reviewed.DueItems(today + 1), (std::vector<ItemKey>{{QuizKind::Mes, 'T', 42}}));
    EXPECT_FALSE(ProgressBook().NextDue(today)) << "nothing answered, no review";

    // Per quiz: due, learnt (stability above 21 days), never asked, the next review.
    const struct {
        QuizKind quiz;
        int due, learnt, neverAsked;
        const char* next;
        int nextItems;
    } quizzes[] = {
        {QuizKind::Con, 2, 0, 88 - 2, "2027-01-10", 2},
        {QuizKind::Star, 0, 1, 143 - 1, "2126-12-16", 1},
        {QuizKind::Mes, 1, 1, 109 * 2 - 2, "2027-01-10", 1},  // numbers and types; M 102 is never asked
        {QuizKind::Lunar, 0, 0, 33, nullptr, 0},
        {QuizKind::Greek, 2, 1, 24 - 2, "2027-01-10", 2},
    };
    for (const auto& q : quizzes) {
        SCOPED_TRACE(KindInfo(q.quiz).caption);
        const MemorySummary m = book->Memory(q.quiz, today);
        EXPECT_EQ(m.due, q.due);
        EXPECT_EQ(m.learnt, q.learnt);
        EXPECT_EQ(m.neverAsked, q.neverAsked);
        ASSERT_EQ(m.next.has_value(), q.next != nullptr);
        if (q.next) {
            EXPECT_EQ(DayText(m.next->day), q.next);
            EXPECT_EQ(m.next->items, q.nextItems);
        }
    }
    EXPECT_EQ(book->ToText(), Fixture("progress-due.txt")) << "read and written unchanged";
}

// Each answer moves the item's memory, whatever the run; a right answer
// counts as Good, a miss as Again.
TEST(ProgressMemory, EveryAnswerMovesTheMemoryAsThePublishedModelDoes) {
    ProgressBook book;
    const ItemKey vega{QuizKind::Star, '-', 7};
    book.RecordRun(QuizKind::Star, {{vega, true, "Vega"}}, "2026-03-01");
    // ts-fsrs "first repeat", Good.
    EXPECT_NEAR(book.Items().at(vega).memory.difficulty, 5.28243442, 5e-9);
    EXPECT_DOUBLE_EQ(book.Items().at(vega).memory.stability, 3.173);
    EXPECT_EQ(DayText(book.Items().at(vega).memory.due), "2026-03-04");
    // Three days on, Good: S 10.7389258, 11 days; Again: S 1.0555611, a day (the
    // memory schedule's hand-worked case from the published formulas).
    ProgressBook missed = book;
    book.RecordRun(QuizKind::Star, {{vega, true, "Vega"}}, "2026-03-04", RunKind::Practice);
    missed.RecordRun(QuizKind::Star, {{vega, false, "Vega"}}, "2026-03-04", RunKind::Review);
    EXPECT_NEAR(book.Items().at(vega).memory.stability, 10.7389258, 5e-7);
    EXPECT_EQ(DayText(book.Items().at(vega).memory.due), "2026-03-15");
    EXPECT_NEAR(missed.Items().at(vega).memory.stability, 1.0555611, 5e-7);
    EXPECT_NEAR(missed.Items().at(vega).memory.difficulty, 6.7969326, 5e-7);
    EXPECT_EQ(DayText(missed.Items().at(vega).memory.due), "2026-03-05");
    // Kept through the file to the millionth.
    const auto back = ProgressBook::FromText(book.ToText());
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->Items().at(vega).memory.stability, 10.7389258, 5e-7);
    EXPECT_EQ(back->Items().at(vega).memory.due, book.Items().at(vega).memory.due);
}

// A clock set back: answers dated before an item's last one, a run dated
// before the runs kept, items answered "tomorrow". Nothing is lost, every
// item stays reachable by the review, and the file reads back.
TEST(ProgressMemory, AClockSetBackLosesNoItem) {
    auto book = ProgressBook::FromText(Fixture("progress-due.txt"));
    ASSERT_TRUE(book);
    const std::size_t items = book->Items().size();
    const ItemKey orion{QuizKind::Con, '-', 59};
    const MemoryState before = book->Items().at(orion).memory;
    book->RecordRun(QuizKind::Con, {{orion, true, "Orion (Ori)"}}, "2026-06-01");
    const ItemRecord& r = book->Items().at(orion);
    EXPECT_EQ(r.asked, 3);
    EXPECT_EQ(r.date, "2026-06-01");
    // Counted as an answer on the day of the last: S x 1.4077712, from 4.2 to 5.9126390, 6 days.
    EXPECT_NEAR(r.memory.stability, 4.2 * 1.4077712, 5e-6);
    EXPECT_EQ(r.memory.lastReview, D("2026-06-01"));
    EXPECT_EQ(DayText(r.memory.due), "2026-06-07");
    EXPECT_GT(r.memory.stability, before.stability);
    EXPECT_EQ(book->Runs(QuizKind::Con).back(), (RunRecord{4, "2026-06-01", RunKind::Ordinary, 1, 0}));

    // On the set-back day every item answered "later" is due: all but Orion.
    const Day setBack = D("2026-06-01");
    EXPECT_EQ(book->Items().size(), items);
    EXPECT_EQ(book->DueCount(setBack), int(items) - 1);
    EXPECT_EQ(book->DueItems(setBack).size(), items - 1);
    const auto next = book->NextDue(setBack);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->day, setBack);
    // Far in the past (before any answer) every item is due, and none is lost.
    EXPECT_EQ(book->DueItems(D("1990-01-01")).size(), items);

    const auto back = ProgressBook::FromText(book->ToText());
    ASSERT_TRUE(back) << book->ToText();
    EXPECT_EQ(back->ToText(), book->ToText());
}

}  // namespace
}  // namespace ardow
