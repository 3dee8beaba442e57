#pragma once
// The 6-byte real of the catalogue and settings files: byte 0 is the exponent
// (bias 129, 0 means zero), bytes 1..5 a 39-bit fraction least significant byte
// first, the sign in the top bit of byte 5.
#include <array>
#include <cstdint>

namespace ardow {

class Real48 {
public:
    Real48() = default;
    explicit Real48(long double v) : bytes_(Encode(v)) {}
    static Real48 FromBytes(const uint8_t* p);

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
// is: the same as Real48(v).Value(), computed directly on the extended format.
long double R48(long double v);

// Round to nearest with halves to even; Trunc toward zero. Both saturate to the
// 16-bit range, which is where every caller stores them.
int16_t Round16(long double v);
int16_t Trunc16(long double v);
long RoundHalfEven(long double v);
// Trunc toward zero of a value within +-2^62. On x86 the language's conversion
// switches the FPU's rounding mode twice per call, which costs more than a
// projection's arithmetic; this rounds by addition instead.
int64_t TruncSmall(long double v);

}  // namespace ardow
