#include "ui/platform.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "ui/dialogs.h"

namespace ui {

// ---- random numbers: PCG32 (O'Neill), small, fast and fully determined by its seed ----

namespace {

struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    static constexpr uint64_t kInc = 0xda3e39cb94b95bdbULL;

    void Seed(uint64_t seed) {
        state = 0;
        Next();
        state += seed;
        Next();
    }
    uint32_t Next() {
        const uint64_t old = state;
        state = old * 6364136223846793005ULL + kInc;
        const uint32_t xorshifted = uint32_t(((old >> 18) ^ old) >> 27);
        const uint32_t rot = uint32_t(old >> 59);
        return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    }
};

Pcg32& Generator() {
    static Pcg32 g;
    return g;
}

}  // namespace

void Randomize() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    Generator().Seed(uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void SetRandSeed(uint32_t seed) { Generator().Seed(seed); }

int Random(int n) {
    if (n <= 0) return 0;
    // Draws below the threshold would make the low values more likely: reject them.
    const uint32_t range = uint32_t(n);
    const uint32_t threshold = uint32_t(-range) % range;
    for (;;) {
        const uint32_t r = Generator().Next();
        if (r >= threshold) return int(r % range);
    }
}

// ---- text to integer ----

std::optional<long> StrToInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return long(value);
}

std::string InvalidIntegerMessage(const std::string& text) { return "'" + text + "' is not a valid integer value"; }

std::optional<long> StrToIntReported(const std::string& text) {
    auto v = StrToInt(text);
    if (!v) Dialogs().ShowMessage(InvalidIntegerMessage(text));
    return v;
}

// ---- number formatting ----

// The value with `decimals` digits after the point, rounded with halves away
// from zero. The rounding is done on the value's 15 significant decimal
// digits, so a value written as 0.15 rounds as the decimal 0.15 does.
static std::string FormatRounded(long double v, int decimals) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    const bool negative = v < 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14Le", negative ? -v : v);  // d.ddd...e+XX
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // digits[k] has the weight 10^(exponent - k); keep those down to 10^-decimals.
    int keep = exponent + 1 + decimals;  // digits kept
    if (keep < 0) {
        digits = "0";
        keep = 1;
    }
    bool roundUp = std::size_t(keep) < digits.size() && digits[std::size_t(keep)] >= '5';
    digits.resize(std::size_t(keep), '0');
    int intDigits = exponent + 1;
    if (roundUp) {
        int k = keep - 1;
        for (; k >= 0; --k) {
            if (digits[std::size_t(k)] == '9') {
                digits[std::size_t(k)] = '0';
            } else {
                ++digits[std::size_t(k)];
                break;
            }
        }
        if (k < 0) {
            digits.insert(digits.begin(), '1');
            ++intDigits;
        }
    }
    // Place the point: the integer part has intDigits digits (pad with zeros in front).
    const int totalNeeded = std::max(intDigits, 1) + decimals;
    if (int(digits.size()) < totalNeeded) digits.insert(0, std::size_t(totalNeeded - int(digits.size())), '0');
    std::string intPart = digits.substr(0, digits.size() - std::size_t(decimals));
    std::string fracPart = digits.substr(digits.size() - std::size_t(decimals));
    const auto nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
    const bool zero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !zero) ? "-" : "";
    out += intPart;
    if (decimals > 0) out += "." + fracPart;
    return out;
}

std::string FormatFloat0(long double v) { return FormatRounded(v, 0); }
std::string FormatFixed1(long double v) { return FormatRounded(v, 1); }

std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace ui
