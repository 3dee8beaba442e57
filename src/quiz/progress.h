#pragma once
// What the learner has done in the quizzes, kept from one run of the program
// to the next: per quiz the runs played with the last and the best score, per
// item asked how often it was asked and missed, the right answers in a row
// since it was last missed, and the date and verdict of its last answer.
// An item missed and not yet answered right twice in a row since is in the
// quiz's practice set.
#include <array>
#include <compare>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/quiz_table.h"
#include "ui/files.h"

namespace ardow {


// One item asked. The Messier quiz asks two things of an object, its number
// ('N') and its type ('T'); the other quizzes one ('-').
struct ItemKey {
    QuizKind quiz = QuizKind::Con;
    char question = '-';
    int number = 0;
    auto operator<=>(const ItemKey&) const = default;
};

struct ItemRecord {
    int asked = 0;
    int missed = 0;
    int streak = 0;       // right answers in a row since the last miss
    std::string date;     // of the last answer, YYYY-MM-DD
    bool lastRight = false;
    std::string answer;   // the right answer, as the verdict gave it
};

struct QuizRecord {
    int runs = 0;
    int lastScore = 0;  // percent, of the last run with an answer
    int bestScore = 0;
};

// Two right answers in a row take a missed item out of the practice set.
constexpr int kPracticeStreak = 2;

struct AnsweredItem {
    ItemKey key;
    bool right = false;
    std::string answer;
};

class ProgressBook {
public:
    // One run's answers, in the order given, and the run itself when it had any.
    void RecordRun(QuizKind quiz, const std::vector<AnsweredItem>& answers, const std::string& date);
    void RecordAnswer(const AnsweredItem& answer, const std::string& date);
    bool InPracticeSet(const ItemKey& key) const;
    bool PracticeSetEmpty(QuizKind quiz) const;
    // Items of the quiz missed at least once, most often missed first (ties by key).
    std::vector<std::pair<ItemKey, ItemRecord>> MostMissed(QuizKind quiz) const;
    void Forget(QuizKind quiz);
    const QuizRecord& Quiz(QuizKind quiz) const { return quizzes_[std::size_t(quiz)]; }
    const std::map<ItemKey, ItemRecord>& Items() const { return items_; }

    std::string ToText() const;
    // Nullopt for a text that this program did not write: another first line,
    // a line it cannot read, an item out of range, counts that cannot be.
    static std::optional<ProgressBook> FromText(std::string_view text);

private:
    std::map<ItemKey, ItemRecord> items_;
    std::array<QuizRecord, kQuizKindCount> quizzes_{};
};

// The progress file, kept beside the option sets.
std::string ProgressFile();

// The book from the progress file. A damaged file is set aside under another
// name and a fresh book started, with `message` saying so; when it cannot be
// set aside `writable` is false, so it is never overwritten.
struct LoadedProgress {
    ProgressBook book;
    std::string message;
    bool writable = true;
};
LoadedProgress LoadProgress();
// Through a temporary file and a rename; on failure a message naming the file and why.
ui::WriteResult SaveProgress(const ProgressBook& book);

// The local date, YYYY-MM-DD.
std::string TodayText();
// A run's score in percent, as the score message rounds it.
int ScorePercent(int right, int wrong);

}  // namespace ardow
