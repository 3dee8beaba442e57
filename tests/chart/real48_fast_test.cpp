// The direct routes through the extended format must give exactly what the
// general definitions give.
#include <cmath>
#include <limits>
#include <random>

#include "formats/real48.h"
#include "gtest/gtest.h"

namespace ardow {
namespace {

// The six bytes are a biased exponent, a 39-bit fraction stored low byte first, and a sign in the
// top bit of the last byte; the leading 1 is implied. For 130, 0, 0, 0, 0, 0x40 the fraction is
// 2^38, half of 2^39, so the value is 1.5 * 2^(130 - 129) = 3.
long double DecodeByFormula(const std::array<uint8_t, 6>& p) {
    if (p[0] == 0) return 0.0L;
    uint64_t fraction = uint64_t(p[1]) | uint64_t(p[2]) << 8 | uint64_t(p[3]) << 16 | uint64_t(p[4]) << 24 |
                        uint64_t(p[5] & 0x7F) << 32;
    long double v = std::ldexp(1.0L + std::ldexp(static_cast<long double>(fraction), -39), int(p[0]) - 129);
    return (p[5] & 0x80) ? -v : v;
}

TEST(Real48Fast, DecodeAgreesWithTheFormulaForEveryExponent) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 20000; ++i) {
        std::array<uint8_t, 6> p;
        for (auto& b : p) b = uint8_t(random());
        // The first 256 rounds force each exponent byte once, 0 included, which random bytes alone
        // would not guarantee.
        if (i < 256) p[0] = uint8_t(i);
        EXPECT_EQ(Real48::Decode(p.data()), DecodeByFormula(p));
    }
}

TEST(Real48Fast, RoundingAgreesWithTheEncoder) {
    std::mt19937_64 random(5);
    std::vector<long double> values = {0.0L, -0.0L, 1.0L, -1.0L, 2.3L, 0.261845L, 1130.6666666666666667L,
                                       std::numeric_limits<long double>::infinity(),
                                       -std::numeric_limits<long double>::infinity(),
                                       std::numeric_limits<long double>::quiet_NaN(),
                                       std::numeric_limits<long double>::denorm_min(), 1e-4000L, 1e4000L};
    // Exact ties between two Real48 values (both parities), carries into the
    // exponent, and the edges of the exponent range.
    for (int e : {-130, -129, -128, -127, -1, 0, 1, 10, 125, 126, 127}) {
        // Each kept is a 40-bit significand with its top bit set, and low is the 24 bits that
        // rounding drops, so 0x800000 is exactly half a unit. At e = 0 the all-ones kept with that
        // low rounds up to 2.0.
        for (uint64_t kept : {uint64_t(0x8000000000), uint64_t(0x8000000001), uint64_t(0xFFFFFFFFFF)}) {
            for (uint64_t low : {uint64_t(0), uint64_t(0x7FFFFF), uint64_t(0x800000), uint64_t(0x800001)}) {
                const long double v = std::ldexp(static_cast<long double>(kept << 24 | low), e - 63);
                values.push_back(v);
                values.push_back(-v);
            }
        }
    }
    // Scales run from 2^-150 to 2^149, past both ends of the stored exponents -128 to 126, so
    // underflow and saturation are sampled too.
    for (int i = 0; i < 50000; ++i) {
        const long double m = static_cast<long double>(random()) / 18446744073709551616.0L;
        values.push_back(std::ldexp(m, int(random() % 300) - 150) * ((random() & 1) ? 1 : -1));
    }
    for (long double v : values) {
        const long double expected = DecodeByFormula(Real48::Encode(v));
        EXPECT_EQ(R48(v), expected) << double(v);
        EXPECT_EQ(R48Bits(v), expected) << double(v);
        // Equality treats -0 and 0 as the same, so the sign of a zero needs its own check.
        EXPECT_FALSE(std::signbit(R48(v)) && R48(v) == 0);  // zero is stored without a sign
    }
}

TEST(Real48Fast, TruncationAgreesWithTrunc) {
    std::mt19937_64 random(9);
    std::vector<long double> values = {0.0L, -0.0L, 0.5L, -0.5L, 0.7L, -0.7L, 1.0L, -1.0L, 2.5L, -2.5L,
                                       0.99999999999999999999L, -0.99999999999999999999L, 32767.9L, -32768.9L,
                                       4503599627370495.5L, -4503599627370495.5L, 4503599627370495.0L};
    // Dividing by at least 2^12 keeps these within 2^51 in magnitude.
    for (int i = 0; i < 20000; ++i)
        values.push_back(std::ldexp(static_cast<long double>(int64_t(random())), -int(random() % 64) - 12));
    for (long double v : values) EXPECT_EQ(TruncSmall(v), int64_t(std::trunc(v))) << double(v);

    // Saturation applies after the fraction is dropped: -32768.99 still fits, -32769 is clamped,
    // and NaN gives 0.
    const struct {
        long double v;
        int16_t expected;
    } cases[] = {{-0.7L, 0},         {32767.99L, 32767},   {32768.0L, 32767}, {1e30L, 32767},
                 {-32768.99L, -32768}, {-32769.0L, -32768}, {-1e30L, -32768}, {std::nanl(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(Trunc16(c.v), c.expected) << double(c.v);
}

}  // namespace
}  // namespace ardow
