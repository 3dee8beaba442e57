#include "quiz/review.h"

namespace ardow {

namespace {

std::string Items(int n) { return std::to_string(n) + (n == 1 ? " item" : " items"); }

}  // namespace

std::string ReviewMenuCaption(int due) { return "&Review Due (" + std::to_string(due) + ")..."; }

std::string DayFromToday(Day day, Day today) {
    if (day <= today) return "today";
    if (day == today + 1) return "tomorrow";
    return DayText(day);
}

std::string NextReviewLine(const std::optional<NextReview>& next, Day today) {
    if (!next) return "Next review: none scheduled";
    return "Next review: " + DayFromToday(next->day, today) + ", " + Items(next->items);
}

std::string NothingDueText(const std::optional<NextReview>& next, Day today) {
    if (!next) return "Nothing is due for review: no quiz item has been answered yet.";
    return "Nothing is due for review today.  The next review is " + DayFromToday(next->day, today) + ", " +
           Items(next->items) + ".";
}

}  // namespace ardow
