// Damaged catalogue files draw their layer empty or as far as their data go,
// never crash, never hold the drawing up, and leave the other layers as they are.
#include <optional>
#include <random>

#include "chart_fixture.h"
#include "support/file_faults.h"
#include "support/pictures.h"

namespace ardow::test {
namespace {

const char* const kCatalogues[] = {"stars.dat", "MESSIER.DAT", "starname.dat", "greeklab.dat",
                                   "LINES.DAT", "BOUNDS.DAT",  "const.dat"};

class DamagedFiles : public ChartTest {
protected:

    void Draw() {
        picture.Create(geometry.ImageW, geometry.ImageH);
        DrawChart(picture.canvas(), view, geometry, options, colors, plotted);
    }
    // A boundary square near the centre, to show that other layers survive.
    void WriteGoodBounds() {
        WriteRecords("BOUNDS.DAT", std::vector<BoundRecord>{Bound(5, 15.9, -2), Bound(5, 16.1, -2), Bound(5, 16.1, 2),
                                                            Bound(5, 15.9, 2)});
    }
};

TEST_F(DamagedFiles, GarbageBytesInEveryFileNeverCrash) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        for (const char* name : kCatalogues) {
            std::vector<uint8_t> bytes(random() % 40000);
            for (auto& b : bytes) b = uint8_t(random());
            WriteBytes(name, bytes.data(), bytes.size());
        }
        Draw();
        EXPECT_LE(plotted.PlottedCount, PlottedTable::kCapacity);
    }
}

TEST_F(DamagedFiles, ImpossibleRealsAreDrawnOffTheChartOrNotAtAll) {
    // Exponent bytes of 255 (about 1.7e38), negative and huge positions, zero.
    Real48Field huge, negativeHuge;
    for (int i = 0; i < 6; ++i) huge.b[i] = negativeHuge.b[i] = 0xFF;
    huge.b[5] = 0x7F;
    StarRecord wild{};
    wild.RA = huge;
    wild.Dec = negativeHuge;
    wild.Mag = negativeHuge;
    NamedStarRecord wildName = NamedStar(0, 0, "Wild");
    wildName.RA = huge;
    GreekLabelRecord wildGreek{};
    wildGreek.RA = negativeHuge;
    wildGreek.Dec = huge;
    wildGreek.Letter = 'a';
    // Good records of every layer around the centre, alone and then with wild
    // records among them: the wild ones must leave the chart as it was.
    const auto write = [&](bool withWild) {
        std::vector<StarRecord> stars = {Star(16, 0, 1)};
        std::vector<MessierRecord> messier = {Messier(16.2, 3)};
        std::vector<NamedStarRecord> names = {NamedStar(15.8, -3, "Good")};
        std::vector<LineRecord> lines = {Line(0, 15.9, -5, 16.1, 5)};
        std::vector<BoundRecord> bounds = {Bound(5, 15.9, -2), Bound(5, 16.1, -2), Bound(5, 16.1, 2)};
        std::vector<ConstRecord> consts = {Const(4, 16.3, -8)};
        std::vector<GreekLabelRecord> greek;
        if (withWild) {
            stars.insert(stars.begin(), {wild, Star(-5, 200, -3), Star(1e30L, -1e30L, 1e30L)});
            messier.resize(kMessierCount, Messier(1e30L, 95));
            names.push_back(wildName);
            lines.insert(lines.begin(), {Line(255, 1e30L, 1e30L, -1e30L, -1e30L), Line(0, 16, 0, 1e30L, 89.9999L),
                                         Line(0, 16, 0, 16, -120)});
            bounds.insert(bounds.end(), {Bound(255, 1e30L, 1e30L), Bound(255, 16, 0), Bound(0, -24, -90),
                                         Bound(0, 16.1, 2), Bound(0, 16, 200)});
            consts.push_back(Const(7, 1e30L, -1e30L));
            greek.push_back(wildGreek);
        }
        WriteRecords("stars.dat", stars);
        WriteRecords("MESSIER.DAT", messier);
        WriteRecords("starname.dat", names);
        WriteRecords("LINES.DAT", lines);
        WriteRecords("BOUNDS.DAT", bounds);
        WriteRecords("const.dat", consts);
        WriteRecords("greeklab.dat", greek);
    };
    write(false);
    Draw();
    ui::Picture good;
    good.CopyFrom(picture);
    const PlottedTable goodPlotted = plotted;
    ASSERT_EQ(picture.Pixel(200, 150), kStars);
    ASSERT_GT(CountColor(picture, kConBound), 0);

    write(true);
    Draw();
    EXPECT_TRUE(SamePicture(picture, good)) << "the wild records changed the chart";
    ASSERT_EQ(plotted.PlottedCount, goodPlotted.PlottedCount) << "no wild object is listed";
    for (int i = 0; i < plotted.PlottedCount; ++i) {
        const PlottedObject &a = plotted.PlottedObjects[std::size_t(i)], &b = goodPlotted.PlottedObjects[std::size_t(i)];
        EXPECT_TRUE(a.Kind == b.Kind && a.Number == b.Number && a.X == b.X && a.Y == b.Y) << i;
    }
}

TEST_F(DamagedFiles, ShortFilesDrawAsFarAsTheirDataGo) {
    std::vector<StarRecord> stars = {Star(16, 0, 5), Star(16.2, 3, 5), Star(15.8, -3, 5)};
    WriteBytes("stars.dat", stars.data(), 2 * sizeof(StarRecord) + 11);
    WriteGoodBounds();
    Draw();
    const Pixel second = ProjectPoint(view, geometry, 16.2, 3), third = ProjectPoint(view, geometry, 15.8, -3);
    EXPECT_EQ(picture.Pixel(200, 150), kStars);
    EXPECT_EQ(picture.Pixel(second.X, second.Y), kStars);
    EXPECT_NE(picture.Pixel(third.X, third.Y), kStars);
    EXPECT_GT(CountColor(picture, kConBound), 0);
}

