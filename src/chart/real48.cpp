#include "chart/real48.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace ardow {

long double Real48::Decode(const uint8_t* p) {
    if (p[0] == 0) return 0.0L;
    uint64_t fraction = uint64_t(p[1]) | uint64_t(p[2]) << 8 | uint64_t(p[3]) << 16 |
                        uint64_t(p[4]) << 24 | uint64_t(p[5] & 0x7F) << 32;
    long double mantissa = 1.0L + std::ldexp(static_cast<long double>(fraction), -39);
    long double v = std::ldexp(mantissa, int(p[0]) - 129);
    return (p[5] & 0x80) ? -v : v;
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

Real48 Real48::FromBytes(const uint8_t* p) {
    Real48 r;
    for (int i = 0; i < 6; ++i) r.bytes_[i] = p[i];
    return r;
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
int16_t Trunc16(long double v) { return Saturate16(std::trunc(v)); }

}  // namespace ardow
