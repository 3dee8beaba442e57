#include "formats/real48.h"

#include <cfenv>
#include <cfloat>
#include <cstring>
#include <cmath>
#include <limits>

namespace ardow {

// The chart decodes and rounds several values per catalogue record, so on x86
// both work on the bits of the 80-bit extended format directly (64-bit
// significand with an explicit leading bit, 15-bit exponent biased by 16383):
// a Real48 value is exactly an extended value with its low 24 significand bits clear.
#if defined(__x86_64__) || defined(__i386__)
static_assert(LDBL_MANT_DIG == 64, "x87 extended long double expected");
constexpr bool kExtendedBits = true;
#else
constexpr bool kExtendedBits = false;
#endif
constexpr int kExtendedBias = 16383;

static void SplitExtended(long double v, uint64_t& significand, uint16_t& signExponent) {
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &v, sizeof v);
    std::memcpy(&significand, raw, 8);
    std::memcpy(&signExponent, raw + 8, 2);
}

static long double JoinExtended(uint64_t significand, uint16_t signExponent) {
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &significand, 8);
    std::memcpy(raw + 8, &signExponent, 2);
    long double v;
    std::memcpy(&v, raw, sizeof v);
    return v;
}

long double Real48::Decode(const uint8_t* p) {
    if (p[0] == 0) return 0.0L;
    uint64_t fraction = uint64_t(p[1]) | uint64_t(p[2]) << 8 | uint64_t(p[3]) << 16 |
                        uint64_t(p[4]) << 24 | uint64_t(p[5] & 0x7F) << 32;
    if constexpr (kExtendedBits) {
        const uint16_t exponent = uint16_t(int(p[0]) - 129 + kExtendedBias);
        return JoinExtended(uint64_t(1) << 63 | fraction << 24, uint16_t(exponent | ((p[5] & 0x80) ? 0x8000 : 0)));
    }
    long double mantissa = 1.0L + std::ldexp(static_cast<long double>(fraction), -39);
    long double v = std::ldexp(mantissa, int(p[0]) - 129);
    return (p[5] & 0x80) ? -v : v;
}

long double R48Bits(long double v) {
    if constexpr (kExtendedBits) {
        uint64_t significand;
        uint16_t signExponent;
        SplitExtended(v, significand, signExponent);
        int exponent = signExponent & 0x7FFF;
        // Normal values whose stored exponent byte stays within 1..255 even after
        // rounding carries into it; zero, tiny, huge, infinite and NaN values take
        // the general route.
        const bool normal = (significand >> 63) != 0;
        if (normal && exponent >= kExtendedBias - 128 && exponent <= kExtendedBias + 125) {
            uint64_t kept = significand >> 24;  // 40 significant bits
            const uint64_t dropped = significand & 0xFFFFFF;
            if (dropped > 0x800000 || (dropped == 0x800000 && (kept & 1))) ++kept;  // to nearest, ties to even
            if (kept >> 40) {
                kept >>= 1;
                ++exponent;
            }
            return JoinExtended(kept << 24, uint16_t(exponent | (signExponent & 0x8000)));
        }
    }
    return Real48(v).Value();
}

std::array<uint8_t, 6> Real48::Encode(long double v) {
    std::array<uint8_t, 6> out{};
    if (std::isnan(v) || v == 0.0L) return out;
    const bool negative = std::signbit(v);
    long double a = std::fabs(v);
    int exponent = 0;
    long double m = std::frexp(a, &exponent);  // a = m * 2^exponent, m in [0.5, 1)
    int biased = exponent + 128;                // a = (2m) * 2^(biased - 129)
    uint64_t fraction = 0;
    if (std::isinf(a)) {
        biased = 256;
    } else {
        // (2m - 1) * 2^39 is exact in extended precision; nearbyint rounds half to even.
        long double scaled = std::ldexp(2.0L * m - 1.0L, 39);
        fraction = static_cast<uint64_t>(std::nearbyint(scaled));
        if (fraction == (uint64_t(1) << 39)) {
            fraction = 0;
            ++biased;
        }
    }
    if (biased < 1) return out;  // below the smallest exponent: zero
    if (biased > 255) {          // beyond the largest: saturate
        biased = 255;
        fraction = (uint64_t(1) << 39) - 1;
    }
    out[0] = uint8_t(biased);
    for (int i = 0; i < 5; ++i) out[1 + i] = uint8_t(fraction >> (8 * i));
    out[5] = uint8_t((out[5] & 0x7F) | (negative ? 0x80 : 0));
    return out;
}

static int16_t Saturate16(long double v) {
    if (std::isnan(v)) return 0;
    if (v >= 32767.0L) return 32767;
    if (v <= -32768.0L) return -32768;
    return int16_t(v);
}

long RoundHalfEven(long double v) {
    if (std::isnan(v)) return 0;
    constexpr long double kMax = static_cast<long double>(std::numeric_limits<long>::max());
    if (v >= kMax) return std::numeric_limits<long>::max();
    if (v <= -kMax) return std::numeric_limits<long>::min();
    return std::lrint(std::nearbyint(v));  // default rounding mode: to nearest, ties to even
}

int16_t Round16(long double v) { return Saturate16(std::nearbyint(v)); }
int16_t Trunc16Slow(long double v) { return Saturate16(std::trunc(v)); }

}  // namespace ardow
