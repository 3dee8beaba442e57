#include <cstddef>

#include "chart/catalogue.h"
#include "chart_fixture.h"

namespace ardow::test {
namespace {

TEST(CatalogueRecords, FieldsSitAtTheirFileOffsets) {
    EXPECT_EQ(offsetof(StarRecord, Mag), 12u);
    EXPECT_EQ(offsetof(MessierRecord, Con), 12u);
    EXPECT_EQ(offsetof(MessierRecord, ObjType), 13u);
    EXPECT_EQ(offsetof(MessierRecord, OtherId), 17u);
    EXPECT_EQ(offsetof(MessierRecord, MagTenths), 24u);
    EXPECT_EQ(offsetof(MessierRecord, Size), 25u);
    EXPECT_EQ(offsetof(NamedStarRecord, Con), 18u);
    EXPECT_EQ(offsetof(NamedStarRecord, Name), 19u);
    EXPECT_EQ(offsetof(NamedStarRecord, GreekId), 35u);
    EXPECT_EQ(offsetof(GreekLabelRecord, Letter), 12u);
    EXPECT_EQ(offsetof(LineRecord, RA1), 1u);
    EXPECT_EQ(offsetof(LineRecord, Dec2), 19u);
    EXPECT_EQ(offsetof(BoundRecord, Dec), 7u);
    EXPECT_EQ(offsetof(ConstRecord, Dec), 7u);
}

TEST(CatalogueRecords, ConstAbbrevFollowsTheLatinOrderWithSerpensTwice) {
    EXPECT_STREQ(ConstAbbrev[0], "And");
    EXPECT_STREQ(ConstAbbrev[11], "Cnc");
    EXPECT_STREQ(ConstAbbrev[59], "Ori");
    EXPECT_STREQ(ConstAbbrev[82], "UMa");
    EXPECT_STREQ(ConstAbbrev[87], "Vul");
    EXPECT_STREQ(ConstAbbrev[75], "Ser");
    EXPECT_STREQ(ConstAbbrev[88], "Ser");
}

TEST(LoadCatalogue, GivesOnlyTheWholeRecordsUpToTheCount) {
    TempWorkDir dir;
    std::vector<StarRecord> stars = {Star(1, 2, 3), Star(4, 5, 6), Star(7, 8, 9)};
    WriteRecords("stars.dat", stars);
    EXPECT_EQ(LoadCatalogue<StarRecord>("stars.dat", 2).size(), 2u);  // the tail is ignored
    EXPECT_EQ(LoadCatalogue<StarRecord>("STARS.DAT", 10).size(), 3u);  // names match without case
    WriteBytes("stars.dat", stars.data(), 2 * sizeof(StarRecord) + 7);  // cut inside record 3
    const auto read = LoadCatalogue<StarRecord>("stars.dat", kStarCount);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].Dec.get(), 5.0L);
    EXPECT_TRUE(LoadCatalogue<StarRecord>("missing.dat", kStarCount).empty());
}

TEST(ConstFile, ReadConstRecordTakesTheRecordByPosition) {
    TempWorkDir dir;
    // The Con bytes are deliberately not the positions: the position decides.
    WriteRecords("const.dat", std::vector<ConstRecord>{Const(7, 1.5, 10), Const(7, 2.5, -20), Const(7, 3.5, 30)});
    ConstRecord r;
    ASSERT_TRUE(ReadConstRecord(1, r));
    EXPECT_EQ(r.RA.get(), 2.5L);
    EXPECT_EQ(r.Dec.get(), -20.0L);
    ConstRecord untouched = Const(42, 9, 9);
    EXPECT_FALSE(ReadConstRecord(3, untouched));
    EXPECT_FALSE(ReadConstRecord(-1, untouched));
    EXPECT_EQ(untouched.Con, 42);
}

TEST(ConstFile, SequentialReadingTakesEveryWholeRecord) {
    TempWorkDir dir;
    EXPECT_TRUE(ReadConstRecords().empty());  // missing file
    std::vector<ConstRecord> many;
    for (int i = 0; i < 1000; ++i) many.push_back(Const(uint8_t(i), i % 24, 0));
    WriteBytes("const.dat", many.data(), many.size() * sizeof(ConstRecord) + 5);
    const auto read = ReadConstRecords();  // opened as "const.DAT": the same file
    ASSERT_EQ(read.size(), 1000u);
    EXPECT_EQ(read[999].Con, uint8_t(999));
}

}  // namespace
}  // namespace ardow::test
