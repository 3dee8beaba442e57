#include "formats/records.h"

namespace ardow {

const char* const ConstAbbrev[kConstCodes] = {
    "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn", "CMa", "CMi",
    "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA", "CrB", "Crv", "Crt", "Cru",
    "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi", "Ind", "Lac",
    "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori",
    "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct",
    "Ser", "Sex", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul", "Ser"};

ConstellationName ConstellationFromLine(const std::string& line) {
    std::string s = line.substr(0, 40);
    if (!s.empty()) s.erase(0, 1);
    // From the last position of the name field leftwards, drop blanks until a
    // character that is not one; a line too short to reach that position has
    // no blank there, so it keeps its text as it is.
    for (int pos = 18; pos >= 0 && pos < int(s.size()) && s[std::size_t(pos)] == ' '; --pos)
        s.erase(std::size_t(pos), 1);
    const std::size_t split = s.size() >= 3 ? s.size() - 3 : 0;
    return {s.substr(0, split), s.substr(split)};
}

}  // namespace ardow
