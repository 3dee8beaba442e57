#pragma once
// What the learner has done in the quizzes, kept from one run of the program
// to the next: per quiz the runs played with the last and the best score of
// the ordinary ones, and a record of each run (its day, kind and answers); per
// item asked how often it was asked and missed, the right answers in a row
// since it was last missed, the date and verdict of its last answer, and its
// memory by the review schedule (quiz/memory_schedule.h).
// An item missed and not yet answered right twice in a row since is in the
// quiz's practice set; an item whose memory has fallen due is due for review.
//
// Every answer counts alike for an item, whatever the run: its counts, its
// streak and its memory (a right answer as Good, a miss as Again; the time
// taken does not count). A practice or review run is recorded apart: it
// never changes the quiz's last or best score, which are its ordinary runs'.
#include <array>
#include <compare>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/memory_schedule.h"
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
    MemoryState memory;   // from every answer; its last review is the day of `date`
};

// An ordinary run asks any item; a practice run the quiz's practice set; a
// review run the items due, of every quiz.
enum class RunKind { Ordinary, Practice, Review };

struct QuizRecord {
    int runs = 0;       // ordinary runs
    int lastScore = 0;  // percent, of the last ordinary run with an answer
    int bestScore = 0;  // of the ordinary runs
    int practiceRuns = 0;
    int reviewRuns = 0;  // review runs that asked something of this quiz
    int AllRuns() const { return runs + practiceRuns + reviewRuns; }
};

// One run of a quiz with at least one answer. A review run asks of several
// quizzes: each keeps its own part of it.
struct RunRecord {
    int serial = 0;    // its quiz's runs of every kind, up to this one
    std::string date;  // of its first answer, YYYY-MM-DD
    RunKind kind = RunKind::Ordinary;
    int right = 0, wrong = 0;
    bool operator==(const RunRecord&) const = default;
};
// The newest runs of each quiz that the book keeps; older ones are let go.
constexpr std::size_t kKeptRuns = 200;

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

// The quiz's record with one more run of that kind and score: only an
// ordinary run moves the last and the best score.
QuizRecord WithRun(const QuizRecord& before, RunKind kind, int right, int wrong);

// What the memory of a quiz's items says on a day.
struct MemorySummary {
    int due = 0;         // due for review that day
    int learnt = 0;      // stability above kLearntStability
    int neverAsked = 0;  // items the quiz asks that were never answered
    std::optional<NextReview> next;  // the day of its next review, and how many fall due then
};

class ProgressBook {
public:
    // One run's answers, in the order given, and the run itself when it had any.
    void RecordRun(QuizKind quiz, const std::vector<AnsweredItem>& answers, const std::string& date,
                   RunKind kind = RunKind::Ordinary);
    // The answer's text is kept on one line: control characters become blanks
    // and it is cut to kLongestAnswer bytes.
    void RecordAnswer(const AnsweredItem& answer, const std::string& date);
    void SetQuiz(QuizKind quiz, const QuizRecord& record) { quizzes_[std::size_t(quiz)] = record; }
    // The run of that serial replaced, or added in the order of the serials;
    // past kKeptRuns the oldest is let go.
    void PutRun(QuizKind quiz, const RunRecord& run);
    // The quiz's runs kept, oldest first.
    const std::vector<RunRecord>& Runs(QuizKind quiz) const { return runs_[std::size_t(quiz)]; }
    bool InPracticeSet(const ItemKey& key) const;
    bool PracticeSetEmpty(QuizKind quiz) const;
    // Items of the quiz missed at least once, most often missed first (ties by key).
    std::vector<std::pair<ItemKey, ItemRecord>> MostMissed(QuizKind quiz) const;
    void Forget(QuizKind quiz);
    const QuizRecord& Quiz(QuizKind quiz) const { return quizzes_[std::size_t(quiz)]; }
    const std::map<ItemKey, ItemRecord>& Items() const { return items_; }

    // Reviews, across every quiz. An item last answered after `today` (a
    // clock set back) is due today, so no item is ever lost to the clock.
    // The items due on `today`, most overdue first, then in the order of
    // ItemKey (the quizzes in the order of the Quiz menu).
    std::vector<ItemKey> DueItems(Day today) const;
    int DueCount(Day today) const;
    // Today and how many are due with any item due; else the first day an
    // item falls due and how many do then. Nullopt with no item answered.
    std::optional<NextReview> NextDue(Day today) const;
    MemorySummary Memory(QuizKind quiz, Day today) const;

    // The text of the present layout (version 2).
    std::string ToText() const;
    // Nullopt for a text that this program did not write: another first line,
    // a line it cannot read or cut short, an item out of range or of a quiz
    // never played, counts that cannot be, a day that does not exist, an
    // answer no quiz gives, a memory the schedule cannot give.
    // A text of the first layout (version 1) is read and brought over; it
    // kept no record of each run and, per item, only the day and verdict of
    // the last answer, so each item's memory is its answers replayed in the
    // order the counts allow (the misses before the last one first, then the
    // right answers before it, the last miss, and the streak since), all on
    // that day; at most the last kReplayedAnswers of them.
    static std::optional<ProgressBook> FromText(std::string_view text);

private:
    std::map<ItemKey, MemoryState> MemoryStates(std::optional<QuizKind> quiz) const;

    std::map<ItemKey, ItemRecord> items_;
    std::array<QuizRecord, kQuizKindCount> quizzes_{};
    std::array<std::vector<RunRecord>, kQuizKindCount> runs_{};
};

// A first-layout item's answers replayed beyond this many settle nothing more.
constexpr int kReplayedAnswers = 100;
// How many items a quiz asks: each item number with each of its questions.
int QuizItemCount(QuizKind quiz);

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
// The book as the progress file holds it, for what is only shown: read
// without its lock, changing nothing. A file missing, unreadable or damaged
// gives an empty book; LoadProgress tells of it when the book is next used.
ProgressBook PeekProgress();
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
// the next one that can. Each quiz answered in the run counts one run of the
// run's kind, with a run record of its answers.
class RunRecorder {
public:
    void Begin(RunKind kind = RunKind::Ordinary);
    ProgressUpdate Answer(const AnsweredItem& answer, const std::string& date);
    // Saves what is still unsaved; nothing to do gives success.
    ProgressUpdate SaveUnsaved();
    bool AllSaved() const { return unsaved_.empty(); }
    RunKind Kind() const { return kind_; }

private:
    void AddTo(ProgressBook& book);

    // What the run asked of one quiz.
    struct QuizPart {
        int right = 0, wrong = 0;
        std::string date;      // of its first answer
        bool counted = false;  // the run is in the file's count of the quiz's runs
        int serial = 0;        // of its run record
        QuizRecord before;     // the quiz's record without this run
        QuizRecord written;    // as this run last saved it
    };
    RunKind kind_ = RunKind::Ordinary;
    std::map<QuizKind, QuizPart> parts_;
    std::vector<std::pair<AnsweredItem, std::string>> unsaved_;  // with the date of each
};

// The local date of the moment, YYYY-MM-DD; today's.
std::string DateText(std::time_t moment);
std::string TodayText();
Day Today();
// Today's date from `source` instead of the clock, until it is set to nothing:
// so tests fix the day that answers are dated and reviews fall due by.
void SetTodaySource(std::function<std::string()> source);
// A run's score in percent, as the score message rounds it.
int ScorePercent(int right, int wrong);

}  // namespace ardow
