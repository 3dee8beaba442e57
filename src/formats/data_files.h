#pragma once
// The twenty data files the program reads, and what each must hold:
// catalogues and settings a whole number of fixed-size records, reference
// lists a number of lines, pictures a whole 24-bit BMP. Readers, quiz starts,
// the generator's size check and the data tests all take their names and sizes
// from here.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "formats/records.h"
#include "formats/settings_records.h"

namespace ardow {

struct DataFile {
    // Catalogues, lists and pictures are only read; settings are the user's.
    // An optional list adds to what the program does and is not missed
    // otherwise: it does not count among the files that make a folder the
    // program's data.
    enum Kind { Catalogue, Settings, List, OptionalList, Picture };
    const char* name;        // as shipped; names match without regard to case
    Kind kind;
    std::size_t recordSize;  // bytes of one record; 0 for lists and pictures
    int count;               // records or lines; 0 for a picture
    constexpr bool HasRecords() const { return kind == Catalogue || kind == Settings; }
    constexpr bool HasLines() const { return kind == List || kind == OptionalList; }
    constexpr std::size_t Bytes() const { return recordSize * std::size_t(count); }
};

template <class Record>
constexpr DataFile RecordFile(const char* name, int count, DataFile::Kind kind = DataFile::Catalogue) {
    return {name, kind, sizeof(Record), count};
}
constexpr DataFile ListFile(const char* name, int lines, DataFile::Kind kind = DataFile::List) {
    return {name, kind, 0, lines};
}
constexpr DataFile PictureFile(const char* name) { return {name, DataFile::Picture, 0, 0}; }

// The catalogues.
constexpr DataFile kStarsData = RecordFile<StarRecord>("stars.dat", 1572);
constexpr DataFile kMessierData = RecordFile<MessierRecord>("MESSIER.DAT", 110);  // record n is Mn
constexpr DataFile kStarNameData = RecordFile<NamedStarRecord>("starname.dat", 143);
constexpr DataFile kGreekLabelData = RecordFile<GreekLabelRecord>("greeklab.dat", 832);
constexpr DataFile kLinesData = RecordFile<LineRecord>("LINES.DAT", 682);
constexpr DataFile kBoundsData = RecordFile<BoundRecord>("BOUNDS.DAT", 2202);
constexpr DataFile kConstData = RecordFile<ConstRecord>("const.dat", 88);  // holds at least these
// The settings.
constexpr DataFile kConfigDefaultsData = RecordFile<OptionRecord>("cfgdflt.dat", kOptionSets, DataFile::Settings);
constexpr DataFile kConfigData = RecordFile<OptionRecord>("config.dat", kOptionSets, DataFile::Settings);
constexpr DataFile kColorDefaultsData = RecordFile<ColorRecord>("clrdflt.dat", 1, DataFile::Settings);
constexpr DataFile kColorData = RecordFile<ColorRecord>("color.dat", 1, DataFile::Settings);
// The reference lists.
constexpr DataFile kConstListData = ListFile("constlst.dat", 88);
constexpr DataFile kStarListData = ListFile("starlst.dat", 143);
constexpr DataFile kMTypeListData = ListFile("mtypelst.dat", 6);
constexpr DataFile kGreekListData = ListFile("greeklst.dat", 24);
constexpr DataFile kLunarListData = ListFile("lunarlst.dat", 33);
// Line n is Mn's common names; without them every other name is still found.
constexpr DataFile kMessierNameListData = ListFile("mnames.dat", 110, DataFile::OptionalList);
// The pictures.
constexpr DataFile kTitlePictureData = PictureFile("title.bmp");
constexpr DataFile kGreekPictureData = PictureFile("grscrn.bmp");
constexpr DataFile kMoonPictureData = PictureFile("moon.bmp");

constexpr std::array<DataFile, 20> kDataFiles = {
    kStarsData,      kMessierData,       kStarNameData,     kGreekLabelData,   kLinesData,
    kBoundsData,     kConstData,         kConfigDefaultsData, kConfigData,     kColorDefaultsData,
    kColorData,      kConstListData,     kStarListData,     kMTypeListData,    kGreekListData,
    kLunarListData,  kMessierNameListData, kTitlePictureData, kGreekPictureData, kMoonPictureData};

// Record counts and names as the readers use them.
constexpr int kStarCount = kStarsData.count;
constexpr int kMessierCount = kMessierData.count;
constexpr int kNamedStarCount = kStarNameData.count;
constexpr int kGreekLabelCount = kGreekLabelData.count;
constexpr int kLineCount = kLinesData.count;
constexpr int kBoundCount = kBoundsData.count;
constexpr int kConstCount = kConstData.count;
constexpr const char* kStarsFile = kStarsData.name;
constexpr const char* kMessierFile = kMessierData.name;
constexpr const char* kStarNameChartFile = kStarNameData.name;
constexpr const char* kStarNameFile = "STARNAME.DAT";  // the quizzes' spelling of starname.dat
constexpr const char* kGreekLabelFile = kGreekLabelData.name;
constexpr const char* kLinesFile = kLinesData.name;
constexpr const char* kBoundsFile = kBoundsData.name;
constexpr const char* kConstFile = kConstData.name;
constexpr const char* kConstLabelFile = "const.DAT";  // the labels' spelling of const.dat
constexpr const char* kConfigFile = kConfigData.name;
constexpr const char* kConfigDefaultsFile = kConfigDefaultsData.name;
constexpr const char* kColorFile = kColorData.name;
constexpr const char* kColorDefaultsFile = kColorDefaultsData.name;

// "The file "name" is missing or incomplete, so <consequence>." for a file
// that lacks what the program needs of it; without a consequence the
// sentence ends after "incomplete".
std::string MissingFileMessage(std::string_view file, std::string_view consequence = {});

}  // namespace ardow
