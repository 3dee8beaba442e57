#pragma once
// Published lists the sky data are checked against or completed from, beside
// the pinned sources: the IAU's constellation names and abbreviations, a
// second list of the Messier objects' visual magnitudes, and their common
// names. Header only, so that the data tests
// check the shipped files against exactly these tables.
#include <array>
#include <cmath>

namespace skygeo {

struct IauConstellation {
    const char* name;  // UTF-8, as the IAU spells it
    const char* abbr;
};

// The 88 constellations as the IAU lists them (Transactions of the IAU, vol. 1,
// 1922; the abbreviations as adopted in 1932), in the alphabetical order of
// their Latin names, which is the order of the constellation codes.
// clang-format off
inline constexpr std::array<IauConstellation, 88> kIauConstellations = {{
    {"Andromeda", "And"}, {"Antlia", "Ant"}, {"Apus", "Aps"}, {"Aquarius", "Aqr"}, {"Aquila", "Aql"},
    {"Ara", "Ara"}, {"Aries", "Ari"}, {"Auriga", "Aur"}, {"Bo\xC3\xB6tes", "Boo"}, {"Caelum", "Cae"},
    {"Camelopardalis", "Cam"}, {"Cancer", "Cnc"}, {"Canes Venatici", "CVn"}, {"Canis Major", "CMa"},
    {"Canis Minor", "CMi"}, {"Capricornus", "Cap"}, {"Carina", "Car"}, {"Cassiopeia", "Cas"},
    {"Centaurus", "Cen"}, {"Cepheus", "Cep"}, {"Cetus", "Cet"}, {"Chamaeleon", "Cha"}, {"Circinus", "Cir"},
    {"Columba", "Col"}, {"Coma Berenices", "Com"}, {"Corona Australis", "CrA"}, {"Corona Borealis", "CrB"},
    {"Corvus", "Crv"}, {"Crater", "Crt"}, {"Crux", "Cru"}, {"Cygnus", "Cyg"}, {"Delphinus", "Del"},
    {"Dorado", "Dor"}, {"Draco", "Dra"}, {"Equuleus", "Equ"}, {"Eridanus", "Eri"}, {"Fornax", "For"},
    {"Gemini", "Gem"}, {"Grus", "Gru"}, {"Hercules", "Her"}, {"Horologium", "Hor"}, {"Hydra", "Hya"},
    {"Hydrus", "Hyi"}, {"Indus", "Ind"}, {"Lacerta", "Lac"}, {"Leo", "Leo"}, {"Leo Minor", "LMi"},
    {"Lepus", "Lep"}, {"Libra", "Lib"}, {"Lupus", "Lup"}, {"Lynx", "Lyn"}, {"Lyra", "Lyr"}, {"Mensa", "Men"},
    {"Microscopium", "Mic"}, {"Monoceros", "Mon"}, {"Musca", "Mus"}, {"Norma", "Nor"}, {"Octans", "Oct"},
    {"Ophiuchus", "Oph"}, {"Orion", "Ori"}, {"Pavo", "Pav"}, {"Pegasus", "Peg"}, {"Perseus", "Per"},
    {"Phoenix", "Phe"}, {"Pictor", "Pic"}, {"Pisces", "Psc"}, {"Piscis Austrinus", "PsA"}, {"Puppis", "Pup"},
    {"Pyxis", "Pyx"}, {"Reticulum", "Ret"}, {"Sagitta", "Sge"}, {"Sagittarius", "Sgr"}, {"Scorpius", "Sco"},
    {"Sculptor", "Scl"}, {"Scutum", "Sct"}, {"Serpens", "Ser"}, {"Sextans", "Sex"}, {"Taurus", "Tau"},
    {"Telescopium", "Tel"}, {"Triangulum", "Tri"}, {"Triangulum Australe", "TrA"}, {"Tucana", "Tuc"},
    {"Ursa Major", "UMa"}, {"Ursa Minor", "UMi"}, {"Vela", "Vel"}, {"Virgo", "Vir"}, {"Volans", "Vol"},
    {"Vulpecula", "Vul"},
}};
// clang-format on

// The one IAU name outside plain ASCII, and how the byte-column lists spell it.
inline constexpr const char* kBootesUtf8 = "Bo\xC3\xB6tes";
inline constexpr const char* kBootesPlain = "Bootes";

// Visual magnitudes of M1 to M110 (index n - 1), the second list the Messier
// magnitudes are compared with:
//  - globular clusters: integrated V of W. E. Harris, Catalog of Parameters
//    for Milky Way Globular Clusters (1996, 2010 edition);
//  - galaxies: total V (V_T) of the Third Reference Catalogue of Bright
//    Galaxies (RC3, de Vaucouleurs et al. 1991);
//  - open clusters, nebulae, planetary nebulae, the star cloud M24, the double
//    star M40 and the asterism M73: the visual brightness of the SEDS Messier
//    object pages (H. Frommert, C. Kronberg).
// clang-format off
inline constexpr std::array<double, 110> kMessierVisualMag = {
    8.4,  6.47, 6.19, 5.63, 5.65, 4.2,  3.3,  6.0,  7.72, 6.60,   // M1-M10
    6.3,  6.70, 5.78, 7.59, 6.20, 6.0,  6.0,  6.9,  6.77, 6.3,    // M11-M20
    5.9,  5.10, 5.5,  4.6,  4.6,  8.0,  7.4,  6.79, 6.6,  7.19,   // M21-M30
    3.4,  8.1,  5.7,  5.2,  5.1,  6.0,  5.6,  6.4,  4.6,  8.4,    // M31-M40
    4.5,  4.0,  9.0,  3.1,  1.6,  6.1,  4.4,  5.8,  8.4,  5.9,    // M41-M50
    8.4,  6.9,  7.79, 7.60, 6.32, 8.27, 8.8,  9.7,  9.6,  8.8,    // M51-M60
    9.7,  6.45, 8.6,  8.5,  9.3,  8.9,  6.9,  7.84, 7.64, 7.96,   // M61-M70
    8.19, 9.27, 9.0,  9.4,  8.52, 10.1, 8.9,  8.3,  7.73, 7.33,   // M71-M80
    6.9,  8.4,  7.5,  9.1,  9.1,  8.9,  8.6,  9.6,  9.8,  9.5,    // M81-M90
    10.1, 6.44, 6.2,  8.2,  9.7,  9.2,  9.9,  10.1, 9.9,  9.4,    // M91-M100
    7.9,  9.9,  7.4,  8.0,  9.3,  8.4,  7.93, 10.0, 9.8,  8.1,    // M101-M110
};
// clang-format on

// A source magnitude more than this many tenths from the second list's is
// replaced by the second list's.
inline constexpr int kMessierMagTolerance = 5;

// Magnitude in tenths, as MESSIER.DAT holds it.
inline int Tenths(double mag) { return int(std::lround(mag * 10.0)); }

// Common names of the Messier objects beside the one messier.json gives, as
// the SEDS Messier catalogue's object pages give them (H. Frommert,
// C. Kronberg): names in common use, separated by "; ", the one most used
// first. Objects not listed have none beyond messier.json's.
struct MessierCommonNames {
    int number;
    const char* names;
};
// clang-format off
inline constexpr std::array<MessierCommonNames, 11> kMessierCommonNames = {{
    {13, "Great Globular Cluster in Hercules; Hercules Globular Cluster; Hercules Cluster"},
    {16, "Star Queen Nebula"},
    {17, "Swan Nebula; Horseshoe Nebula; Lobster Nebula"},
    {24, "Sagittarius Star Cloud; Small Sagittarius Star Cloud"},
    {31, "Andromeda Nebula"},
    {40, "Winnecke 4"},
    {42, "Great Orion Nebula; Great Nebula in Orion"},
    {43, "de Mairan's Nebula"},
    {44, "Beehive Cluster"},
    {45, "Seven Sisters; Subaru"},
    {76, "Cork Nebula; Butterfly Nebula; Barbell Nebula"},
}};
// clang-format on

// Names of messier.json written in the catalogue's fuller form: a bare
// "Andromeda" would read as the constellation.
struct MessierNameForm {
    const char* source;
    const char* written;
};
// clang-format off
inline constexpr std::array<MessierNameForm, 9> kMessierNameForms = {{
    {"Andromeda", "Andromeda Galaxy"},     {"Triangulum", "Triangulum Galaxy"},
    {"Whirlpool", "Whirlpool Galaxy"},     {"Pinwheel", "Pinwheel Galaxy"},
    {"Southern Pinwheel", "Southern Pinwheel Galaxy"}, {"Spindle", "Spindle Galaxy"},
    {"Sombrero", "Sombrero Galaxy"},       {"Blackeye Galaxy", "Black Eye Galaxy"},
    {"Milky Way patch", "Milky Way Patch"},
}};
// clang-format on

}  // namespace skygeo
