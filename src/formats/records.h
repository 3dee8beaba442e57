#pragma once
// The seven catalogue record layouts, byte for byte as the files hold them,
// and the constellation codes with the constellation list's lines.
#include <cstdint>
#include <string>

#include "formats/fields.h"

namespace ardow {

struct StarRecord {  // stars.dat
    Real48Field RA, Dec, Mag;
};

struct MessierRecord {  // MESSIER.DAT, record n is Mn
    Real48Field RA, Dec;
    uint8_t Con;
    ShortString<3> ObjType;
    ShortString<6> OtherId;
    uint8_t MagTenths;
    ShortString<8> Size;
};

struct NamedStarRecord {  // starname.dat / STARNAME.DAT
    Real48Field RA, Dec, Mag;
    uint8_t Con;
    ShortString<15> Name;
    ShortString<3> GreekId;
};

struct GreekLabelRecord {  // greeklab.dat
    Real48Field RA, Dec;
    char Letter;
};

struct LineRecord {  // LINES.DAT
    uint8_t Con;
    Real48Field RA1, Dec1, RA2, Dec2;
};

struct BoundRecord {  // BOUNDS.DAT
    uint8_t Con;
    Real48Field RA, Dec;
};

struct ConstRecord {  // const.dat, record k is constellation code k
    uint8_t Con;
    Real48Field RA, Dec;
};

static_assert(sizeof(StarRecord) == 18);
static_assert(sizeof(MessierRecord) == 34);
static_assert(sizeof(NamedStarRecord) == 39);
static_assert(sizeof(GreekLabelRecord) == 13);
static_assert(sizeof(LineRecord) == 25);
static_assert(sizeof(BoundRecord) == 13);
static_assert(sizeof(ConstRecord) == 13);

// Records of const.dat are found by a signed 16-bit code, so no more than these
// can ever be asked for; the rest of a longer file is ignored.
constexpr int kConstRecordLimit = 32768;

// Constellation codes 0..88 (88 is the second part of Serpens) and their abbreviations.
constexpr int kConstCodes = 89;
constexpr int kSerpens = 75;
constexpr int kSerpensCauda = 88;
extern const char* const ConstAbbrev[kConstCodes];

// A constellation list line: a blank, the name filled with blanks to column 20,
// the abbreviation in columns 21 to 23. The blanks after the name are dropped.
struct ConstellationName {
    std::string Name;
    std::string Abbreviation;
};
ConstellationName ConstellationFromLine(const std::string& line);

}  // namespace ardow
