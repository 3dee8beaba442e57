#pragma once
// Where the last chart drawing put every Messier object and named star, so a
// click can be matched to the object under it.
#include <array>
#include <cstdint>

namespace ardow {

struct PlottedObject {
    char Kind = 0;  // 'M' Messier object, 'S' named star
    int16_t Number = 0;
    int16_t X = 0;
    int16_t Y = 0;
};

struct PlottedTable {
    static constexpr int kCapacity = 253;  // 110 Messier objects + 143 named stars
    std::array<PlottedObject, kCapacity> PlottedObjects{};
    int16_t PlottedCount = 0;
    void Clear() { PlottedCount = 0; }
    void Append(char kind, int16_t number, int16_t x, int16_t y) {
        if (PlottedCount < kCapacity) PlottedObjects[PlottedCount++] = {kind, number, x, y};
    }
};

}  // namespace ardow
