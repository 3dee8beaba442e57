#pragma once
// Option sets written by hand for the settings tests.
#include <cstdint>
#include <cstring>

#include "formats/settings_records.h"

namespace ardow::test {

// `flags`: grid, bounds, lines, constellation names, star names, Greek letters,
// Messier objects, Messier numbers.
inline OptionRecord Option(int16_t field, int16_t south, const char flags[8]) {
    OptionRecord r{};
    r.FieldSizeDeg.set(field);
    r.SouthLimitDeg.set(south);
    std::memcpy(&r.GridFlag, flags, 8);
    return r;
}

}  // namespace ardow::test
