// The facts of tonight's chart as plain functions: positions in words, rise
// and set lines, the steps of the facing view and of the time.
#include "interact/tonight_facts.h"

#include <gtest/gtest.h>

#include "sky/zones.h"
#include "ui/types.h"

namespace ardow {
namespace {

TEST(TonightFacts, AzimuthsAreNamedByTheNearestOfSixteenPoints) {
    const struct {
        double az;
        const char* point;
        const char* line;
    } cases[] = {
        {0, "N", "Az: 0\u00b0 N"},          {11.24, "N", "Az: 11\u00b0 N"},
        {11.26, "NNE", "Az: 11\u00b0 NNE"}, {135, "SE", "Az: 135\u00b0 SE"},
        {202.5, "SSW", "Az: 202\u00b0 SSW"},  // 9 steps exactly; 202.5 rounds to even
        {348.74, "NNW", "Az: 349\u00b0 NNW"}, {348.76, "N", "Az: 349\u00b0 N"},
        {359.6, "N", "Az: 0\u00b0 N"},      {270, "W", "Az: 270\u00b0 W"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(CompassPoint(c.az), c.point) << c.az;
        EXPECT_EQ(AzimuthLine({10, c.az}), c.line) << c.az;
    }
    EXPECT_EQ(AltitudeLine({42.5, 0}), "Alt: 42\u00b0");
    EXPECT_EQ(AltitudeLine({43.5, 0}), "Alt: 44\u00b0");
    EXPECT_EQ(AltitudeLine({-5.6, 0}), "Alt: -6\u00b0");
}

TEST(TonightFacts, RiseTransitAndSetLines) {
    const auto at = [](int hour, int minute, int second) {
        return sky::UtcFromZoneTime({2024, 1, 15, hour, minute, double(second)}, "Europe/Lisbon").Value;
    };
    using Lines = std::array<std::string, 3>;
    const struct {
        sky::RiseSet times;
        Lines lines;
    } cases[] = {
        {{sky::Visibility::RisesOrSets, at(6, 52, 29), at(13, 10, 30), at(19, 28, 0)},
         Lines{"Rise: 06:52", "Transit: 13:11", "Set: 19:28"}},  // to the nearest minute
        {{sky::Visibility::RisesOrSets, std::nullopt, at(0, 15, 0), at(6, 27, 0)},
         Lines{"Rise: none this day", "Transit: 00:15", "Set: 06:27"}},
        {{sky::Visibility::AlwaysUp, std::nullopt, at(1, 2, 0), std::nullopt}, Lines{"Always up", "Transit: 01:02", ""}},
        {{sky::Visibility::NeverRises, std::nullopt, at(23, 59, 40), std::nullopt},
         Lines{"Never rises", "Transit: 00:00", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(RiseSetLines(c.times, "Europe/Lisbon"), c.lines);
}

// Each key from a view: the view it leaves, or none for a key that is no step.
TEST(TonightFacts, TheFacingViewsSteps) {
    const HorizonView zenith;
    const struct {
        HorizonView from;
        int key;
        std::optional<HorizonView> to;
    } cases[] = {
        {zenith, ui::VK_UP, HorizonView{0, 30, 90}},
        {zenith, ui::VK_LEFT, HorizonView{90, 30, 90}},
        {zenith, ui::VK_DOWN, HorizonView{180, 30, 90}},
        {zenith, ui::VK_RIGHT, HorizonView{270, 30, 90}},
        {zenith, ui::VK_ADD, HorizonView{180, 90, 180}},
        {zenith, ui::VK_SUBTRACT, std::nullopt},
        {zenith, ui::VK_HOME, zenith},
        {zenith, 'X', std::nullopt},
        {{10, 30, 90}, ui::VK_LEFT, HorizonView{348, 30, 90}},
        {{350, 30, 60}, ui::VK_RIGHT, HorizonView{5, 30, 60}},
        {{350, 80, 60}, ui::VK_UP, HorizonView{350, 90, 60}},
        {{350, 10, 60}, ui::VK_DOWN, HorizonView{350, 0, 60}},
        {{350, 10, 15}, ui::VK_ADD, HorizonView{350, 10, 15}},
        {{350, 10, 20}, ui::VK_ADD, HorizonView{350, 10, 15}},
        {{350, 10, 180}, ui::VK_SUBTRACT, HorizonView{350, 10, 180}},
        {{350, 10, 150}, ui::VK_SUBTRACT, HorizonView{350, 10, 180}},
        {{350, 10, 90}, ui::VK_SUBTRACT, HorizonView{350, 10, 112}},
        {{350, 10, 90}, ui::VK_HOME, zenith},
        {{350, 10, 90}, ui::VK_RETURN, std::nullopt},
    };
    for (const auto& c : cases) {
        HorizonView view = c.from;
        const bool stepped = StepFacing(view, c.key);
        SCOPED_TRACE(std::to_string(c.from.AzDeg) + "/" + std::to_string(c.from.AltDeg) + "/" +
                     std::to_string(c.from.FieldDeg) + " key " + std::to_string(c.key));
        ASSERT_EQ(stepped, c.to.has_value());
        const HorizonView expected = c.to.value_or(c.from);
        EXPECT_DOUBLE_EQ(view.AzDeg, expected.AzDeg);
        EXPECT_DOUBLE_EQ(view.AltDeg, expected.AltDeg);
        EXPECT_EQ(view.FieldDeg, expected.FieldDeg);
    }
}

// A day on is the same clock time: in Lisbon the clocks go forward on
// 2024-03-31 (tzdata), so that day is 23 hours long.
TEST(TonightFacts, TimeSteps) {
    EXPECT_EQ(TimeStepOf("["), TimeStep::HourBack);
    EXPECT_EQ(TimeStepOf("]"), TimeStep::HourOn);
    EXPECT_EQ(TimeStepOf("{"), TimeStep::DayBack);
    EXPECT_EQ(TimeStepOf("}"), TimeStep::DayOn);
    EXPECT_EQ(TimeStepOf("n"), std::nullopt);
    EXPECT_EQ(TimeStepOf(""), std::nullopt);

    const char* zone = "Europe/Lisbon";
    const sky::UtcInstant noon = sky::UtcFromZoneTime({2024, 3, 30, 12, 0, 0}, zone).Value;
    const auto next = Stepped(noon, TimeStep::DayOn, zone);
    ASSERT_TRUE(next.Ok());
    EXPECT_EQ(next.Value - noon, 23 * 3600.0);
    EXPECT_EQ(sky::ZoneTimeFromUtc(next.Value, zone).Value, (sky::CivilTime{2024, 3, 31, 12, 0, 0}));
    EXPECT_EQ(Stepped(next.Value, TimeStep::DayBack, zone).Value, noon);
    EXPECT_EQ(Stepped(noon, TimeStep::HourBack, zone).Value - noon, -3600.0);

    // The last hour the sky is worked out for, and the first.
    const sky::UtcInstant last = sky::UtcFromCivil({2100, 12, 31, 23, 0, 0}, 0).Value;
    EXPECT_TRUE(Stepped(last - 1.0, TimeStep::HourOn, "UTC").Ok());
    EXPECT_EQ(Stepped(last, TimeStep::HourOn, "UTC").Error, sky::SkyError::OutsideYears);
    const sky::UtcInstant first = sky::UtcFromCivil({1900, 1, 1, 0, 30, 0}, 0).Value;
    EXPECT_EQ(Stepped(first, TimeStep::HourBack, "UTC").Error, sky::SkyError::OutsideYears);
    EXPECT_EQ(Stepped(first, TimeStep::DayBack, "UTC").Error, sky::SkyError::OutsideYears);
}

}  // namespace
}  // namespace ardow
