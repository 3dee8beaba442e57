// Conversions, number formatting and the random generator.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"
#include "ui/platform.h"

namespace {

TEST(StrToInt, AcceptsBlanksSignAndDigitsOnly) {
    const std::pair<const char*, std::optional<long>> cases[] = {
        {"0", 0},
        {"42", 42},
        {"  42", 42},
        {"-30", -30},
        {"+5", 5},
        {"007", 7},
        {"2147483647", 2147483647L},
        {"-2147483648", -2147483648L},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"5-", std::nullopt},
        {"6 0", std::nullopt},
        {"5 ", std::nullopt},
        {"- 5", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"a", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ui::StrToInt(text), expected) << '"' << text << '"';
}

TEST(StrToInt, ReportsThePlatformMessage) {
    EXPECT_EQ(ui::InvalidIntegerMessage("5-"), "'5-' is not a valid integer value");
    ardow::test::ScopedScriptedDialogs dialogs;
    EXPECT_EQ(ui::StrToIntReported("-45"), -45L);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(ui::StrToIntReported("-"), std::nullopt);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "'-' is not a valid integer value");
}

TEST(Formatting, WholeNumbersRoundHalvesAwayFromZero) {
    const std::pair<long double, const char*> cases[] = {
        {0.0L, "0"},       {100.0L, "100"},     {66.666L, "67"},   {66.5L, "67"},   {12.5L, "13"},
        {12.4999L, "12"},  {0.5L, "1"},         {0.49L, "0"},      {-0.4L, "0"},    {-2.5L, "-3"},
        {33.3333L, "33"},  {99.5L, "100"},      {1234.5L, "1235"}, {2.0L / 3.0L * 100.0L, "67"},
        {1e6L, "1000000"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(ui::FormatFloat0(v), text) << double(v);
}

TEST(Formatting, OneDecimalFixed) {
    const std::pair<long double, const char*> cases[] = {
        {-1.5L, "-1.5"}, {6.0L, "6.0"},  {0.0L, "0.0"},   {2.04L, "2.0"}, {2.05L, "2.1"}, {0.15L, "0.2"},
        {-0.04L, "0.0"}, {9.96L, "10.0"}, {12.34L, "12.3"}, {-27.25L, "-27.3"}, {0.1L, "0.1"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(ui::FormatFixed1(v), text) << double(v);
    // A magnitude stored in tenths, as the information panel shows it.
    EXPECT_EQ(ui::FormatFixed1(static_cast<long double>(static_cast<short>(-15)) / 10), "-1.5");
}

TEST(Random, StaysInRangeIsUniformAndRepeatsUnderASeed) {
    EXPECT_EQ(ui::Random(0), 0);
    EXPECT_EQ(ui::Random(-5), 0);
    EXPECT_EQ(ui::Random(1), 0);

    ui::SetRandSeed(2024);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(ui::Random(88));
    ui::SetRandSeed(2024);
    std::vector<int> again;
    for (int i = 0; i < 50; ++i) again.push_back(ui::Random(88));
    EXPECT_EQ(first, again);
    ui::SetRandSeed(2025);
    std::vector<int> other;
    for (int i = 0; i < 50; ++i) other.push_back(ui::Random(88));
    EXPECT_NE(first, other);

    std::array<int, 24> counts{};
    for (int i = 0; i < 48000; ++i) {
        const int r = ui::Random(24);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 24);
        ++counts[std::size_t(r)];
    }
    for (int c : counts) {
        EXPECT_GT(c, 2000 - 250);
        EXPECT_LT(c, 2000 + 250);
    }
    bool seen143 = false, seen0 = false;
    for (int i = 0; i < 5000; ++i) {
        const int r = ui::Random(143) + 1;
        seen143 |= r == 143;
        seen0 |= r == 0;
    }
    EXPECT_TRUE(seen143);
    EXPECT_FALSE(seen0);

    ui::Randomize();
    std::vector<int> clock;
    for (int i = 0; i < 50; ++i) clock.push_back(ui::Random(88));
    EXPECT_NE(clock, first);
}

}  // namespace
