#pragma once
// The texts of Quiz > Review Due: its menu caption, what it says when nothing
// is due, and the line under a review's score.
#include <optional>
#include <string>

#include "quiz/memory_schedule.h"

namespace ardow {

// The caption of the review's messages and the name its status line gives it.
inline constexpr const char* kReviewCaption = "Review Due";

// "&Review Due (7)...": the items due today.
std::string ReviewMenuCaption(int due);
// When a day falls, as the review's messages say it: "today", "tomorrow",
// else its date, YYYY-MM-DD.
std::string DayFromToday(Day day, Day today);
// "Next review: tomorrow, 7 items"; for a book with no item, no next review.
std::string NextReviewLine(const std::optional<NextReview>& next, Day today);
// With nothing due today: when the next item falls due, or that none is scheduled.
std::string NothingDueText(const std::optional<NextReview>& next, Day today);

}  // namespace ardow
