// The review schedule by memory (FSRS-5, its default weights, 90 % retention)
// against the model's published reference values, and what it does with a
// clock set back, a replayed history and the list of items due.
//
// Published reference values used here, with FSRS-5's default weights
// (0.40255, 1.18385, 3.173, 15.69105, 7.1949, 0.5345, 1.4604, 0.0046, 1.54575,
// 0.1192, 1.01925, 1.9395, 0.11, 0.29605, 2.2698, 0.2315, 2.9898, 0.51655,
// 0.6621), desired retention 0.9, no fuzz:
// - py-fsrs 5.1.3 (open-spaced-repetition/py-fsrs), tests/test_basic.py:
//   test_review_card, test_memo_state, test_repeated_correct_reviews;
// - ts-fsrs (open-spaced-repetition/ts-fsrs), its FSRS-5 tests: "ivl_history"
//   (the same interval history) and "first repeat" (S and D of each grade).
// Where no published value covers a case, the value is worked by hand from
// the published formulas (open-spaced-repetition, "The Algorithm", FSRS-5)
// and the arithmetic is shown beside it.
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quiz/memory_schedule.h"

namespace ardow {
namespace {

constexpr Grade kGrades[] = {Grade::Again, Grade::Hard, Grade::Good, Grade::Easy};

TEST(MemorySchedule, TheCurveFallsToNinetyPercentWhenTheElapsedTimeIsTheStability) {
    for (const double s : {0.01, 0.40255, 3.173, 100.0, 36500.0}) {
        SCOPED_TRACE(s);
        EXPECT_NEAR(Retrievability(s, s), 0.9, 1e-12) << "(1 + 19/81)^-0.5 = (81/100)^0.5";
        EXPECT_DOUBLE_EQ(Retrievability(0, s), 1.0);
        EXPECT_LT(Retrievability(s + 1, s), Retrievability(s, s)) << "later is less likely";
        EXPECT_GT(Retrievability(s, 2 * s), Retrievability(s, s)) << "more stable is more likely";
    }
    // By hand: R(3, 3.173) = (1 + 19/81 * 3/3.173)^-0.5 = (1 + 0.2345679 * 0.9454775)^-0.5
    //        = 1.2217787^-0.5 = 1 / 1.1053410 = 0.9046982.
    EXPECT_NEAR(Retrievability(3, 3.173), 0.9046982, 5e-8);
    EXPECT_DOUBLE_EQ(Retrievability(-5, 3.173), 1.0) << "no time before the last answer";
}

TEST(MemorySchedule, TheIntervalIsTheStabilityInWholeDaysWithinItsLimits) {
    // At retention 0.9 the interval S / FACTOR * (0.9^(1/DECAY) - 1) = S * (81/19) * (19/81) = S.
    const struct {
        double stability;
        int days;
    } cases[] = {{0.01, 1},      {0.40255, 1}, {1.18385, 1},    {1.6, 2},        {3.173, 3},
                 {15.69105, 16}, {328.4, 328}, {36499.6, 36500}, {1e9, 36500},
                 {std::numeric_limits<double>::quiet_NaN(), 1}};
    for (const auto& c : cases) EXPECT_EQ(IntervalDays(c.stability), c.days) << c.stability;
}

TEST(MemorySchedule, TheFirstAnswerOfEachGradeStartsThePublishedMemory) {
    // ts-fsrs, FSRS-5 "first repeat": stability [0.40255, 1.18385, 3.173, 15.69105],
    // difficulty [7.1949, 6.48830527, 5.28243442, 3.22450159], Easy scheduled in 16 days.
    // The other three go to steps of minutes there; here, whole days: S rounded, at least 1.
    const double stability[] = {0.40255, 1.18385, 3.173, 15.69105};
    const double difficulty[] = {7.1949, 6.48830527, 5.28243442, 3.22450159};
    const int days[] = {1, 1, 3, 16};
    const Day day = *DayFromText("2022-11-29");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        const MemoryState s = Review(std::nullopt, kGrades[i], day);
        EXPECT_DOUBLE_EQ(s.stability, stability[i]);
        EXPECT_NEAR(s.difficulty, difficulty[i], 5e-9);
        EXPECT_EQ(s.lastReview, day);
        EXPECT_EQ(s.due - day, days[i]);
    }
    EXPECT_EQ(GradeOf(true), Grade::Good);
    EXPECT_EQ(GradeOf(false), Grade::Again);
}

TEST(MemorySchedule, ThePublishedIntervalHistoryOfGoodsAndTwoMisses) {
    // py-fsrs 5.1.3 test_review_card and ts-fsrs FSRS-5 "ivl_history": each answer
    // given when the last one fell due gives the intervals
    // [0, 4, 14, 44, 125, 328, 0, 0, 7, 16, 34, 71, 142]. A 0 there is a step of
    // minutes (learning, relearning): the next answer falls on the same day,
    // which this schedule counts with the same-day formula, as FSRS-5 does.
    const Grade grades[] = {Grade::Good,  Grade::Good, Grade::Good, Grade::Good, Grade::Good,
                            Grade::Good,  Grade::Again, Grade::Again, Grade::Good, Grade::Good,
                            Grade::Good,  Grade::Good, Grade::Good};
    const int published[] = {0, 4, 14, 44, 125, 328, 0, 0, 7, 16, 34, 71, 142};
    Day day = *DayFromText("2022-11-29");
    std::optional<MemoryState> state;
    for (int i = 0; i < 13; ++i) {
        state = Review(state, grades[i], day);
        if (published[i] > 0) {
            EXPECT_EQ(state->due - day, published[i]) << "answer " << i + 1;
        }
        day += published[i];
    }
}

TEST(MemorySchedule, AReplayedHistoryReachesThePublishedMemoryState) {
    // py-fsrs 5.1.3 test_memo_state: Again, Good, Good on the first day, Good one,
    // four, twelve and thirty-three days after it: round(S) == 49, round(D, 4) == 7.0866.
    // (ts-fsrs's FSRS-5 test has the same D; its S, 48.4848, counts the third
    // same-day answer with the long-term formula, which leaves S as it was.)
    const Day first = *DayFromText("2022-11-29");
    const std::vector<DatedAnswer> history = {{first, false},     {first, true},      {first, true},
                                              {first + 1, true},  {first + 4, true},  {first + 12, true},
                                              {first + 33, true}};
    const auto state = Replay(history);
    ASSERT_TRUE(state);
    EXPECT_EQ(std::lround(state->stability), 49);
    EXPECT_NEAR(state->difficulty, 7.0866, 5e-5);
    EXPECT_EQ(state->lastReview, first + 33);

    // The replay is the answers one after the other, right as Good, a miss as Again.
    std::optional<MemoryState> step;
    for (const DatedAnswer& a : history) step = Review(step, a.right ? Grade::Good : Grade::Again, a.day);
    EXPECT_EQ(state, step);
    EXPECT_FALSE(Replay({})) << "no answer, no memory: the item is new";
}

TEST(MemorySchedule, TenEasyAnswersInADayBringTheDifficultyDownToOne) {
    // py-fsrs 5.1.3 test_repeated_correct_reviews: card.difficulty == 1.0.
    std::optional<MemoryState> state;
    for (int i = 0; i < 10; ++i) state = Review(state, Grade::Easy, 1000);
    EXPECT_EQ(state->difficulty, 1.0);
}

TEST(MemorySchedule, EachGradeThreeDaysAfterAFirstGood) {
    // By hand from the published formulas, from S = 3.173, D = 5.28243442 (the first Good),
    // t = 3 days, R = 0.9046982:
    // recall base = e^w8 * (11 - D) * S^-w9 * (e^(w10 (1 - R)) - 1)
    //             = 4.6914889 * 5.7175656 * 0.8714145 * 0.1020106 = 2.3844708
    //   Hard: S (1 + base * w15) = 3.173 * (1 + 2.3844708 * 0.2315) = 4.9245118 -> 5 days
    //   Good: S (1 + base)       = 3.173 * 3.3844708                = 10.7389258 -> 11 days
    //   Easy: S (1 + base * w16) = 3.173 * (1 + 2.3844708 * 2.9898) = 25.7936051 -> 26 days
    // lapse = w11 * D^-w12 * ((S + 1)^w13 - 1) * e^(w14 (1 - R))
    //       = 1.9395 * 0.8326994 * 0.5264541 * 1.2414946 = 1.0555611 -> 1 day
    //   (below its cap S / e^(w17 w18) = 3.173 / 1.4077712 = 2.2539174)
    // D: the step -w6 (G - 3) damped by (10 - D)/9 = 0.5241740, then
    //    w7 * D0(Easy) + (1 - w7) * D', D0(Easy) = 3.2245016:
    //   Again: D' = D + 2.9208 * 0.5241740 = 6.8134417 -> 0.0046 * 3.2245016 + 0.9954 * 6.8134417 = 6.7969326
    //   Hard:  D' = D + 1.4604 * 0.5241740 = 6.0479382 -> 6.0349503
    //   Good:  D' = D                                  -> 5.2729679
    //   Easy:  D' = D - 1.4604 * 0.5241740 = 4.5169306 -> 4.5109856
    const double stability[] = {1.0555611, 4.9245118, 10.7389258, 25.7936051};
    const double difficulty[] = {6.7969326, 6.0349503, 5.2729679, 4.5109856};
    const int days[] = {1, 5, 11, 26};
    const Day day = 500;
    const MemoryState first = Review(std::nullopt, Grade::Good, day);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        const MemoryState s = Review(first, kGrades[i], day + 3);
        EXPECT_NEAR(s.stability, stability[i], 5e-7);
        EXPECT_NEAR(s.difficulty, difficulty[i], 5e-7);
        EXPECT_EQ(s.due - s.lastReview, days[i]);
    }
}

