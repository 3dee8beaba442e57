#pragma once
// The lines of the progress file as a test expects them.
#include <cstdio>
#include <string>
#include <vector>

#include "quiz/memory_schedule.h"

namespace ardow::test {

inline constexpr const char* kProgressHeader = "Ardo Night Tutor progress 2\n";
inline constexpr const char* kProgressHeaderV1 = "Ardo Night Tutor progress 1\n";

// A difficulty or stability as the file keeps it: to a millionth, no trailing zeros.
inline std::string MemoryDecimal(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// The memory words of an item line.
inline std::string MemoryText(const MemoryState& m) {
    return "difficulty " + MemoryDecimal(m.difficulty) + " stability " + MemoryDecimal(m.stability) + " due " +
           DayText(m.due);
}
// The memory words of an item line after these answers. The memory is the
// schedule's own replay: the schedule's tests check it against the published
// model, these tests that each answer reaches it and the file keeps it.
inline std::string MemoryWords(const std::vector<DatedAnswer>& answers) { return MemoryText(*Replay(answers)); }
inline std::string MemoryWords(const std::string& date, std::vector<bool> rights) {
    std::vector<DatedAnswer> answers;
    for (const bool right : rights) answers.push_back({*DayFromText(date), right});
    return MemoryWords(answers);
}

}  // namespace ardow::test
