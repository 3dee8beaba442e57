/*
 * Checks the six-byte Real48 format, the rounding to 16-bit integers and the little-endian and
 * short-string record fields against values worked out by hand. Decoding and encoding are each
 * compared with literal byte patterns, so a matching mistake in both directions cannot cancel out.
 * The rounding cases then go through R48, which yields the value a number has once stored. The
 * tests share no state and can run in any order.
 */
#include "formats/real48.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "formats/fields.h"

namespace ardow {
namespace {

using Bytes = std::array<uint8_t, 6>;

struct DecodeCase {
    Bytes bytes;
    long double value;
};

// The exponent bias is 129, so byte 255 means 2^126 and byte 1 means 2^-128. The largest pattern
// ends in 0x7F rather than 0xFF because the top bit of that byte is the sign.
TEST(Real48, DecodesHandMadePatterns) {
    const DecodeCase cases[] = {
        {{0, 0, 0, 0, 0, 0}, 0.0L},
        {{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0.0L},  // exponent 0 is zero whatever follows
        {{129, 0, 0, 0, 0, 0}, 1.0L},
        {{129, 0, 0, 0, 0, 0x80}, -1.0L},
        {{130, 0, 0, 0, 0, 0x40}, 3.0L},            // 1.5 * 2
        {{126, 0, 0, 0, 0, 0}, 0.125L},
        {{1, 0, 0, 0, 0, 0}, std::ldexp(1.0L, -128)},  // smallest exponent
        {{255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, std::ldexp(2.0L - std::ldexp(1.0L, -39), 126)},  // largest
        {{129, 1, 0, 0, 0, 0}, 1.0L + std::ldexp(1.0L, -39)},  // least significant byte first
    };
    for (const auto& c : cases) EXPECT_EQ(Real48::Decode(c.bytes.data()), c.value);
}

TEST(Real48, EncodesExactValuesAndRoundTrips) {
    EXPECT_EQ(Real48::Encode(0.0L), (Bytes{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Real48::Encode(1.0L), (Bytes{129, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Real48::Encode(-1.0L), (Bytes{129, 0, 0, 0, 0, 0x80}));
    EXPECT_EQ(Real48::Encode(3.0L), (Bytes{130, 0, 0, 0, 0, 0x40}));
    // Rounding to nearest errs by at most half a unit, a relative 2^-40, so the tolerance is twice
    // the worst case. Rounding a value already stored must change nothing, or repeated saves would
    // drift.
    for (long double v : {5.5917L, -89.99L, 23.999L, 0.261845L, 1e-30L, 1e30L}) {
        const long double back = R48(v);
        EXPECT_NEAR(back, v, std::fabs(v) * std::ldexp(1.0L, -39)) << double(v);
        EXPECT_EQ(R48(back), back);
    }
}

// Between 1 and 2 neighbouring stored values lie 2^-39 apart, and the last fraction bit decides
// which of them is even.
TEST(Real48, RoundsToNearestWithTiesToEven) {
    const long double ulp = std::ldexp(1.0L, -39);
    // Exactly half a unit above 1: the even neighbour (1) wins.
    EXPECT_EQ(R48(1.0L + ulp / 2), 1.0L);
    // Half a unit above 1 + ulp (odd): rounds up to 1 + 2 ulp.
    EXPECT_EQ(R48(1.0L + ulp + ulp / 2), 1.0L + 2 * ulp);
    // Just above half rounds up, just below rounds down.
    EXPECT_EQ(R48(1.0L + ulp / 2 + ulp / 1024), 1.0L + ulp);
    EXPECT_EQ(R48(1.0L + ulp / 2 - ulp / 1024), 1.0L);
    // Rounding up out of the fraction carries into the exponent.
    EXPECT_EQ(Real48::Encode(2.0L - ulp / 4), (Bytes{130, 0, 0, 0, 0, 0}));
}

// Too small a magnitude becomes zero and too large a one becomes the largest stored value with its
// sign kept; 2^300 must not spill into the exponent byte and come back small.
TEST(Real48, OutOfRangeValuesNeverWrap) {
    EXPECT_EQ(Real48::Encode(std::ldexp(1.0L, -200)), (Bytes{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Real48::Encode(std::numeric_limits<long double>::quiet_NaN()), (Bytes{0, 0, 0, 0, 0, 0}));
    const Bytes largest{255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(Real48::Encode(std::ldexp(1.0L, 300)), largest);
    EXPECT_EQ(Real48::Encode(std::numeric_limits<long double>::infinity()), largest);
    Bytes negLargest = largest;
    negLargest[5] |= 0x80;
    EXPECT_EQ(Real48::Encode(-std::numeric_limits<long double>::infinity()), negLargest);
}

// Rounding takes 2.3 downwards, so a magnitude stored as 2.3 passes a test for less than 2.3L that
// the constant itself fails.
TEST(Real48, StoredTwoPointThreeLiesBelowTheExtendedConstant) {
    // The star dot thresholds compare stored magnitudes with extended constants.
    EXPECT_LT(R48(2.3L), 2.3L);
}

TEST(Rounding, HalvesGoToEvenAndTruncGoesTowardZero) {
    struct Case {
        long double v;
        int16_t round, trunc;
    };
    // The ties have both parities: 2.5 goes down to 2 and 3.5 up to 4. Both functions clamp, so
    // 1e9 gives 32767.
    const Case cases[] = {{2.5L, 2, 2},   {3.5L, 4, 3},     {-2.5L, -2, -2}, {-0.7L, -1, 0},
                          {0.7L, 1, 0},   {2.4999L, 2, 2},  {-3.5L, -4, -3}, {1e9L, 32767, 32767},
                          {-1e9L, -32768, -32768}};
    for (const auto& c : cases) {
        EXPECT_EQ(Round16(c.v), c.round) << double(c.v);
        EXPECT_EQ(Trunc16(c.v), c.trunc) << double(c.v);
    }
    EXPECT_EQ(RoundHalfEven(4.5L), 4);
    EXPECT_EQ(RoundHalfEven(5.5L), 6);
}

// As a 16-bit pattern -2 is 0xFFFE, so the low byte 0xFE comes first.
TEST(Fields, LittleEndianAndShortStrings) {
    Int16LE i;
    i.set(-2);
    EXPECT_EQ(i.b[0], 0xFE);
    EXPECT_EQ(i.b[1], 0xFF);
    EXPECT_EQ(i.get(), -2);
    UInt32LE u;
    u.set(0x00112233);
    EXPECT_EQ(u.b[0], 0x33);
    EXPECT_EQ(u.get(), 0x00112233u);

    // Assigning cuts the text to the field's capacity, and len records the cut length.
    ShortString<3> s;
    s.assign("Alpha");
    EXPECT_EQ(s.str(), "Alp");
    EXPECT_EQ(s.len, 3);
    s.len = 200;  // a damaged length byte reads no further than the field
    EXPECT_EQ(s.str(), "Alp");
    ShortString<15> name;
    name.assign("Fomalhaut");
    EXPECT_TRUE(name == "Fomalhaut");
    EXPECT_FALSE(name == "fomalhaut");
}

}  // namespace
}  // namespace ardow