TEST(MemorySchedule, AnAnswerOnTheDayOfTheLastOneUsesTheSameDayFormula) {
    // By hand: S' = S e^(w17 (G - 3 + w18)), w17 = 0.51655, w18 = 0.6621:
    //   Again: e^(0.51655 * -1.3379) = 0.5010285 -> 3.173 * 0.5010285 = 1.5897635
    //   Hard:  e^(0.51655 * -0.3379) = 0.8398414 -> 2.6648167
    //   Good:  e^(0.51655 *  0.6621) = 1.4077712 -> 4.4668581
    //   Easy:  e^(0.51655 *  1.6621) = 2.3597549 -> 7.4875023
    const double stability[] = {1.5897635, 2.6648167, 4.4668581, 7.4875023};
    const MemoryState first = Review(std::nullopt, Grade::Good, 700);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        const MemoryState s = Review(first, kGrades[i], 700);
        EXPECT_NEAR(s.stability, stability[i], 5e-7);
        EXPECT_DOUBLE_EQ(s.difficulty, NextDifficulty(first.difficulty, kGrades[i]));
    }
}

TEST(MemorySchedule, AMissNeverLeavesAnItemMoreStableThanBefore) {
    // By hand: a new item missed (S = 0.40255, D = 7.1949), missed again 30 days on:
    // R = (1 + 0.2345679 * 30 / 0.40255)^-0.5 = 18.4811503^-0.5 = 0.2326138;
    // lapse = 1.9395 * 0.8048728 * 0.1053382 * 5.7076830 = 0.9385616, above the cap
    // S / e^(w17 w18) = 0.40255 / 1.4077712 = 0.2859485, so the cap holds.
    const MemoryState missed = Review(std::nullopt, Grade::Again, 0);
    EXPECT_NEAR(Review(missed, Grade::Again, 30).stability, 0.2859485, 5e-8);

    for (const double s : {0.5, 3.173, 30.0, 300.0, 3000.0})
        for (const double d : {1.0, 5.28, 10.0})
            for (const int t : {1, 3, 30, 300}) {
                const MemoryState before{d, s, 0, t};
                EXPECT_LT(Review(before, Grade::Again, t).stability, s) << s << " " << d << " " << t;
            }
}

