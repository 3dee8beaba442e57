#pragma once
// When each quiz item should be asked again, by the memory model of the Free
// Spaced Repetition Scheduler, version FSRS-5 (Jarrett Ye, open-spaced-
// repetition; the scheduler Anki uses), with its published default weights.
//
// An item's memory has a difficulty D (1 to 10) and a stability S in days: the
// time after which the chance of recalling it, its retrievability R, has
// fallen to 90 %. Each answer moves D and S; the item falls due again when R
// has fallen to the desired retention. The schedule counts whole calendar
// days: an answer given on the day of the item's last answer (a second run on
// the same evening) counts with FSRS-5's same-day formula, and an answer dated
// before the last one (the clock set back) counts as one on the same day.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ardow {

// A calendar day, counted from 1970-01-01.
using Day = int;
// Nullopt unless the text is a real date YYYY-MM-DD of the years 1900 to 9999.
std::optional<Day> DayFromText(std::string_view text);
std::string DayText(Day day);

// The model's four grades. The quizzes judge right or wrong: a right answer
// is Good, a miss Again.
enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };
constexpr Grade GradeOf(bool right) { return right ? Grade::Good : Grade::Again; }

// FSRS-5's default weights w0 to w18.
inline constexpr std::array<double, 19> kMemoryWeights{
    0.40255, 1.18385, 3.173,  15.69105, 7.1949,  0.5345, 1.4604,  0.0046, 1.54575, 0.1192,
    1.01925, 1.9395,  0.11,   0.29605,  2.2698,  0.2315, 2.9898,  0.51655, 0.6621};
inline constexpr double kDesiredRetention = 0.9;
inline constexpr int kMaximumInterval = 36500;  // days
inline constexpr double kMinimumStability = 0.01;  // days
// An item whose stability is above this counts as learnt.
inline constexpr double kLearntStability = 21;

// The memory of an item answered at least once; an item never answered has none.
struct MemoryState {
    double difficulty = 0;
    double stability = 0;  // days
    Day lastReview = 0;
    Day due = 0;
    bool operator==(const MemoryState&) const = default;
};

// The model's formulas, one each.
// R(t, S) = (1 + FACTOR t / S)^DECAY, DECAY = -0.5, FACTOR = 19/81: 0.9 at t = S.
double Retrievability(double elapsedDays, double stability);
// S0(G) = w[G-1].
double InitialStability(Grade grade);
// D0(G) = w4 - e^(w5 (G-1)) + 1, within 1..10.
double InitialDifficulty(Grade grade);
// D moves by -w6 (G-3), damped by (10-D)/9, then reverts by w7 toward D0(Easy).
double NextDifficulty(double difficulty, Grade grade);
// After a right answer (Hard, Good, Easy), t >= 1 day after the last one.
double StabilityAfterRecall(double difficulty, double stability, double retrievability, Grade grade);
// After a miss, t >= 1 day after the last answer.
double StabilityAfterLapse(double difficulty, double stability, double retrievability);
// After an answer on the day of the last one: S e^(w17 (G-3+w18)).
double StabilityAfterSameDay(double stability, Grade grade);
// Days until R falls to the desired retention, whole, 1 to kMaximumInterval.
int IntervalDays(double stability);

// One answer given on `day`: a new item starts its memory, a known one moves on.
MemoryState Review(const std::optional<MemoryState>& before, Grade grade, Day day);

// An item's answers in the order given, as the progress file keeps them.
struct DatedAnswer {
    Day day = 0;
    bool right = false;
};
// Nullopt for no answer at all.
std::optional<MemoryState> Replay(const std::vector<DatedAnswer>& answers);

// The day an item falls due. An item last answered after `today` was
// scheduled by a clock that ran ahead: it is due today, so it is never lost.
Day DueOn(const MemoryState& state, Day today);
bool IsDue(const MemoryState& state, Day today);
// 0 for an item due today or not yet due.
int DaysOverdue(const MemoryState& state, Day today);
bool IsLearnt(const MemoryState& state);

// The items due on `today`, most overdue first, then in key order.
template <class Key>
std::vector<Key> DueItems(const std::map<Key, MemoryState>& items, Day today) {
    std::vector<std::pair<Day, Key>> due;
    for (const auto& [key, state] : items)
        if (IsDue(state, today)) due.emplace_back(DueOn(state, today), key);
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Key> keys;
    keys.reserve(due.size());
    for (auto& d : due) keys.push_back(std::move(d.second));
    return keys;
}

// The next day with a review and how many items it holds: today with every
// item due, else the first day one falls due. Nullopt for no item at all.
struct NextReview {
    Day day = 0;
    int items = 0;
};
template <class Key>
std::optional<NextReview> NextReviewOf(const std::map<Key, MemoryState>& items, Day today) {
    std::optional<NextReview> next;
    for (const auto& entry : items) {
        const Day day = std::max(DueOn(entry.second, today), today);
        if (!next || day < next->day)
            next = NextReview{day, 1};
        else if (day == next->day)
            ++next->items;
    }
    return next;
}

}  // namespace ardow
