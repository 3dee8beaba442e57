/*
 * Draws a random question by rejection: indexes are drawn until one is askable and absent from the
 * recent picks, and the winner is then pushed onto that history.
 */
#include "quiz/pick.h"

#include <algorithm>

namespace ardow {

bool InPickHistory(const PickHistoryRow& row, int16_t candidate, int depth) {
    return std::any_of(row.begin(), row.begin() + depth, [&](uint8_t slot) { return int16_t(slot) == candidate; });
}

void PushPickHistory(PickHistoryRow& row, int16_t pick) {
    // Runs from the oldest slot down; the other way round, the newest pick would be copied over
    // all the others.
    for (std::size_t slot = row.size() - 1; slot > 0; --slot) row[slot] = row[slot - 1];
    row[0] = uint8_t(pick);
}

int CountAskable(const std::vector<bool>& askable) { return int(std::count(askable.begin(), askable.end(), true)); }

std::optional<int16_t> PickQuestion(PickHistoryRow& row, int first, const std::vector<bool>& askable,
                                    const std::function<int(int)>& random, int historyDepth) {
    // Keeps row.begin() + depth within the row and gives the count test below the depth really
    // searched.
    historyDepth = std::clamp(historyDepth, 0, int(row.size()));
    if (CountAskable(askable) <= historyDepth) return std::nullopt;
    const int count = int(askable.size());
    for (;;) {
        const int i = random(count);
        if (i < 0 || i >= count || !askable[std::size_t(i)]) continue;
        const auto candidate = int16_t(first + i);
        if (InPickHistory(row, candidate, historyDepth)) continue;
        PushPickHistory(row, candidate);
        return candidate;
    }
}

}  // namespace ardow