TEST(MemorySchedule, BetterGradesAndLaterRightAnswersStrengthenMore) {
    for (const double s : {0.5, 3.173, 30.0, 300.0})
        for (const double d : {1.0, 5.28, 10.0})
            for (const int t : {0, 1, 3, 30, 300}) {
                SCOPED_TRACE(testing::Message() << s << " " << d << " " << t);
                const MemoryState before{d, s, 0, std::max(t, 1)};
                double lastStability = 0, lastDifficulty = 11;
                for (const Grade g : kGrades) {
                    const MemoryState after = Review(before, g, t);
                    EXPECT_GT(after.stability, lastStability);
                    EXPECT_LE(after.difficulty, lastDifficulty);
                    EXPECT_GE(after.difficulty, 1);
                    EXPECT_LE(after.difficulty, 10);
                    EXPECT_GE(after.due - after.lastReview, 1);
                    lastStability = after.stability;
                    lastDifficulty = after.difficulty;
                }
                if (t > 0) {
                    EXPECT_GT(Review(before, Grade::Good, t).stability, s) << "a right answer strengthens";
                    EXPECT_GT(Review(before, Grade::Good, t + 1).stability, Review(before, Grade::Good, t).stability)
                        << "the later the right answer, the more it strengthens";
                }
            }
    // Misses raise D toward 10 without passing it; the damping keeps it just below.
    std::optional<MemoryState> state;
    for (int i = 0; i < 40; ++i) state = Review(state, Grade::Again, i);
    EXPECT_LT(state->difficulty, 10);
    EXPECT_GT(state->difficulty, 9.9);
}

