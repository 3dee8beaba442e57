#pragma once
// The 24 Greek letters of the Bayer designations, alpha first: the
// three-letter abbreviation a star's GreekId holds, the letter's name as
// greeklst.dat lists it, and the small letter itself.
#include <array>

namespace ardow {

struct GreekLetter {
    const char* abbreviation;  // as GreekId holds it: "Alp", "The", "Xi"
    const char* name;          // lower case: "alpha", "omicron"
    const char* letter;        // the small letter in UTF-8: "α"
    char32_t codePoint;        // the same letter as a code point
    const char* otherName;     // a second spelling in common use ("omikron"), or nullptr
};

// clang-format off
inline constexpr std::array<GreekLetter, 24> kGreekLetters = {{
    {"Alp", "alpha", "\u03B1", U'\u03B1', nullptr},    {"Bet", "beta", "\u03B2", U'\u03B2', nullptr},
    {"Gam", "gamma", "\u03B3", U'\u03B3', nullptr},    {"Del", "delta", "\u03B4", U'\u03B4', nullptr},
    {"Eps", "epsilon", "\u03B5", U'\u03B5', nullptr},  {"Zet", "zeta", "\u03B6", U'\u03B6', nullptr},
    {"Eta", "eta", "\u03B7", U'\u03B7', nullptr},      {"The", "theta", "\u03B8", U'\u03B8', nullptr},
    {"Iot", "iota", "\u03B9", U'\u03B9', nullptr},     {"Kap", "kappa", "\u03BA", U'\u03BA', nullptr},
    {"Lam", "lambda", "\u03BB", U'\u03BB', "lamda"},   {"Mu", "mu", "\u03BC", U'\u03BC', nullptr},
    {"Nu", "nu", "\u03BD", U'\u03BD', nullptr},        {"Xi", "xi", "\u03BE", U'\u03BE', "ksi"},
    {"Omi", "omicron", "\u03BF", U'\u03BF', "omikron"}, {"Pi", "pi", "\u03C0", U'\u03C0', nullptr},
    {"Rho", "rho", "\u03C1", U'\u03C1', nullptr},      {"Sig", "sigma", "\u03C3", U'\u03C3', nullptr},
    {"Tau", "tau", "\u03C4", U'\u03C4', nullptr},      {"Ups", "upsilon", "\u03C5", U'\u03C5', "ypsilon"},
    {"Phi", "phi", "\u03C6", U'\u03C6', nullptr},      {"Chi", "chi", "\u03C7", U'\u03C7', "khi"},
    {"Psi", "psi", "\u03C8", U'\u03C8', nullptr},      {"Ome", "omega", "\u03C9", U'\u03C9', nullptr},
}};
// clang-format on

}  // namespace ardow
