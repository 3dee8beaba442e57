#pragma once
// Picking a question: the five-slot history of each quiz kind and the rule
// that draws a random item passing the quiz's own tests and not asked lately.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ardow {

// The last five picks of one quiz kind, newest in slot 0, each as its low byte.
using PickHistoryRow = std::array<uint8_t, 5>;

// True when one of the newest `depth` slots (all five unless told), read as
// an unsigned byte, equals the candidate.
bool InPickHistory(const PickHistoryRow& row, int16_t candidate, int depth = 5);
// Shifts every slot one place older (the oldest is dropped) and stores the
// pick's low byte as the newest.
void PushPickHistory(PickHistoryRow& row, int16_t pick);

// One more item than the history holds: with this many items passing the
// quiz's tests at least one is always outside the history, so a pick ends.
constexpr int kMinAskable = 6;

int CountAskable(const std::vector<bool>& askable);

// Picks item first + i for a drawn i with askable[i] set and the item not
// among the row's newest `historyDepth` picks, pushes it onto the row and
// returns it. `random(n)` gives 0..n-1. When no more than historyDepth items
// are askable no pick could be sure to succeed: nothing is drawn, the row is
// untouched and nullopt is returned.
std::optional<int16_t> PickQuestion(PickHistoryRow& row, int first, const std::vector<bool>& askable,
                                    const std::function<int(int)>& random, int historyDepth = kMinAskable - 1);

}  // namespace ardow
