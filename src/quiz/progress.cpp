#include "quiz/progress.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "quiz/memory_schedule.h"
#include "ui/file_lock.h"
#include "ui/files.h"

namespace ardow {

namespace {

constexpr std::string_view kFirstLine = "Ardo Night Tutor progress 1";
constexpr const char* kProgressFileName = "progress.txt";
// Far more than every item of every quiz with long answers; a bigger file is not ours.
constexpr std::size_t kLargestFile = 1 << 20;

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

std::optional<int> Number(std::string_view word, int lo, int hi) {
    int v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || word.empty() || v < lo || v > hi)
        return std::nullopt;
    return v;
}

// An answer as one line of the file holds it. A newline lost or changed (a
// flipped bit) joins two lines and would hide the second in the answer of the
// first: so an answer never holds what starts a line.
std::string OneLineAnswer(std::string answer) {
    for (char& c : answer)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    if (answer.size() > kLongestAnswer) {
        std::size_t cut = kLongestAnswer;
        while (cut > 0 && (static_cast<unsigned char>(answer[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        answer.resize(cut);
    }
    for (const std::string_view lineStart : {"item ", "quiz "})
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

}  // namespace

int ScorePercent(int right, int wrong) {
    const int judged = right + wrong;
    return judged > 0 ? int(std::lround(double(right) * 100 / judged)) : 0;
}

QuizRecord WithRun(const QuizRecord& before, int right, int wrong) {
    QuizRecord q;
    q.runs = std::min(before.runs + 1, kLargestCount);
    q.lastScore = ScorePercent(right, wrong);
    q.bestScore = before.runs == 0 ? q.lastScore : std::max(before.bestScore, q.lastScore);
    return q;
}

void ProgressBook::RecordAnswer(const AnsweredItem& a, const std::string& date) {
    ItemRecord& r = items_[a.key];
    r.asked = std::min(r.asked + 1, kLargestCount);
    if (a.right) {
        r.streak = std::min(r.streak + 1, kLargestCount);
        // Past the largest count the misses make room for the streak.
        r.missed = std::min(r.missed, r.asked - r.streak);
    } else {
        r.missed = std::min(r.missed + 1, r.asked);
        r.streak = 0;
    }
    r.lastRight = a.right;
    r.date = date;
    r.answer = OneLineAnswer(a.answer);
}

void ProgressBook::RecordRun(QuizKind quiz, const std::vector<AnsweredItem>& answers, const std::string& date) {
    if (answers.empty()) return;
    int right = 0;
    for (const auto& a : answers) {
        RecordAnswer(a, date);
        right += a.right ? 1 : 0;
    }
    SetQuiz(quiz, WithRun(Quiz(quiz), right, int(answers.size()) - right));
}

bool ProgressBook::InPracticeSet(const ItemKey& key) const {
    const auto it = items_.find(key);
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
    std::stable_sort(missed.begin(), missed.end(),
                     [](const auto& a, const auto& b) { return a.second.missed > b.second.missed; });
    return missed;
}

void ProgressBook::Forget(QuizKind quiz) {
    std::erase_if(items_, [&](const auto& item) { return item.first.quiz == quiz; });
    quizzes_[std::size_t(quiz)] = QuizRecord{};
}

// One line per quiz played and one per item asked:
//   quiz con runs 3 last 67 best 100
//   item con - 59 asked 4 missed 2 streak 0 last 2026-12-22 wrong Orion (Ori)
std::string ProgressBook::ToText() const {
    std::string text(kFirstLine);
    text += '\n';
    for (const auto& k : kQuizKinds) {
        const QuizRecord& q = Quiz(k.kind);
        if (q.runs == 0) continue;
        text += std::string("quiz ") + k.id + " runs " + std::to_string(q.runs) + " last " +
                std::to_string(q.lastScore) + " best " + std::to_string(q.bestScore) + '\n';
    }
    for (const auto& [key, r] : items_) {
        text += std::string("item ") + KindInfo(key.quiz).id + ' ' + key.question + ' ' + std::to_string(key.number) +
                " asked " + std::to_string(r.asked) + " missed " + std::to_string(r.missed) + " streak " +
                std::to_string(r.streak) + " last " + r.date + (r.lastRight ? " right " : " wrong ") + r.answer +
                '\n';
    }
    return text;
}

std::optional<ProgressBook> ProgressBook::FromText(std::string_view text) {
    if (text.empty() || text.back() != '\n') return std::nullopt;  // cut short
    ProgressBook book;
    bool first = true;
    std::vector<bool> quizSeen(kQuizKinds.size(), false);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) {
            if (line != kFirstLine) return std::nullopt;
            first = false;
            continue;
        }
        if (line.empty()) continue;
        std::string_view rest;
        if (line.starts_with("quiz ")) {
            const auto w = Words(line, 8, rest);
            if (w.size() != 8 || !rest.empty() || w[2] != "runs" || w[4] != "last" || w[6] != "best") return std::nullopt;
            const auto kind = KindFromId(w[1]);
            const auto runs = Number(w[3], 1, kLargestCount);
            const auto last = Number(w[5], 0, 100), best = Number(w[7], 0, 100);
            if (!kind || !runs || !last || !best || *best < *last || quizSeen[std::size_t(*kind)]) return std::nullopt;
            quizSeen[std::size_t(*kind)] = true;
            book.quizzes_[std::size_t(*kind)] = {*runs, *last, *best};
        } else if (line.starts_with("item ")) {
            const auto w = Words(line, 13, rest);
            if (w.size() != 13 || w[4] != "asked" || w[6] != "missed" || w[8] != "streak" || w[10] != "last")
                return std::nullopt;
            const auto kind = KindFromId(w[1]);
            if (!kind || w[2].size() != 1 || !QuestionFits(*kind, w[2][0])) return std::nullopt;
            const auto number = Number(w[3], KindInfo(*kind).first, KindInfo(*kind).last);
            const auto asked = Number(w[5], 1, kLargestCount);
            const auto missed = Number(w[7], 0, kLargestCount), streak = Number(w[9], 0, kLargestCount);
            const bool right = w[12] == "right";
            if (!number || !asked || !missed || !streak || *missed > *asked || *streak > *asked - *missed ||
                !DayFromText(w[11]) || (!right && w[12] != "wrong"))
                return std::nullopt;
            // The last answer right is the streak's; a wrong one is a miss.
            if (right != (*streak > 0) || (!right && *missed == 0)) return std::nullopt;
            // Every item was asked in a run of its quiz, whose line comes first.
            if (!quizSeen[std::size_t(*kind)] || OneLineAnswer(std::string(rest)) != rest) return std::nullopt;
            const ItemKey key{*kind, w[2][0], *number};
            if (book.items_.count(key)) return std::nullopt;
            book.items_[key] = {*asked, *missed, *streak, std::string(w[11]), right, std::string(rest)};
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
LoadedProgress LoadLocked() {
    LoadedProgress loaded;
    const std::string file = ProgressFile();
    const ui::FileRead read = ui::ReadFile(file, kLargestFile);
    if (read.status == ui::FileRead::Status::Missing) return loaded;
    if (read.status == ui::FileRead::Status::Unreadable) {
        loaded.writable = false;
        loaded.message = "The progress file \"" + file + "\" cannot be read (" + read.reason +
                         ").  It is left as it is, and progress is not kept until it can be read.";
        return loaded;
    }
    if (read.size <= kLargestFile) {
        if (auto book = ProgressBook::FromText(
                std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()))) {
            loaded.book = std::move(*book);
            return loaded;
        }
    }
    const auto asideName = ui::SetFileAside(file, ".damaged");
    if (asideName) {
        loaded.message = "The progress file \"" + file + "\" could not be read.  It has been kept as \"" +
                         *asideName + "\" and a new one started.";
    } else {
        loaded.writable = false;
        loaded.message = "The progress file \"" + file +
                         "\" could not be read, nor moved aside.  Progress is not kept until it is moved away.";
    }
    return loaded;
}

}  // namespace

LoadedProgress LoadProgress() {
    const ui::FileLock lock(ProgressFile());
    if (!lock.Taken()) return {{}, LockedMessage(), false};
    return LoadLocked();
}

ui::WriteResult SaveProgress(const ProgressBook& book) {
    const std::string text = book.ToText();
    return ui::WriteFileAtomic(ProgressFile(), std::vector<uint8_t>(text.begin(), text.end()));
}

ProgressUpdate UpdateProgress(const std::function<void(ProgressBook&)>& change) {
    ProgressUpdate update;
    const ui::FileLock lock(ProgressFile());
    LoadedProgress loaded = lock.Taken() ? LoadLocked() : LoadedProgress{{}, LockedMessage(), false};
    if (!loaded.writable) {
        update.saved = {false, loaded.message};
        return update;
    }
    update.notice = std::move(loaded.message);
    change(loaded.book);
    update.saved = SaveProgress(loaded.book);
    if (update.saved) update.book = std::move(loaded.book);
    return update;
}

void RunRecorder::Begin(QuizKind quiz) {
    *this = RunRecorder();
    quiz_ = quiz;
}

void RunRecorder::BeginReview() {
    *this = RunRecorder();
    review_ = true;
}

ProgressUpdate RunRecorder::Answer(const AnsweredItem& answer, const std::string& date) {
    ++(answer.right ? right_ : wrong_);
    unsaved_.emplace_back(answer, date);
    return SaveUnsaved();
}

ProgressUpdate RunRecorder::SaveUnsaved() {
    if (unsaved_.empty()) return {};
    RunRecorder saved = *this;  // taken on only when the file has it
    ProgressUpdate update = UpdateProgress([&saved](ProgressBook& book) { saved.AddTo(book); });
    if (update.saved) *this = std::move(saved);
    return update;
}

void RunRecorder::AddTo(ProgressBook& book) {
    for (const auto& [answer, date] : unsaved_) book.RecordAnswer(answer, date);
    unsaved_.clear();
    if (review_) return;
    const QuizRecord now = book.Quiz(quiz_);
    if (!counted_ || now.runs < written_.runs) {
        // The run's first save, or the quiz forgotten since the last: the run is not in the file yet.
        before_ = now;
    } else {
        // Runs saved by another copy since this run's last save are kept, and a
        // best score of theirs above what this run had.
        before_.runs += now.runs - written_.runs;
        if (now.bestScore > written_.bestScore) before_.bestScore = std::max(before_.bestScore, now.bestScore);
    }
    written_ = WithRun(before_, right_, wrong_);
    counted_ = true;
    book.SetQuiz(quiz_, written_);
}

std::string DateText(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

std::string TodayText() { return DateText(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())); }

}  // namespace ardow
