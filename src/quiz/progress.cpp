/*
 * Keeps what the learner has answered, quiz by quiz and item by item, in one text file. A
 * ProgressBook holds the counts, the latest runs and each item's memory state; ToText writes it
 * and FromText reads it back, refusing the whole text at the first line that breaks a rule.
 * UpdateProgress reads, changes and writes the file under a single lock, so that several copies of
 * the program can share it. RunRecorder sends every answer through UpdateProgress as it is given,
 * and holds on to those that could not be saved.
 */
#include "quiz/progress.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "chart/messier.h"
#include "quiz/memory_schedule.h"
#include "ui/file_lock.h"
#include "ui/files.h"

namespace ardow {

namespace {

constexpr std::string_view kFirstLine = "Ardo Night Tutor progress 2";
constexpr std::string_view kFirstLineV1 = "Ardo Night Tutor progress 1";
constexpr const char* kProgressFileName = "progress.txt";
// Far more than every item of every quiz with long answers and the runs kept; a bigger file is not ours.
constexpr std::size_t kLargestFile = 1 << 20;
// Difficulty and stability are kept to a millionth: more than any interval needs.
constexpr int kMemoryDecimals = 6;

// Takes up to count words, split at single spaces, and leaves the remainder in rest: "a b c d"
// with count 2 gives "a", "b" and rest "c d". Two spaces in a row yield an empty word, and a short
// line yields fewer words, so callers check the size before indexing.
std::vector<std::string_view> Words(std::string_view line, std::size_t count, std::string_view& rest) {
    std::vector<std::string_view> words;
    while (words.size() < count) {
        const std::size_t end = line.find(' ');
        words.push_back(line.substr(0, end));
        line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
        if (end == std::string_view::npos) break;
    }
    rest = line;
    return words;
}

// The whole word must be the number: "12x" stops early at the x and fails, as does a value too
// large for an int. A leading plus sign or space is not accepted either.
std::optional<int> Number(std::string_view word, int lo, int hi) {
    int v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || word.empty() || v < lo || v > hi)
        return std::nullopt;
    return v;
}

// A decimal as the writer writes it; never NaN or infinite.
std::optional<double> Decimal(std::string_view word, double lo, double hi) {
    double v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v, std::chars_format::fixed);
    // The range is written as a negated test because every comparison with NaN is false; v < lo ||
    // v > hi would let it through.
    if (ec != std::errc() || end != word.data() + word.size() || word.empty() || !(v >= lo && v <= hi))
        return std::nullopt;
    return v;
}

std::string DecimalText(double v) {
    char text[64];
    // Fixed notation with six decimals always writes a point, so stripping zeros cannot eat into
    // the whole part: "2.500000" becomes "2.5", and "10.000000" becomes "10." and then "10".
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, kMemoryDecimals).ptr;
    std::string_view digits(text, std::size_t(end - text));
    while (digits.back() == '0') digits.remove_suffix(1);
    if (digits.back() == '.') digits.remove_suffix(1);
    return std::string(digits);
}