TEST(MemorySchedule, AClockSetBackCountsTheAnswerAsOneOnTheSameDay) {
    const MemoryState before = Review(Review(std::nullopt, Grade::Good, 100), Grade::Good, 103);
    for (const Grade g : kGrades) {
        SCOPED_TRACE(int(g));
        const MemoryState back = Review(before, g, 90);
        const MemoryState sameDay = Review(before, g, 103);
        EXPECT_DOUBLE_EQ(back.stability, sameDay.stability);
        EXPECT_DOUBLE_EQ(back.difficulty, sameDay.difficulty);
        EXPECT_EQ(back.lastReview, 90) << "the answer keeps its own date";
        EXPECT_EQ(back.due - 90, sameDay.due - 103);
    }
    // A damaged memory never gives a NaN or an interval out of its limits.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const MemoryState damaged = Review(MemoryState{nan, nan, 10, 5}, Grade::Good, 20);
    EXPECT_FALSE(std::isnan(damaged.stability));
    EXPECT_FALSE(std::isnan(damaged.difficulty));
    EXPECT_GE(damaged.due - 20, 1);
    EXPECT_LE(damaged.due - 20, kMaximumInterval);
}

TEST(MemorySchedule, TheItemsDueOnAFixedDateMostOverdueFirst) {
    const Day today = *DayFromText("2026-01-11");
    const auto state = [](const char* last, const char* due) {
        return MemoryState{5, 4, *DayFromText(last), *DayFromText(due)};
    };
    const std::map<std::string, MemoryState> items = {
        {"Lyr", state("2026-01-07", "2026-01-10")},  // a day overdue
        {"Ori", state("2026-01-01", "2026-01-05")},  // six days overdue
        {"Cyg", state("2026-01-08", "2026-01-12")},  // due tomorrow
        {"And", state("2026-01-02", "2026-01-05")},  // six days overdue, first by name
        {"Tau", state("2026-01-11", "2026-01-11")},  // due today
        {"Vir", state("2026-01-12", "2026-01-15")},  // answered tomorrow: the clock ran ahead
    };
    EXPECT_EQ(DueItems(items, today), (std::vector<std::string>{"And", "Ori", "Lyr", "Tau", "Vir"}));
    const struct {
        const char* key;
        bool due;
        int overdue;
    } cases[] = {{"Ori", true, 6}, {"Lyr", true, 1}, {"Tau", true, 0}, {"Cyg", false, 0}, {"Vir", true, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsDue(items.at(c.key), today), c.due) << c.key;
        EXPECT_EQ(DaysOverdue(items.at(c.key), today), c.overdue) << c.key;
    }
    EXPECT_FALSE(IsDue(items.at("Lyr"), *DayFromText("2026-01-09")));

    const auto next = NextReviewOf(items, today);
    ASSERT_TRUE(next);
    EXPECT_EQ(DayText(next->day), "2026-01-11");
    EXPECT_EQ(next->items, 5);
    const std::map<std::string, MemoryState> later = {{"Cyg", items.at("Cyg")},
                                                      {"Her", state("2026-01-10", "2026-01-12")},
                                                      {"Leo", state("2026-01-10", "2026-01-14")}};
    EXPECT_TRUE(DueItems(later, today).empty());
    const auto tomorrow = NextReviewOf(later, today);
    ASSERT_TRUE(tomorrow);
    EXPECT_EQ(DayText(tomorrow->day), "2026-01-12");
    EXPECT_EQ(tomorrow->items, 2);
    EXPECT_FALSE(NextReviewOf(std::map<std::string, MemoryState>{}, today));
}

TEST(MemorySchedule, LearntMeansMoreThanThreeWeeksOfStability) {
    EXPECT_FALSE(IsLearnt(MemoryState{5, 21, 0, 21}));
    EXPECT_TRUE(IsLearnt(MemoryState{5, 21.01, 0, 21}));
}

TEST(MemorySchedule, DaysAreCalendarDaysReadAndWrittenAsTheProgressFileHasThem) {
    EXPECT_EQ(DayFromText("1970-01-01"), 0);
    EXPECT_EQ(DayFromText("2022-11-29"), 19325);
    EXPECT_EQ(*DayFromText("2024-03-01") - *DayFromText("2024-02-28"), 2) << "a leap year";
    EXPECT_EQ(*DayFromText("2023-03-01") - *DayFromText("2023-02-28"), 1);
    EXPECT_EQ(*DayFromText("2100-03-01") - *DayFromText("2100-02-28"), 1) << "no leap day in 2100";
    for (const char* text : {"1900-01-01", "2000-02-29", "2026-12-31", "9999-12-31"})
        EXPECT_EQ(DayText(*DayFromText(text)), text);
    for (const char* bad : {"", "2023-02-29", "2023-13-01", "2023-00-10", "2023-01-32", "2023-01-00", "1899-12-31",
                            "2023-1-01", "2023/01/01", "+023-01-01", "2023-01-0x", "2023-01-011", " 2023-01-01"})
        EXPECT_FALSE(DayFromText(bad)) << bad;
}

}  // namespace
}  // namespace ardow
