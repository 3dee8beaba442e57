#include "quiz/progress.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "ui/files.h"

namespace ardow {

namespace {

constexpr std::string_view kFirstLine = "Ardo Night Tutor progress 1";
constexpr const char* kProgressFileName = "progress.txt";
// Far more than every item of every quiz with long answers; a bigger file is not ours.
constexpr std::size_t kLargestFile = 1 << 20;
constexpr int kLargestCount = 1000000;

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

bool IsDate(std::string_view d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    return Number(d.substr(0, 4), 1900, 9999) && Number(d.substr(5, 2), 1, 12) && Number(d.substr(8, 2), 1, 31);
}

std::optional<QuizKind> KindFromId(std::string_view id) {
    for (const auto& k : kQuizKinds)
        if (id == k.id) return k.kind;
    return std::nullopt;
}

bool QuestionFits(QuizKind quiz, char question) {
    return quiz == QuizKind::Mes ? question == 'N' || question == 'T' : question == '-';
}

}  // namespace

int ScorePercent(int right, int wrong) {
    const int judged = right + wrong;
    return judged > 0 ? int(std::lround(double(right) * 100 / judged)) : 0;
}

void ProgressBook::RecordAnswer(const AnsweredItem& a, const std::string& date) {
    ItemRecord& r = items_[a.key];
    ++r.asked;
    if (a.right) {
        ++r.streak;
    } else {
        ++r.missed;
        r.streak = 0;
    }
    r.lastRight = a.right;
    r.date = date;
    r.answer = a.answer;
    std::replace_if(r.answer.begin(), r.answer.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
}

void ProgressBook::RecordRun(QuizKind quiz, const std::vector<AnsweredItem>& answers, const std::string& date) {
    if (answers.empty()) return;
    int right = 0;
    for (const auto& a : answers) {
        RecordAnswer(a, date);
        right += a.right ? 1 : 0;
    }
    QuizRecord& q = quizzes_[std::size_t(quiz)];
    q.lastScore = ScorePercent(right, int(answers.size()) - right);
    q.bestScore = q.runs == 0 ? q.lastScore : std::max(q.bestScore, q.lastScore);
    ++q.runs;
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
            if (!number || !asked || !missed || !streak || *streak > *asked - *missed ||
                !IsDate(w[11]) || (!right && w[12] != "wrong") || (right != (*streak > 0)))
                return std::nullopt;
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

LoadedProgress LoadProgress() {
    LoadedProgress loaded;
    const std::string file = ProgressFile();
    if (!ui::PathExists(file)) return loaded;
    const ui::FileRead read = ui::ReadFile(file, kLargestFile);
    if (read.Read() && read.size <= kLargestFile) {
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

ui::WriteResult SaveProgress(const ProgressBook& book) {
    const std::string text = book.ToText();
    return ui::WriteFileAtomic(ProgressFile(), std::vector<uint8_t>(text.begin(), text.end()));
}

std::string TodayText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

}  // namespace ardow