// An answer as one line of the file holds it. A newline lost or changed (a
// flipped bit) joins two lines and would hide the second in the answer of the
// first: so an answer never holds what starts a line.
std::string OneLineAnswer(std::string answer) {
    // Running this on its own result changes nothing, and FromText relies on that to recognise an
    // answer the writer could have written. The cast to unsigned keeps UTF-8 bytes above 0x7F from
    // looking like negative control characters.
    for (char& c : answer)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    if (answer.size() > kLongestAnswer) {
        // The byte at cut is the first one dropped. While it is a UTF-8 continuation byte the cut
        // moves back, so a character that would be split is dropped whole.
        std::size_t cut = kLongestAnswer;
        while (cut > 0 && (static_cast<unsigned char>(answer[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        answer.resize(cut);
    }
    // Only the space that ends the word is replaced, so the length stays the same: "an item here"
    // becomes "an item_here".
    for (const std::string_view lineStart : {"item ", "quiz ", "run "})
        for (std::size_t at = answer.find(lineStart); at != std::string::npos; at = answer.find(lineStart, at))
            answer[at + lineStart.size() - 1] = '_';
    return answer;
}

std::optional<QuizKind> KindFromId(std::string_view id) {
    for (const auto& k : kQuizKinds)
        if (id == k.id) return k.kind;
    return std::nullopt;
}

bool QuestionFits(QuizKind quiz, char question) {
    return question != '\0' && std::string_view(KindInfo(quiz).questions).find(question) != std::string_view::npos;
}

// The order must match RunKind, as the index is cast to the enum and back. The words are also part
// of the file's format, so a changed one makes existing files unreadable.
constexpr std::array<std::string_view, 3> kRunKindWords = {"ordinary", "practice", "review"};

std::optional<RunKind> RunKindFromWord(std::string_view word) {
    for (std::size_t i = 0; i < kRunKindWords.size(); ++i)
        if (word == kRunKindWords[i]) return RunKind(i);
    return std::nullopt;
}

// The count of a quiz's runs of that kind.
int QuizRecord::*RunsOfKind(RunKind kind) {
    // A pointer to member lets WithRun raise the count and FromText check against it through one
    // mapping.
    return kind == RunKind::Ordinary ? &QuizRecord::runs
           : kind == RunKind::Practice ? &QuizRecord::practiceRuns
                                       : &QuizRecord::reviewRuns;
}

// The last day the file can hold.
const Day kLastDay = *DayFromText("9999-12-31");

// The answers a first-layout item's counts allow, oldest first: the misses
// before the last one, the right answers before it, the last miss, the
// streak; of them only the newest kReplayedAnswers.
std::vector<DatedAnswer> FirstLayoutAnswers(const ItemRecord& r, Day day) {
    // For 5 asked, 2 missed and a streak of 1, the parts are 1 miss, 2 right, 1 miss and 1 right.
    // They add up to the number asked.
    const int lastMiss = r.missed > 0 ? 1 : 0;
    const std::pair<int, bool> parts[] = {
        {r.missed - lastMiss, false}, {r.asked - r.missed - r.streak, true}, {lastMiss, false}, {r.streak, true}};
    int room = kReplayedAnswers;
    int taken[4] = {};
    // Room is handed out from the newest part backwards, so old answers are the ones cut. Were
    // there room for 3 in that example, the streak, the last miss and one right answer would stay.
    for (int i = 3; i >= 0; --i) {
        taken[i] = std::clamp(parts[i].first, 0, room);
        room -= taken[i];
    }
    std::vector<DatedAnswer> answers;
    // All answers get the same day, since an item line of that layout has just the date of the
    // last one.
    for (int i = 0; i < 4; ++i) answers.insert(answers.end(), std::size_t(taken[i]), DatedAnswer{day, parts[i].second});
    return answers;
}

}  // namespace

int ScorePercent(int right, int wrong) {
    const int judged = right + wrong;
    // Rounds to the nearest whole: 2 right and 1 wrong give 67. With nothing judged the score is
    // 0, which avoids a division by zero.
    return judged > 0 ? int(std::lround(double(right) * 100 / judged)) : 0;
}

QuizRecord WithRun(const QuizRecord& before, RunKind kind, int right, int wrong) {
    QuizRecord q = before;
    int& runs = q.*RunsOfKind(kind);
    runs = std::min(runs + 1, kLargestCount);
    if (kind == RunKind::Ordinary) {
        q.lastScore = ScorePercent(right, wrong);
        // Looks at before.runs because q.runs has already been raised. The first ordinary run sets
        // the best score whatever it is, even 0.
        q.bestScore = before.runs == 0 ? q.lastScore : std::max(before.bestScore, q.lastScore);
    }
    return q;
}

int QuizItemCount(QuizKind quiz) {
    const QuizKindInfo& info = KindInfo(quiz);
    int numbers = info.last - info.first + 1;
    static_assert(kNeverAskedMessier >= kLowestMessier && kNeverAskedMessier <= kHighestMessier);
    // Each number counts once per question letter, so the exclusion is taken off before the
    // multiplication: 10 numbers with one left out and two letters make 18 items.
    if (quiz == QuizKind::Mes) --numbers;  // kNeverAskedMessier is never asked
    return numbers * int(std::string_view(info.questions).size());
}

void ProgressBook::RecordAnswer(const AnsweredItem& a, const std::string& date) {
    // A new key gets an empty record here, so whether the item was known must be read before asked
    // is raised. The branches below keep missed + streak within asked, a rule FromText enforces on
    // reading.
    ItemRecord& r = items_[a.key];
    const bool known = r.asked > 0;
    r.asked = std::min(r.asked + 1, kLargestCount);
    if (a.right) {
        r.streak = std::min(r.streak + 1, kLargestCount);
        // Past the largest count the misses make room for the streak.
        r.missed = std::min(r.missed, r.asked - r.streak);
    } else {
        // At the largest count asked no longer grows, so the misses are held to it.
        r.missed = std::min(r.missed + 1, r.asked);
        r.streak = 0;
    }
    r.lastRight = a.right;
    r.date = date;
    r.answer = OneLineAnswer(a.answer);
    // A date that cannot be read falls back on the day of the previous review, so the schedule
    // still has a day to work from.
    const Day day = DayFromText(date).value_or(r.memory.lastReview);
    // An item without an earlier answer is passed as nullopt, so its blank memory state is not
    // taken for a real one.
    r.memory = Review(known ? std::optional(r.memory) : std::nullopt, GradeOf(a.right), day);
    r.memory.due = std::min(r.memory.due, kLastDay);
}

void ProgressBook::RecordRun(QuizKind quiz, const std::vector<AnsweredItem>& answers, const std::string& date,
                             RunKind kind) {
    // A run without answers leaves no trace; its line would have no right or wrong answers, which
    // FromText refuses.
    if (answers.empty()) return;
    int right = 0;
    for (const auto& a : answers) {
        RecordAnswer(a, date);
        right += a.right ? 1 : 0;
    }
    const int wrong = int(answers.size()) - right;
    // The count is raised first, because the new total then serves as the run's serial: after
    // three runs of any kind, this one gets 4.
    SetQuiz(quiz, WithRun(Quiz(quiz), kind, right, wrong));
    PutRun(quiz, {Quiz(quiz).AllRuns(), date, kind, right, wrong});
}

void ProgressBook::PutRun(QuizKind quiz, const RunRecord& run) {
    // In the order of the serials: a run saved again after newer ones (another
    // copy's) keeps its place, or is let go with the oldest.
    std::vector<RunRecord>& runs = runs_[std::size_t(quiz)];
    // A run with a known serial is overwritten, which lets RunRecorder save the same growing run
    // after each answer without adding records.
    const auto at = std::lower_bound(runs.begin(), runs.end(), run.serial,
                                     [](const RunRecord& r, int serial) { return r.serial < serial; });
    if (at != runs.end() && at->serial == run.serial)
        *at = run;
    else
        runs.insert(at, run);
    if (runs.size() > kKeptRuns) runs.erase(runs.begin(), runs.end() - std::ptrdiff_t(kKeptRuns));
}

bool ProgressBook::InPracticeSet(const ItemKey& key) const {
    const auto it = items_.find(key);
    // An item enters with its first miss and leaves after kPracticeStreak right answers in a row.
    // A later miss sets the streak to 0 and brings it back.
    return it != items_.end() && it->second.missed > 0 && it->second.streak < kPracticeStreak;
}

bool ProgressBook::PracticeSetEmpty(QuizKind quiz) const {
    return std::none_of(items_.begin(), items_.end(),
                        [&](const auto& item) { return item.first.quiz == quiz && InPracticeSet(item.first); });
}

std::vector<std::pair<ItemKey, ItemRecord>> ProgressBook::MostMissed(QuizKind quiz) const {
    std::vector<std::pair<ItemKey, ItemRecord>> missed;
    for (const auto& item : items_)
        if (item.first.quiz == quiz && item.second.missed > 0) missed.push_back(item);
    // The stable sort leaves items with equal misses in the order items_ has them, so the list
    // does not shuffle between calls.
    std::stable_sort(missed.begin(), missed.end(),
                     [](const auto& a, const auto& b) { return a.second.missed > b.second.missed; });
    return missed;
}

void ProgressBook::Forget(QuizKind quiz) {
    // Items, counts and runs have to go together: ToText writes no quiz line for a quiz without
    // runs, and FromText refuses an item or run whose quiz line is absent.
    std::erase_if(items_, [&](const auto& item) { return item.first.quiz == quiz; });
    quizzes_[std::size_t(quiz)] = QuizRecord{};
    runs_[std::size_t(quiz)].clear();
}

std::map<ItemKey, MemoryState> ProgressBook::MemoryStates(std::optional<QuizKind> quiz) const {
    std::map<ItemKey, MemoryState> states;
    // The hint at the end makes each insertion cheap when the keys arrive in ascending order; in
    // any other order the result is still right.
    for (const auto& [key, r] : items_)
        if (!quiz || key.quiz == *quiz) states.emplace_hint(states.end(), key, r.memory);
    return states;
}

// The qualification is needed because the member of the same name hides the free function.
std::vector<ItemKey> ProgressBook::DueItems(Day today) const { return ardow::DueItems(MemoryStates({}), today); }

int ProgressBook::DueCount(Day today) const {
    return int(std::count_if(items_.begin(), items_.end(),
                             [today](const auto& item) { return IsDue(item.second.memory, today); }));
}

std::optional<NextReview> ProgressBook::NextDue(Day today) const { return NextReviewOf(MemoryStates({}), today); }

MemorySummary ProgressBook::Memory(QuizKind quiz, Day today) const {
    MemorySummary summary;
    const auto states = MemoryStates(quiz);
    for (const auto& entry : states) {
        summary.due += IsDue(entry.second, today) ? 1 : 0;
        summary.learnt += IsLearnt(entry.second) ? 1 : 0;
    }
    // Each item asked has one state, so the difference is what remains: 5 states out of 20 items
    // leave 15. The floor of 0 keeps a negative count from showing.
    summary.neverAsked = std::max(QuizItemCount(quiz) - int(states.size()), 0);
    summary.next = NextReviewOf(states, today);
    return summary;
}

// One line per quiz played, one per run kept and one per item asked:
//   quiz con runs 3 last 67 best 100 practice 1 review 0
//   run con 4 2026-12-22 practice right 2 wrong 1
//   item con - 59 asked 4 missed 2 streak 0 last 2026-12-22 wrong difficulty 6.796933 stability 1.055561
//     due 2026-12-23 Orion (Ori)        (on one line)
std::string ProgressBook::ToText() const {
    std::string text(kFirstLine);
    text += '\n';
    // The order of the sections matters: FromText checks runs and items against the quiz lines it
    // has already read, so those are written first.
    for (const auto& k : kQuizKinds) {
        const QuizRecord& q = Quiz(k.kind);
        if (q.AllRuns() == 0) continue;
        text += std::string("quiz ") + k.id + " runs " + std::to_string(q.runs) + " last " +
                std::to_string(q.lastScore) + " best " + std::to_string(q.bestScore) + " practice " +
                std::to_string(q.practiceRuns) + " review " + std::to_string(q.reviewRuns) + '\n';
    }
    for (const auto& k : kQuizKinds)
        for (const RunRecord& run : Runs(k.kind))
            text += std::string("run ") + k.id + ' ' + std::to_string(run.serial) + ' ' + run.date + ' ' +
                    std::string(kRunKindWords[std::size_t(run.kind)]) + " right " + std::to_string(run.right) +
                    " wrong " + std::to_string(run.wrong) + '\n';
    // The answer comes last because it may contain spaces. The day of the last review is not
    // written separately; FromText takes it from the date after "last".
    for (const auto& [key, r] : items_) {
        text += std::string("item ") + KindInfo(key.quiz).id + ' ' + key.question + ' ' + std::to_string(key.number) +
                " asked " + std::to_string(r.asked) + " missed " + std::to_string(r.missed) + " streak " +
                std::to_string(r.streak) + " last " + r.date + (r.lastRight ? " right" : " wrong") +
                " difficulty " + DecimalText(r.memory.difficulty) + " stability " +
                DecimalText(r.memory.stability) + " due " + DayText(r.memory.due) + ' ' + r.answer + '\n';
    }
    return text;
}

// Reads both layouts and accepts all or nothing, so a damaged file never yields a partly filled
// book. The first layout has shorter quiz and item lines and no run lines, and its memory states
// are rebuilt by replaying answers.
std::optional<ProgressBook> ProgressBook::FromText(std::string_view text) {
    if (text.empty() || text.back() != '\n') return std::nullopt;  // cut short
    ProgressBook book;
    bool first = true, firstLayout = false;
    std::vector<bool> quizSeen(kQuizKinds.size(), false);
    std::array<std::array<int, kRunKindWords.size()>, kQuizKindCount> runLines{};
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Accepts files whose line ends were turned into CR LF. No answer loses a character by it,
        // since OneLineAnswer turns a carriage return into a space.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) {
            firstLayout = line == kFirstLineV1;
            if (line != kFirstLine && !firstLayout) return std::nullopt;
            first = false;
            continue;
        }
        if (line.empty()) continue;
        std::string_view rest;
        if (line.starts_with("quiz ")) {
            const std::size_t count = firstLayout ? 8 : 12;
            const auto w = Words(line, count, rest);
            if (w.size() != count || !rest.empty() || w[2] != "runs" || w[4] != "last" || w[6] != "best")
                return std::nullopt;
            const auto kind = KindFromId(w[1]);
            const auto runs = Number(w[3], firstLayout ? 1 : 0, kLargestCount);
            const auto last = Number(w[5], 0, 100), best = Number(w[7], 0, 100);
            // WithRun never leaves the best score below the last one, so a line that says
            // otherwise was not written here. A second line for the same quiz is refused too.
            if (!kind || !runs || !last || !best || *best < *last || quizSeen[std::size_t(*kind)]) return std::nullopt;
            QuizRecord q{*runs, *last, *best};
            if (!firstLayout) {
                const auto practice = Number(w[9], 0, kLargestCount), review = Number(w[11], 0, kLargestCount);
                if (w[8] != "practice" || w[10] != "review" || !practice || !review) return std::nullopt;
                q.practiceRuns = *practice;
                q.reviewRuns = *review;
                // A quiz is written once it has a run; scores come only with an ordinary one.
                if (q.AllRuns() == 0 || (q.runs == 0 && q.bestScore > 0)) return std::nullopt;
            }
            quizSeen[std::size_t(*kind)] = true;
            book.quizzes_[std::size_t(*kind)] = q;
        } else if (line.starts_with("run ") && !firstLayout) {
            const auto w = Words(line, 9, rest);
            if (w.size() != 9 || !rest.empty() || w[5] != "right" || w[7] != "wrong") return std::nullopt;
            const auto kind = KindFromId(w[1]);
            if (!kind || !quizSeen[std::size_t(*kind)]) return std::nullopt;
            const QuizRecord& q = book.Quiz(*kind);
            std::vector<RunRecord>& runs = book.runs_[std::size_t(*kind)];
            // Each serial must exceed the one before, as PutRun's binary search needs them
            // ascending, and none may exceed the quiz's total. After serial 4 in a quiz with 6
            // runs, only 5 and 6 are accepted.
            const auto serial = Number(w[2], runs.empty() ? 1 : runs.back().serial + 1, q.AllRuns());
            const auto runKind = RunKindFromWord(w[4]);
            const auto right = Number(w[6], 0, kLargestCount), wrong = Number(w[8], 0, kLargestCount);
            if (!serial || !DayFromText(w[3]) || !runKind || !right || !wrong || *right + *wrong == 0 ||
                runs.size() == kKeptRuns)
                return std::nullopt;
            // No more run records of a kind than the quiz has runs of it.
            int& ofKind = runLines[std::size_t(*kind)][std::size_t(*runKind)];
            if (++ofKind > q.*RunsOfKind(*runKind)) return std::nullopt;
            runs.push_back({*serial, std::string(w[3]), *runKind, *right, *wrong});
        } else if (line.starts_with("item ")) {
            const std::size_t count = firstLayout ? 13 : 19;
            // Everything after the fixed words is the answer, spaces included.
            const auto w = Words(line, count, rest);
            if (w.size() != count || w[4] != "asked" || w[6] != "missed" || w[8] != "streak" || w[10] != "last")
                return std::nullopt;
            const auto kind = KindFromId(w[1]);
            if (!kind || w[2].size() != 1 || !QuestionFits(*kind, w[2][0])) return std::nullopt;
            const auto number = Number(w[3], KindInfo(*kind).first, KindInfo(*kind).last);
            const auto asked = Number(w[5], 1, kLargestCount);
            const auto missed = Number(w[7], 0, kLargestCount), streak = Number(w[9], 0, kLargestCount);
            const auto day = DayFromText(w[11]);
            const bool right = w[12] == "right";
            // The counts must fit together: 4 asked with 2 missed leaves room for a streak of at
            // most 2, so a streak of 3 is refused.
            if (!number || !asked || !missed || !streak || *missed > *asked || *streak > *asked - *missed || !day ||
                (!right && w[12] != "wrong"))
                return std::nullopt;
            // The last answer right is the streak's; a wrong one is a miss.
            if (right != (*streak > 0) || (!right && *missed == 0)) return std::nullopt;
            // Every item was asked in a run of its quiz, whose line comes first.
            if (!quizSeen[std::size_t(*kind)] || OneLineAnswer(std::string(rest)) != rest) return std::nullopt;
            const ItemKey key{*kind, w[2][0], *number};
            // A second line for the same item would silently replace the first, so it makes the
            // text invalid.
            if (book.items_.count(key)) return std::nullopt;
            ItemRecord r{*asked, *missed, *streak, std::string(w[11]), right, std::string(rest), {}};
            if (firstLayout) {
                // At least one answer has been asked for by the check above, so there is something
                // to replay.
                r.memory = *Replay(FirstLayoutAnswers(r, *day));
                r.memory.due = std::min(r.memory.due, kLastDay);
            } else {
                // Words 13 to 18 exist only in the longer layout, so they are not touched outside
                // this branch.
                const auto difficulty = Decimal(w[14], 1, 10);
                const auto stability = Decimal(w[16], kMinimumStability, kMaximumInterval);
                const auto due = DayFromText(w[18]);
                if (w[13] != "difficulty" || w[15] != "stability" || w[17] != "due" || !difficulty || !stability ||
                    !due || *due < *day || *due - *day > kMaximumInterval)
                    return std::nullopt;
                // The date of the last answer doubles as the day of the last review.
                r.memory = {*difficulty, *stability, *day, *due};
            }
            book.items_[key] = std::move(r);
        } else {
            return std::nullopt;
        }
    }
    if (first) return std::nullopt;
    return book;
}

// The one place that says where progress is kept: beside config.dat.
std::string ProgressFile() { return kProgressFileName; }

namespace {

std::string LockedMessage() {
    return "The progress file \"" + ProgressFile() +
           "\" is held by another copy of the program.  Progress is not kept until it lets the file go.";
}

// The file read and judged; the caller holds the lock.
// The book of a file read whole, if it is one this program wrote.
std::optional<ProgressBook> BookOf(const ui::FileRead& read) {
    // An oversized file is turned down before any parsing.
    if (read.status != ui::FileRead::Status::Read || read.size > kLargestFile) return std::nullopt;
    return ProgressBook::FromText(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
}

// Must run with the lock held, because it may rename the file. It tells apart a missing file, an
// unreadable one, a good book and a damaged one; writable is cleared where saving would overwrite
// data that could not be rescued.
LoadedProgress LoadLocked() {
    LoadedProgress loaded;
    const std::string file = ProgressFile();
    const ui::FileRead read = ui::ReadFile(file, kLargestFile);
    // A missing file is no error: there is no message, and the book is the one LoadedProgress
    // starts with.
    if (read.status == ui::FileRead::Status::Missing) return loaded;
    if (read.status == ui::FileRead::Status::Unreadable) {
        loaded.writable = false;
        loaded.message = "The progress file \"" + file + "\" cannot be read (" + read.reason +
                         ").  It is left as it is, and progress is not kept until it can be read.";
        return loaded;
    }
    // Moved out of the optional, as the book is not needed there again.
    if (auto book = BookOf(read)) {
        loaded.book = std::move(*book);
        return loaded;
    }
    const auto asideName = ui::SetFileAside(file, ".damaged");
    if (asideName) {
        loaded.message = "The progress file \"" + file + "\" could not be read.  It has been kept as \"" +
                         *asideName + "\" and a new one started.";
    } else {
        // With the damaged file still in place, a save would destroy it, so UpdateProgress is told
        // to refuse.
        loaded.writable = false;
        loaded.message = "The progress file \"" + file +
                         "\" could not be read, nor moved aside.  Progress is not kept until it is moved away.";
    }
    return loaded;
}

}  // namespace

ProgressBook PeekProgress() {
    // Takes no lock, moves nothing aside and reports nothing: any failure gives an empty book. The
    // result is therefore for display, since saving it back could wipe progress that merely failed
    // to load.
    return BookOf(ui::ReadFile(ProgressFile(), kLargestFile)).value_or(ProgressBook());
}

LoadedProgress LoadProgress() {
    // The lock lasts until the return, so the book can be out of date soon after. Changes go
    // through UpdateProgress, which reads the file again.
    const ui::FileLock lock(ProgressFile());
    if (!lock.Taken()) return {{}, LockedMessage(), false};
    return LoadLocked();
}

// Takes no lock itself; UpdateProgress calls it while holding one.
ui::WriteResult SaveProgress(const ProgressBook& book) {
    const std::string text = book.ToText();
    return ui::WriteFileAtomic(ProgressFile(), std::vector<uint8_t>(text.begin(), text.end()));
}

// The change is applied to a book read under the same lock that covers the write, so what another
// copy saved in between is kept. If the file may not be written, change is never called.
ProgressUpdate UpdateProgress(const std::function<void(ProgressBook&)>& change) {
    ProgressUpdate update;
    const ui::FileLock lock(ProgressFile());
    LoadedProgress loaded = lock.Taken() ? LoadLocked() : LoadedProgress{{}, LockedMessage(), false};
    if (!loaded.writable) {
        update.saved = {false, loaded.message};
        return update;
    }
    // Kept apart from the save's outcome, so the user still learns that a damaged file was set
    // aside when the save succeeds.
    update.notice = std::move(loaded.message);
    change(loaded.book);
    update.saved = SaveProgress(loaded.book);
    // The book is handed back only once it is on disk.
    if (update.saved) update.book = std::move(loaded.book);
    return update;
}

void RunRecorder::Begin(RunKind kind) {
    *this = RunRecorder();
    // Set after the reset above, which would wipe it.
    kind_ = kind;
}

ProgressUpdate RunRecorder::Answer(const AnsweredItem& answer, const std::string& date) {
    QuizPart& part = parts_[answer.key.quiz];
    ++(answer.right ? part.right : part.wrong);
    // The run keeps the date of its first answer in this quiz, even past midnight, while each
    // answer is stored with its own date.
    if (part.date.empty()) part.date = date;
    unsaved_.emplace_back(answer, date);
    return SaveUnsaved();
}

ProgressUpdate RunRecorder::SaveUnsaved() {
    if (unsaved_.empty()) return {};
    // AddTo empties the unsaved list and moves the run's bookkeeping on, so it works on a copy. If
    // the save fails, this object is unchanged and the next call offers every waiting answer
    // again.
    RunRecorder saved = *this;  // taken on only when the file has it
    ProgressUpdate update = UpdateProgress([&saved](ProgressBook& book) { saved.AddTo(book); });
    if (update.saved) *this = std::move(saved);
    return update;
}

void RunRecorder::AddTo(ProgressBook& book) {
    // Answers are added once each and then dropped from the list, whereas the run's own line below
    // is rewritten in full at every save.
    for (const auto& [answer, date] : unsaved_) book.RecordAnswer(answer, date);
    unsaved_.clear();
    for (auto& [quiz, part] : parts_) {
        const QuizRecord now = book.Quiz(quiz);
        // A total lower than the one last written shows that the quiz was forgotten in the
        // meantime.
        if (!part.counted || now.AllRuns() < part.written.AllRuns()) {
            // The run's first save of this quiz, or the quiz forgotten since the
            // last: the run is not in the file yet, and takes the next serial.
            part.before = now;
            part.serial = now.AllRuns() + 1;
        } else {
            // Runs saved by another copy since this run's last save are kept, and a
            // best score of theirs above what this run had; a run that is not
            // ordinary leaves the scores as the file has them.
            part.before.runs += now.runs - part.written.runs;
            part.before.practiceRuns += now.practiceRuns - part.written.practiceRuns;
            part.before.reviewRuns += now.reviewRuns - part.written.reviewRuns;
            if (kind_ != RunKind::Ordinary) {
                part.before.lastScore = now.lastScore;
                part.before.bestScore = now.bestScore;
            } else if (now.bestScore > part.written.bestScore) {
                part.before.bestScore = std::max(part.before.bestScore, now.bestScore);
            }
        }
        // Always computed from before with the run's full tallies, so repeated saves replace the
        // score instead of adding another run.
        part.written = WithRun(part.before, kind_, part.right, part.wrong);
        part.counted = true;
        book.SetQuiz(quiz, part.written);
        book.PutRun(quiz, {part.serial, part.date, kind_, part.right, part.wrong});
    }
}

std::string DateText(std::time_t moment) {
    std::tm local{};
    // Uses the local time zone, so a new day starts at local midnight, and the reentrant call
    // avoids the shared buffer of localtime.
    localtime_r(&moment, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

namespace {

std::function<std::string()>& TodaySource() {
    // Created on first use, so a source can be set at any point, even while other globals are
    // being initialised.
    static std::function<std::string()> source;
    return source;
}

}  // namespace

// An empty function puts the system clock back in charge, because TodayText tests for one before
// calling it.
void SetTodaySource(std::function<std::string()> source) { TodaySource() = std::move(source); }

std::string TodayText() {
    if (TodaySource()) return TodaySource()();
    return DateText(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

// A source that returns something other than a date gives day 0.
Day Today() { return DayFromText(TodayText()).value_or(0); }

}  // namespace ardow
