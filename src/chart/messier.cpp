#include "chart/messier.h"

#include <cstdint>
#include <cstdio>

#include "ui/files.h"
#include "ui/platform.h"

namespace ardow {

const std::array<const char*, 6> MTypeCodes = {"GAL", "PLN", "DFN", "OCL", "GCL", "DBL"};

MessierEntry ReadMessierEntry(const std::string& text) {
    std::string digits = text.substr(0, 3);
    std::erase(digits, ' ');
    if (digits.empty()) return {};
    MessierEntry entry{MessierEntry::Refused, std::nullopt, digits};
    if (const auto value = ui::StrToInt(digits); value && *value >= INT16_MIN && *value <= INT16_MAX) {
        entry.value = int16_t(*value);
        if (*value >= kLowestMessier && *value <= kHighestMessier) entry.kind = MessierEntry::Accepted;
    }
    return entry;
}

std::string MessierTypeName(const std::string& code) {
    struct Type {
        const char* code;
        const char* name;
    };
    static constexpr Type kTypes[] = {{"GAL", "galaxy"},       {"PLN", "planetary nebula"}, {"DFN", "diffuse nebula"},
                                      {"OCL", "open cluster"}, {"GCL", "globular cluster"}, {"DBL", "double star"}};
    for (const Type& t : kTypes)
        if (code == t.code) return t.name;
    return {};
}

namespace {

std::string NumberColumns(int number) {
    char columns[16];
    std::snprintf(columns, sizeof columns, "%3d", number);
    return columns;
}

}  // namespace

std::string MessierNameLine(int number, const std::vector<std::string>& names) {
    std::string line = NumberColumns(number);
    for (std::size_t i = 0; i < names.size(); ++i) line += (i == 0 ? " " : kMessierNameSeparator) + names[i];
    return line;
}

std::optional<std::vector<std::string>> ParseMessierNameLine(const std::string& line, int number) {
    if (line.size() < 3 || line.compare(0, 3, NumberColumns(number)) != 0) return std::nullopt;
    std::vector<std::string> names;
    if (line.size() == 3) return names;
    if (line[3] != ' ') return std::nullopt;
    const std::string rest = line.substr(4);
    if (ui::TrimBlanks(rest).empty()) return names;
    for (std::size_t from = 0;;) {
        const std::size_t end = rest.find(';', from);
        const std::string name = ui::TrimBlanks(rest.substr(from, end == std::string::npos ? end : end - from));
        if (name.empty()) return std::nullopt;
        names.push_back(name);
        if (end == std::string::npos) return names;
        from = end + 1;
    }
}

std::optional<std::vector<std::vector<std::string>>> LoadMessierNames() {
    const std::vector<std::string> lines = ui::ReadTextLines(kMessierNameFile, kMessierNameListData.count);
    std::vector<std::vector<std::string>> names;
    for (int n = kLowestMessier; n <= kHighestMessier; ++n) {
        auto parsed = ParseMessierNameLine(lines[std::size_t(n - kLowestMessier)], n);
        if (!parsed) return std::nullopt;
        names.push_back(std::move(*parsed));
    }
    return names;
}

}  // namespace ardow