TEST_F(DamagedFiles, ConstFileOfNoneOrAThousandRecords) {
    options.GridFlag = 'N';  // no ink but the constellation names
    WriteGoodBounds();
    WriteBytes("const.dat", "", 0);
    Draw();
    const int boundPixels = CountColor(picture, kConBound);
    EXPECT_GT(boundPixels, 0);
    EXPECT_EQ(Ink(picture, 0, 0, 400, 300), 0);

    // Every code byte 0..255, positions all over the sky and beyond.
    std::vector<ConstRecord> many;
    for (int i = 0; i < 1000; ++i) many.push_back(Const(uint8_t(i), (i % 50) - 13.0L, (i % 37) * 7 - 120.0L));
    WriteRecords("const.dat", many);
    Draw();
    EXPECT_GT(Ink(picture, 0, 0, 400, 300), 0);
    EXPECT_GE(CountColor(picture, kConBound), boundPixels / 2);  // labels cover a little of it at most

    // Centring reads by position: this file has a record 999 but none at 1000.
    view.CurrentConst = 999;
    EXPECT_TRUE(CenterOnConstellation(view, geometry));
    view.CurrentConst = 1000;
    EXPECT_FALSE(CenterOnConstellation(view, geometry));
    view.CurrentConst = -3;
    EXPECT_FALSE(CenterOnConstellation(view, geometry));
}

TEST_F(DamagedFiles, MissingFilesDrawTheirLayersEmpty) {
    WriteGoodBounds();
    Draw();  // only BOUNDS.DAT is there
    EXPECT_GT(CountColor(picture, kConBound), 0);
    EXPECT_EQ(plotted.PlottedCount, 0);
    EXPECT_EQ(CountColor(picture, kStars), 0);
}

TEST_F(DamagedFiles, AFieldSizeOfZeroDrawsAChart) {
    WriteRecords("stars.dat", std::vector<StarRecord>{Star(16, 0, 5)});
    view.FieldSize = 0;
    ApplyView(view, geometry);
    Draw();
    EXPECT_EQ(picture.Pixel(200, 150), kStars);
    EXPECT_GT(CountColor(picture, kGrid), 0);
}

// ---- file-system faults, one catalogue at a time ----

struct FaultCase {
    const char* file;
    FileFault fault;
};

std::vector<FaultCase> AllFaults() {
    std::vector<FaultCase> cases;
    for (const char* f : kCatalogues)
        for (FileFault fault : {FileFault::Directory, FileFault::Unreadable, FileFault::Oversized, FileFault::Fifo,
                                FileFault::DevZero, FileFault::Symlink, FileFault::Private})
            cases.push_back({f, fault});
    return cases;
}

std::string FaultName(const ::testing::TestParamInfo<FaultCase>& info) {
    static const char* const kFault[] = {"Directory", "Unreadable", "Oversized", "Fifo",
                                         "DevZero",   "Symlink",    "Private"};
    std::string name;
    for (const char* c = info.param.file; *c; ++c) name += std::isalnum(uint8_t(*c)) ? *c : '_';
    return name + "_" + kFault[int(info.param.fault)];
}

// The shipped catalogues around Orion, every layer on.
class CatalogueFault : public ChartTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override {
        for (const char* name : kCatalogues)
            std::filesystem::copy_file(std::filesystem::path(ARDOW_DATA_DIR) / name, name);
        // An unprivileged user must find its way in.
        std::filesystem::permissions(".", std::filesystem::perms::all);
        view = View(geometry, 5.6L, 3, 60);
        view.CurrentConst = 59;
    }
    std::vector<ui::Color> Drawn() {
        picture.Create(geometry.ImageW, geometry.ImageH);
        DrawChart(picture.canvas(), view, geometry, options, colors, plotted);
        std::vector<ui::Color> pixels;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) pixels.push_back(picture.Pixel(x, y));
        return pixels;
    }
};

// A catalogue that is no file to read draws as a missing one; one that is a
// file however reached or however long draws as the good one.
TEST_P(CatalogueFault, DrawsAsMissingOrAsWhole) {
    const std::string file = GetParam().file;
    const FileFault fault = GetParam().fault;
    const auto whole = Drawn();
    std::filesystem::rename(file, "away");
    const auto missing = Drawn();
    std::filesystem::rename("away", file);
    ASSERT_NE(whole, missing) << "the chart does not show " << file;

    MakeFileFault(".", file, fault);
    std::optional<UnprivilegedUser> user;
    if (fault == FileFault::Unreadable) {
        user.emplace();
        if (!user->ModesBind()) GTEST_SKIP() << "root without the right to drop privileges ignores modes";
    }
    const bool readable = fault == FileFault::Oversized || fault == FileFault::Symlink || fault == FileFault::Private;
    EXPECT_EQ(Drawn() == whole, readable);
    EXPECT_EQ(Drawn() == missing, !readable);
    const bool centred = CenterOnConstellation(view, geometry);
    EXPECT_EQ(centred, readable || file != kConstFile);
}

INSTANTIATE_TEST_SUITE_P(Catalogues, CatalogueFault, ::testing::ValuesIn(AllFaults()), FaultName);

}  // namespace
}  // namespace ardow::test
