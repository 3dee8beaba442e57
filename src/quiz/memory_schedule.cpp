#include "quiz/memory_schedule.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace ardow {
namespace {

constexpr double kDecay = -0.5;
constexpr double kFactor = 19.0 / 81.0;  // makes R(S, S) = 0.9

double W(int i) { return kMemoryWeights[std::size_t(i)]; }
int G(Grade grade) { return int(grade); }

// fmin/fmax pass over a NaN, so a damaged value ends at a bound, never NaN.
double Within(double v, double lo, double hi) { return std::fmin(std::fmax(v, lo), hi); }
double Difficulty(double d) { return Within(d, 1, 10); }
double Stability(double s) { return Within(s, kMinimumStability, kMaximumInterval); }

int Digits(std::string_view text) {
    int v = 0;
    for (const char c : text) v = v * 10 + (c - '0');
    return v;
}

}  // namespace

std::optional<Day> DayFromText(std::string_view text) {
    if (text.size() != 10) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i == 4 || i == 7 ? text[i] != '-' : text[i] < '0' || text[i] > '9') return std::nullopt;
    const int year = Digits(text.substr(0, 4));
    const auto month = unsigned(Digits(text.substr(5, 2))), day = unsigned(Digits(text.substr(8, 2)));
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    if (year < 1900 || !date.ok()) return std::nullopt;
    return Day(std::chrono::sys_days(date).time_since_epoch().count());
}

std::string DayText(Day day) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day))};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

double Retrievability(double elapsedDays, double stability) {
    return std::pow(1 + kFactor * std::fmax(elapsedDays, 0) / std::fmax(stability, kMinimumStability), kDecay);
}

double InitialStability(Grade grade) { return W(G(grade) - 1); }

double InitialDifficulty(Grade grade) { return Difficulty(W(4) - std::exp(W(5) * (G(grade) - 1)) + 1); }

double NextDifficulty(double difficulty, Grade grade) {
    const double d = Difficulty(difficulty);
    // The step shrinks as D nears 10, so misses approach the top without sticking there.
    const double damped = d - W(6) * (G(grade) - 3) * (10 - d) / 9;
    return Difficulty(W(7) * InitialDifficulty(Grade::Easy) + (1 - W(7)) * damped);
}

double StabilityAfterRecall(double difficulty, double stability, double retrievability, Grade grade) {
    const double s = Stability(stability);
    const double hardPenalty = grade == Grade::Hard ? W(15) : 1;
    const double easyBonus = grade == Grade::Easy ? W(16) : 1;
    return s * (1 + std::exp(W(8)) * (11 - Difficulty(difficulty)) * std::pow(s, -W(9)) *
                        (std::exp(W(10) * (1 - retrievability)) - 1) * hardPenalty * easyBonus);
}

double StabilityAfterLapse(double difficulty, double stability, double retrievability) {
    const double s = Stability(stability);
    const double lapse = W(11) * std::pow(Difficulty(difficulty), -W(12)) * (std::pow(s + 1, W(13)) - 1) *
                         std::exp(W(14) * (1 - retrievability));
    // A right answer later the same day multiplies S by e^(w17 w18): even then
    // a miss must leave the item less stable than before it.
    return std::fmin(lapse, s / std::exp(W(17) * W(18)));
}

double StabilityAfterSameDay(double stability, Grade grade) {
    return Stability(stability) * std::exp(W(17) * (G(grade) - 3 + W(18)));
}

int IntervalDays(double stability) {
    const double days = Stability(stability) / kFactor * (std::pow(kDesiredRetention, 1 / kDecay) - 1);
    return int(std::nearbyint(Within(days, 1, kMaximumInterval)));
}

MemoryState Review(const std::optional<MemoryState>& before, Grade grade, Day day) {
    double difficulty = 0, stability = 0;
    if (!before) {
        difficulty = InitialDifficulty(grade);
        stability = InitialStability(grade);
    } else {
        // An answer dated before the last one (the clock set back) counts as
        // one on the same day: no negative time, no lost item.
        const int elapsed = std::max(day - before->lastReview, 0);
        difficulty = NextDifficulty(before->difficulty, grade);
        if (elapsed == 0) {
            stability = StabilityAfterSameDay(before->stability, grade);
        } else {
            const double r = Retrievability(elapsed, before->stability);
            stability = grade == Grade::Again ? StabilityAfterLapse(before->difficulty, before->stability, r)
                                              : StabilityAfterRecall(before->difficulty, before->stability, r, grade);
        }
    }
    stability = Stability(stability);
    return MemoryState{difficulty, stability, day, day + IntervalDays(stability)};
}

std::optional<MemoryState> Replay(const std::vector<DatedAnswer>& answers) {
    std::optional<MemoryState> state;
    for (const DatedAnswer& a : answers) state = Review(state, GradeOf(a.right), a.day);
    return state;
}

Day DueOn(const MemoryState& state, Day today) { return state.lastReview > today ? today : state.due; }

bool IsDue(const MemoryState& state, Day today) { return DueOn(state, today) <= today; }

int DaysOverdue(const MemoryState& state, Day today) { return std::max(today - DueOn(state, today), 0); }

bool IsLearnt(const MemoryState& state) { return state.stability > kLearntStability; }

}  // namespace ardow
