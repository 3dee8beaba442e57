#pragma once
// The 6-byte real of the catalogue and settings files: byte 0 is the exponent
// (bias 129, 0 means zero), bytes 1..5 a 39-bit fraction least significant byte
// first, the sign in the top bit of byte 5.
#include <array>
#include <cfloat>
#include <cstdint>

namespace ardow {

class Real48 {
public:
    Real48() = default;
    explicit Real48(long double v) : bytes_(Encode(v)) {}

    long double Value() const { return Decode(bytes_.data()); }
    operator long double() const { return Value(); }
    const std::array<uint8_t, 6>& Bytes() const { return bytes_; }

    static long double Decode(const uint8_t* p);
    // Round-to-nearest, ties to even; values below the smallest exponent become
    // zero, values above the largest saturate, NaN becomes zero.
    static std::array<uint8_t, 6> Encode(long double v);

private:
    std::array<uint8_t, 6> bytes_{};
};

// A value rounded through the stored format, as every "held as Real48" quantity
// is: exactly Real48(v).Value(). R48Bits works on the bits of the extended
// format; R48 is the fast route the chart takes several times per projected point.
long double R48Bits(long double v);
inline long double R48(long double v) {
#if LDBL_MANT_DIG == 64
    // Veltkamp's splitting: in 64-bit arithmetic rounding to nearest, ties to
    // even, c - (c - v) with c = v * (2^24 + 1) is v rounded to nearest, ties to
    // even, on 40 bits: the stored format's precision. It stays in registers.
    // Values near the ends of the stored range (and zero, NaN) take the bits.
    const long double a = v < 0 ? -v : v;
    if (a >= 0x1p-127L && a < 0x1p125L) {
        const long double c = v * 16777217.0L;
        return c - (c - v);
    }
#endif
    return R48Bits(v);
}

// Round to nearest with halves to even; Trunc toward zero. Both saturate to the
// 16-bit range, which is where every caller stores them (NaN gives 0).
int16_t Round16(long double v);
long RoundHalfEven(long double v);

// Trunc toward zero of a value within +-2^52. On x86 the language's conversion
// of an extended value switches the FPU's rounding mode twice per call, which
// costs more than a projection's arithmetic; this goes through double, whose
// conversion needs none. Rounding to double can carry a value just short of a
// whole number onto it (or just past a negative one onto it): one step back
// toward zero mends that.
inline int64_t TruncSmall(long double v) {
    int64_t r = int64_t(double(v));
    if (v >= 0 && r > v) --r;
    if (v < 0 && r < v) ++r;
    return r;
}

int16_t Trunc16Slow(long double v);
inline int16_t Trunc16(long double v) {
    if (v > -32769.0L && v < 32768.0L) return int16_t(TruncSmall(v));
    return Trunc16Slow(v);
}

}  // namespace ardow
