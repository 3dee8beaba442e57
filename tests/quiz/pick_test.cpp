#include <deque>
#include <set>

#include <gtest/gtest.h>

#include "quiz/pick.h"
#include "ui/platform.h"

namespace ardow {
namespace {

TEST(PickHistory, PushShiftsEverySlotAndKeepsTheLowByte) {
    PickHistoryRow row{};
    for (int16_t pick : {11, 22, 33, 44, 55}) PushPickHistory(row, pick);
    EXPECT_EQ(row, (PickHistoryRow{55, 44, 33, 22, 11}));
    PushPickHistory(row, 143);
    EXPECT_EQ(row, (PickHistoryRow{143, 55, 44, 33, 22})) << "the oldest is dropped";
    PushPickHistory(row, 300);
    EXPECT_EQ(row[0], 300 - 256) << "stored as its low byte";

    EXPECT_TRUE(InPickHistory(row, 143)) << "a slot reads as an unsigned byte";
    EXPECT_TRUE(InPickHistory(row, 33));
    EXPECT_FALSE(InPickHistory(row, 22)) << "pushed out";
    EXPECT_FALSE(InPickHistory(row, 143 - 256)) << "a negative candidate never matches a slot";
    EXPECT_TRUE(InPickHistory(PickHistoryRow{}, 0)) << "a fresh row holds five zeros";
}

// Draws from a scripted sequence, counting the draws.
struct ScriptedRandom {
    std::deque<int> draws;
    int calls = 0;
    int operator()(int n) {
        ++calls;
        EXPECT_FALSE(draws.empty()) << "drew more than the test expected";
        if (draws.empty()) return 0;
        const int d = draws.front();
        draws.pop_front();
        EXPECT_LT(d, n);
        return d;
    }
};

TEST(PickQuestion, RejectsFailedTestsAndRecentPicksThenPushes) {
    PickHistoryRow row{0, 7, 0, 0, 0};
    std::vector<bool> askable(10, true);
    askable[3] = false;
    ScriptedRandom random{{3, 6, 9}};  // item 4 fails its test, item 7 is recent, item 10 is taken
    const auto pick = PickQuestion(row, 1, askable, std::ref(random));
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(*pick, 10);
    EXPECT_EQ(random.calls, 3);
    EXPECT_EQ(row, (PickHistoryRow{10, 0, 7, 0, 0}));
}

TEST(PickQuestion, WithFewerThanSixAskableNothingIsDrawn) {
    PickHistoryRow row{1, 2, 3, 4, 5};
    std::vector<bool> askable(88, false);
    for (int i : {0, 10, 20, 30, 40}) askable[std::size_t(i)] = true;
    ScriptedRandom random;
    EXPECT_FALSE(PickQuestion(row, 0, askable, std::ref(random)).has_value());
    EXPECT_EQ(random.calls, 0) << "detected before any candidate is drawn";
    EXPECT_EQ(row, (PickHistoryRow{1, 2, 3, 4, 5}));
    EXPECT_FALSE(PickQuestion(row, 0, std::vector<bool>(), std::ref(random)).has_value());

    askable[50] = true;  // six: a pick always exists, whatever the history holds
    row = {0, 10, 20, 30, 40};
    ui::SetRandSeed(5);
    EXPECT_EQ(PickQuestion(row, 0, askable, ui::Random), 50);
}

TEST(PickQuestion, SixConsecutivePicksNeverRepeatAndItemZeroWaitsForFiveOthers) {
    // Exactly six askable items, so the history alone decides: after start-up
    // (five zeros) item 0 cannot come before five others have been asked, and
    // from then on the picks cycle through all six.
    std::vector<bool> askable(24, false);
    for (int i : {0, 3, 8, 13, 17, 23}) askable[std::size_t(i)] = true;
    PickHistoryRow row{};
    ui::SetRandSeed(77);
    std::vector<int> picks;
    for (int q = 0; q < 60; ++q) picks.push_back(*PickQuestion(row, 0, askable, ui::Random));
    for (int q = 0; q < 5; ++q) EXPECT_NE(picks[std::size_t(q)], 0) << "question " << q;
    EXPECT_EQ(picks[5], 0);
    for (std::size_t q = 0; q + 6 <= picks.size(); ++q) {
        const std::set<int> window(picks.begin() + long(q), picks.begin() + long(q) + 6);
        EXPECT_EQ(window.size(), 6u) << "questions " << q << " to " << q + 5;
    }
}

TEST(PickQuestion, EveryAskableItemComesUpAndNoOther) {
    std::vector<bool> askable(110, true);
    askable[101] = false;  // M102
    PickHistoryRow row{};
    ui::SetRandSeed(3);
    std::set<int> seen;
    for (int q = 0; q < 3000; ++q) {
        const int n = *PickQuestion(row, 1, askable, ui::Random);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 110);
        ASSERT_NE(n, 102);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 109u);
}

}  // namespace
}  // namespace ardow
