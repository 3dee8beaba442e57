#include "chart/messier.h"

namespace ardow {

const std::array<const char*, 6> MTypeCodes = {"GAL", "PLN", "DFN", "OCL", "GCL", "DBL"};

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
