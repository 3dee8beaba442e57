#include "chart/messier.h"

#include <cstdint>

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

}  // namespace ardow
