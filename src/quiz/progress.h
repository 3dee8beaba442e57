#pragma once
// What the learner has done in the quizzes, kept from one run of the program
// to the next: per quiz the runs played with the last and the best score, per
// item asked how often it was asked and missed, the right answers in a row
// since it was last missed, and the date and verdict of its last answer.
// An item missed and not yet answered right twice in a row since is in the
// quiz's practice set.
#include <array>
#include <compare>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/quiz_table.h"
#include "ui/files.h"

namespace ardow {


// One item asked, and which of its quiz's questions (the table's letters: the
// Messier quiz asks an object's number 'N' and its type 'T', the others '-').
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
// Counts stop here, so that the file never holds one its reader refuses.
constexpr int kLargestCount = 1000000;
// Longer than any answer a quiz gives (a list line and a little); a longer
// answer is cut, and one in the file is not ours.
constexpr std::size_t kLongestAnswer = 300;

struct AnsweredItem {
    ItemKey key;
    bool right = false;
    std::string answer;
};

// The quiz's record with one more run of that score.
QuizRecord WithRun(const QuizRecord& before, int right, int wrong);

class ProgressBook {
public:
    // One run's answers, in the order given, and the run itself when it had any.
    void RecordRun(QuizKind quiz, const std::vector<AnsweredItem>& answers, const std::string& date);
    // The answer's text is kept on one line: control characters become blanks
    // and it is cut to kLongestAnswer bytes.
    void RecordAnswer(const AnsweredItem& answer, const std::string& date);
    void SetQuiz(QuizKind quiz, const QuizRecord& record) { quizzes_[std::size_t(quiz)] = record; }
    bool InPracticeSet(const ItemKey& key) const;
    bool PracticeSetEmpty(QuizKind quiz) const;
    // Items of the quiz missed at least once, most often missed first (ties by key).
    std::vector<std::pair<ItemKey, ItemRecord>> MostMissed(QuizKind quiz) const;
    void Forget(QuizKind quiz);
    const QuizRecord& Quiz(QuizKind quiz) const { return quizzes_[std::size_t(quiz)]; }
    const std::map<ItemKey, ItemRecord>& Items() const { return items_; }

    std::string ToText() const;
    // Nullopt for a text that this program did not write: another first line,
    // a line it cannot read or cut short, an item out of range or of a quiz
    // never played, counts that cannot be, a day that does not exist, an
    // answer no quiz gives.
    static std::optional<ProgressBook> FromText(std::string_view text);

private:
    std::map<ItemKey, ItemRecord> items_;
    std::array<QuizRecord, kQuizKindCount> quizzes_{};
};

// The progress file, kept beside the option sets.
std::string ProgressFile();

// The book from the progress file, read under its lock. A damaged file (read,
// but not as this program writes it) is set aside under another name and a
// fresh book started, with `message` saying so. A file that cannot be read
// (no permission, a read error, no regular file) is left as it is, with a
// message; like one that could not be set aside, it is then not `writable`,
// so it is never saved over.
struct LoadedProgress {
    ProgressBook book;
    std::string message;
    bool writable = true;
};
LoadedProgress LoadProgress();
// Through a temporary file and a rename; on failure a message naming the file and why.
ui::WriteResult SaveProgress(const ProgressBook& book);

// A change of the progress file: under its lock the file is read again, the
// change made to what it holds now and the result saved, so that copies of
// the program saving at once lose nothing of each other's.
struct ProgressUpdate {
    ui::WriteResult saved;  // on failure why; nothing was written then
    std::string notice;     // what the user is told even so (a damaged file set aside)
    ProgressBook book;      // as saved
};
ProgressUpdate UpdateProgress(const std::function<void(ProgressBook&)>& change);

// One run's answers, each added to the progress file as it is given, so that
// a run cut off (the window closed, the session ended, the program killed)
// counts as far as it went. Answers that could not be saved are saved with
// the next one that can.
class RunRecorder {
public:
    void Begin(QuizKind quiz);
    // A review's answers: each item's record moves on, and no quiz gains a run.
    void BeginReview();
    ProgressUpdate Answer(const AnsweredItem& answer, const std::string& date);
    // Saves what is still unsaved; nothing to do gives success.
    ProgressUpdate SaveUnsaved();
    bool AllSaved() const { return unsaved_.empty(); }

private:
    void AddTo(ProgressBook& book);

    QuizKind quiz_ = QuizKind::Con;
    int right_ = 0, wrong_ = 0;
    std::vector<std::pair<AnsweredItem, std::string>> unsaved_;  // with the date of each
    bool review_ = false;   // the answers count in no quiz's runs
    bool counted_ = false;  // the run is in the file's count of runs
    QuizRecord before_;     // the quiz's record without this run
    QuizRecord written_;    // as this run last saved it
};

// The local date of the moment, YYYY-MM-DD; today's.
std::string DateText(std::time_t moment);
std::string TodayText();
// A run's score in percent, as the score message rounds it.
int ScorePercent(int right, int wrong);

}  // namespace ardow
