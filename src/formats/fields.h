#pragma once
// Byte-exact field types of the fixed-size records: every record is a packed
// sequence of these, so a record can be read and written as raw bytes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <endian.h>

#include "formats/real48.h"

namespace ardow {

// A little-endian signed 16-bit field.
struct Int16LE {
    uint8_t b[2] = {0, 0};
    int16_t get() const { return int16_t(uint16_t(b[0] | b[1] << 8)); }
    void set(int16_t v) {
        b[0] = uint8_t(uint16_t(v));
        b[1] = uint8_t(uint16_t(v) >> 8);
    }
};

// A little-endian unsigned 32-bit field.
struct UInt32LE {
    uint8_t b[4] = {0, 0, 0, 0};
    uint32_t get() const { return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24; }
    void set(uint32_t v) {
        for (int i = 0; i < 4; ++i) b[i] = uint8_t(v >> (8 * i));
    }
};

// A Real48 field as stored.
struct Real48Field {
    uint8_t b[6] = {0, 0, 0, 0, 0, 0};
    long double get() const { return Real48::Decode(b); }
    void set(long double v) {
        auto e = Real48::Encode(v);
        std::memcpy(b, e.data(), 6);
    }
};

// A stored real as a double: exact, since its 40 significant bits fit in 53,
// and far cheaper to decode and compare than the extended value.
inline double StoredDouble(const Real48Field& f) {
    const uint8_t* p = f.b;
    if (p[0] == 0) return 0.0;
    uint32_t low;  // fraction bytes 1..4, least significant first
    std::memcpy(&low, p + 1, sizeof low);
    const uint64_t fraction = uint64_t(le32toh(low)) | uint64_t(p[5] & 0x7F) << 32;
    // Exponent bias 129 becomes 1023; every stored exponent is a normal double's.
    const uint64_t bits = uint64_t(p[5] & 0x80) << 56 | uint64_t(int(p[0]) - 129 + 1023) << 52 | fraction << 13;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A length-prefixed string of capacity N stored in N + 1 bytes. A damaged length
// byte beyond N reads as N characters.
template <std::size_t N>
struct ShortString {
    uint8_t len = 0;
    char chars[N] = {};
    std::size_t size() const { return std::min<std::size_t>(len, N); }
    std::string str() const { return std::string(chars, size()); }
    // Stores at most N characters; the rest of the field is zeroed so that
    // records written from the same value are byte-identical.
    void assign(std::string_view s) {
        std::size_t n = std::min(s.size(), N);
        std::memset(chars, 0, N);
        std::memcpy(chars, s.data(), n);
        len = uint8_t(n);
    }
    bool operator==(std::string_view s) const { return std::string_view(chars, size()) == s; }
};

static_assert(sizeof(Int16LE) == 2 && sizeof(UInt32LE) == 4 && sizeof(Real48Field) == 6);
static_assert(sizeof(ShortString<3>) == 4 && sizeof(ShortString<31>) == 32 && sizeof(ShortString<255>) == 256);

}  // namespace ardow
