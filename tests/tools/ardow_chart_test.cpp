// ardow-chart run as a user runs it: wrong arguments, and charts that must be
// the very charts the program's renderer draws.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "chart/catalogue.h"
#include "chart/renderer.h"
#include "settings/settings_files.h"
#include "ui/canvas.h"

namespace ardow {
namespace {

namespace fs = std::filesystem;

// The status stays -1 when the command did not end by an ordinary exit, which keeps it apart from
// the tool's own 0, 1 and 2.
struct Result {
    int status = -1;
    std::string out, err;
};

// Runs the tool through the shell and collects its status and both output streams. GoogleTest
// builds a new fixture for each test, so each test starts with an empty scratch directory that
// also serves as the tool's home.
class ArdowChart : public ::testing::Test {
protected:
    // Runs the tool (or a copy of it) with `args` in directory `dir`.
    Result Run(const std::string& args, const fs::path& dir = ARDOW_DATA_DIR, const fs::path& exe = ARDOW_CHART_EXE) const {
        // Both files are overwritten by the next run, so a Result carries their text, not their
        // paths. The paths in the command stand in single quotes, but `args` goes in bare: the
        // shell splits it into words, and a test can pass an empty argument as ''.
        const fs::path out = scratch_ / "stdout", err = scratch_ / "stderr";
        // A scratch home: a run never touches the real user's settings.
        const std::string command = "cd '" + dir.string() + "' && HOME='" + scratch_.string() +
                                    "' XDG_CONFIG_HOME='" + (scratch_ / "config").string() + "' '" + exe.string() +
                                    "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        Result r;
        // std::system returns a wait status, not an exit code, so it has to be unpacked. A tool
        // killed by a signal shows up as -1 or as the shell's 128 plus the signal number, and so
        // cannot pass for 0, 1 or 2.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
    }
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p);
        // A file that is not there gives the same empty string as an empty one. Tests that must
        // tell the two apart check for existence or compare with text that is not empty.
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Png() const { return (scratch_ / "chart.png").string(); }

    const test::ScratchDir scratchDir_;
    // Members are initialised in the order they are declared, so this must stay below
    // `scratchDir_`, whose path it copies.
    const fs::path scratch_ = scratchDir_.path();
};

// Checks the shape that these usage errors share: status 2, the tool's name in front, the usage on
// the same line and no picture. The exact wording is held by the larger table further down.
TEST_F(ArdowChart, WrongArgumentsGiveAOneLineUsageErrorAndStatusTwo) {
    const char* const cases[] = {
        "",
        "--set 4 --out x.png",                               // no centre
        "--set 5 --const Ori --out x.png",                   // no such set
        "--set 0 --const Ori --out x.png",
        "--set 4 --const Xyz --out x.png",                   // no such constellation
        "--set 4 --const Ori --messier 42 --out x.png",      // two centres
        "--set 4 --messier 0 --out x.png",
        "--set 4 --messier 111 --out x.png",
        "--set 4 --ra 5.5 --out x.png",                      // RA without Dec
        "--set 4 --ra 24 --dec 0 --out x.png",
        "--set 4 --ra 1 --dec 91 --out x.png",
        "--set 4 --const Ori --field wide --out x.png",
        "--set 4 --const Ori --size 1280 --out x.png",
        "--set 4 --const Ori --size 0x800 --out x.png",
        "--set 4 --const Ori",                               // no output
        "--set 4 --const Ori --out",                         // value missing
        "--set 4 --const Ori --colour red --out x.png",      // unknown option
        "--bogus",
        "--set 4 --const Ori --out x.png stray",
    };
    for (const char* args : cases) {
        // Run inside the scratch directory, so the bare name x.png would land where the last check
        // looks.
        const Result r = Run(args, scratch_);
        EXPECT_EQ(r.status, 2) << args;
        // rfind with position 0 can match only at the very start, which makes it a test for a
        // prefix; the same idiom is used throughout these tests.
        EXPECT_EQ(r.err.rfind("ardow-chart: ", 0), 0u) << args << ": " << r.err;
        EXPECT_NE(r.err.find("usage: ardow-chart --set N"), std::string::npos) << args;
        // One newline in all means that the error and its usage share a line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args;
        EXPECT_FALSE(fs::exists(scratch_ / "x.png")) << args;
    }
}

// The tool's picture and table against the renderer run here on the same files.
class SameChart : public ArdowChart {
protected:
    // Draws one chart twice, by the tool in its own process and by the renderer in this one, and
    // compares the table of plotted objects and then the pixels. `centring` is what the tool is
    // told; the numbers after it must say the same to the renderer. A positive `messier` wins,
    // then a `constellation` of 0 or more, then `ra` and `dec`. Constellation codes start at 0, so
    // -1 stands for none, while Messier numbers start at 1 and 0 stands for none.
    void ExpectSameAsRenderer(const std::string& centring, int w, int h, int16_t field, int messier,
                              int constellation, long double ra = 0, long double dec = 0) {
        const Result r = Run("--set 4 " + centring + " --field " + std::to_string(field) + " --size " +
                             std::to_string(w) + "x" + std::to_string(h) + " --list-plotted --out '" + Png() + "'");
        // An ASSERT in this helper leaves the helper only, so a test that calls it in a loop
        // carries on with its next case.
        ASSERT_EQ(r.status, 0) << r.err;

        // The readers below are given no directory, so the process steps into the data directory
        // here and comes back once the expected chart is drawn.
        const fs::path home = fs::current_path();
        fs::current_path(ARDOW_DATA_DIR);
        OptionRecord options{};
        ColorRecord colors{};
        ASSERT_TRUE(ReadOptionRecord(4, options));
        ASSERT_TRUE(ReadColorRecord(colors));
        WindowGeometry g;
        // The image is as large as the window and the middle is half of each side in whole pixels:
        // 640 by 400 gives 320 and 200.
        g.ClientW = g.ImageW = int16_t(w);
        g.ClientH = g.ImageH = int16_t(h);
        g.MidX = int16_t(w / 2);
        g.MidY = int16_t(h / 2);
        ViewState view;
        view.FieldSize = field;
        std::vector<MessierRecord> objects;
        if (messier > 0) {
            objects = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
            // Records are indexed from 0, so M42 is record 41. at() throws if the catalogue came
            // back shorter than that, instead of reading past its end.
            CenterOnMessier(view, g, objects.at(std::size_t(messier - 1)));
        } else if (constellation >= 0) {
            // The constellation travels inside the view, since the centring call takes no argument
            // for it; it has to be set first.
            view.CurrentConst = int16_t(constellation);
            ASSERT_TRUE(CenterOnConstellation(view, g));
        } else {
            // This branch sets the centre by hand, in hours and degrees converted to R48, and
            // therefore calls ApplyView itself.
            view.CenterRA = R48(ra);
            view.CenterDec = R48(dec);
            ApplyView(view, g);
        }
        ui::Picture expected;
        expected.Create(w, h);
        PlottedTable plotted;
        DrawChart(expected.canvas(), view, g, options, colors, plotted);
        // The ring goes on after the chart so that it lies on top, and only a chart centred on a
        // Messier object has one.
        if (messier > 0) DrawMessierRing(expected.canvas(), view, g, colors, objects[std::size_t(messier - 1)]);
        fs::current_path(home);

        std::string table;
        // PlottedCount says how many entries at the front of the table are in use. They are
        // written as the tool prints them, kind, number, x and y with single spaces between them,
        // one object to a line, so the order of plotting is compared as well.
        for (int i = 0; i < plotted.PlottedCount; ++i) {
            const PlottedObject& o = plotted.PlottedObjects[std::size_t(i)];
            table += std::string(1, o.Kind) + " " + std::to_string(o.Number) + " " + std::to_string(o.X) + " " +
                     std::to_string(o.Y) + "\n";
        }
        // Two empty tables would agree with each other and prove nothing.
        EXPECT_GT(plotted.PlottedCount, 0);
        EXPECT_EQ(r.out, table);

        ui::Picture drawn;
        ASSERT_TRUE(drawn.LoadFromFile(Png()));
        // The sizes must match before the loop, which reads both pictures at the same coordinates.
        ASSERT_EQ(drawn.Width(), w);
        ASSERT_EQ(drawn.Height(), h);
        // Counts the unequal pixels and reports them once. A separate expectation for each pixel
        // could print 256000 failures for a chart of 640 by 400.
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) differing += drawn.Pixel(x, y) != expected.Pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
};

// The 0 says that no Messier object is the centre; 59 is the code that the renderer gets for Ori.
TEST_F(SameChart, CentredOnAConstellation) { ExpectSameAsRenderer("--const Ori", 640, 400, 60, 0, 59); }
// 42 appears twice on purpose: once in the tool's argument and once for the renderer, which also
// draws the ring because of it.
TEST_F(SameChart, CentredOnAMessierObjectWithItsRing) { ExpectSameAsRenderer("--messier 42", 500, 300, 30, 42, -1); }
// The position is given as text to the tool and as long double to the renderer, so the tool's
// reading of the numbers is tested along with the picture.
TEST_F(SameChart, CentredOnAPosition) { ExpectSameAsRenderer("--ra 11.5 --dec 50", 700, 500, 120, 0, -1, 11.5L, 50); }

// Constellation abbreviations in any case, each the constellation whose
// abbreviation it is (in the alphabetical order of the Latin names, Serpens
// by its first part); those that differ from another only by case included.
TEST_F(SameChart, ConstellationAbbreviationsInAnyCase) {
    // Several entries sit next to each other in the list of codes or differ in one letter, so an
    // error of one place or a loose match shows: PSC 65 and PSA 66, TRI 79 and TRA 80, CRA 25 and
    // CRB 26, UMA 82 and UMI 83. The codes 0 for And and 87 for Vul are the two ends of the 88
    // constellations.
    const struct {
        const char* abbr;
        int code;
    } cases[] = {{"ori", 59}, {"ORI", 59}, {"oRi", 59}, {"ser", 75}, {"SER", 75}, {"cvn", 12}, {"CVN", 12},
                 {"psa", 66}, {"PSC", 65}, {"tra", 80}, {"TRI", 79}, {"cra", 25}, {"CRB", 26}, {"lmi", 46},
                 {"UMI", 83}, {"uma", 82}, {"and", 0}, {"VUL", 87}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.abbr);
        ExpectSameAsRenderer(std::string("--const ") + c.abbr, 160, 100, 60, 0, c.code);
    }
}

// An option the tool does not know is named as unknown even where another complaint would be
// possible. A lone --bogus is not reported as lacking a value, and in "--bogus 3" the 3 is not
// reported as a stray word. The comparison stops after "usage: ", so the usage text itself is not
// tested here.
TEST_F(ArdowChart, AnUnknownOptionIsNamedAsUnknown) {
    const struct {
        const char* args;
        const char* error;
    } cases[] = {{"--bogus", "ardow-chart: unknown option --bogus; usage: "},
                 {"--set 4 --bogus 3 --const Ori --out x.png", "ardow-chart: unknown option --bogus; usage: "},
                 {"--set 4 --const Ori --out x.png stray", "ardow-chart: unexpected argument stray; usage: "},
                 {"--set 4 --const Ori --out", "ardow-chart: missing value after --out; usage: "},
                 {"--worksheet con --bogus 1 --count 2 --seed 1 --out x.pdf",
                  "ardow-chart: unknown option --bogus; usage: "},
                 {"--worksheet con --count 2 --seed 1 --out x.pdf stray",
                  "ardow-chart: unexpected argument stray; usage: "}};
    for (const auto& c : cases) {
        const Result r = Run(c.args, scratch_);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << c.args << ": " << r.err;
    }
}

// The table below compares whole error lines with this text, so a change to the tool's usage must
// be made here too. The adjacent literals join into one line without breaks.
constexpr const char* kChartUsage =
    "usage: ardow-chart --set N (--const ABBR | --messier N | --ra HOURS --dec DEGREES) [--field DEGREES] "
    "[--size WIDTHxHEIGHT] [--paper a4|letter] [--palette colours|black] [--list-plotted] [--data-dir DIR] "
    "--out FILE.png|FILE.svg|FILE.pdf";
// Expected as soon as --worksheet is among the arguments, even as the last word with no value
// after it.
constexpr const char* kSheetUsage =
    "usage: ardow-chart --worksheet con|star|mes|lunar --count N --seed S [--paper a4|letter] [--palette colours|black] "
    "[--data-dir DIR] --out FILE.pdf [--list-questions]";
// Expected for the cases that begin with --tonight. This mode has its own limits: its --field ends
// at 180, where the chart's goes to 360.
constexpr const char* kTonightUsage =
    "usage: ardow-chart --tonight [--place NAME | --lat DEGREES --lon DEGREES] [--time YYYY-MM-DDTHH:MM] "
    "[--facing AZIMUTH [--alt DEGREES] [--field DEGREES]] [--set N] [--size WIDTHxHEIGHT] [--list-plotted] "
    "[--data-dir DIR] --out FILE.png";

// Each option's wrong values, each missing or doubled piece, each stray word:
// one line naming it, then the usage of the tool's mode, status 2, nothing written.
TEST_F(ArdowChart, EachOptionsErrorsAreNamedExactly) {
    // The rows come in three groups, one for each usage text. Many values lie one step outside a
    // limit: 0 and 5 for --set, 111 for --messier, 14 and 361 for --field, 16385 for a side of
    // --size, 41 for --count, and 4294967296, which is 2 to the power 32, for --seed. Others have
    // text left over after a good number, such as 4x or 5h, and must be refused rather than cut
    // short. Options of another mode count as unknown: --count without --worksheet is judged as a
    // chart option.
    const struct {
        const char* args;
        const char* error;
        const char* usage;
    } cases[] = {
        {"", "--set is required", kChartUsage},
        {"--const Ori --out x.png", "--set is required", kChartUsage},
        {"--set", "missing value after --set", kChartUsage},
        {"--set four --const Ori --out x.png", "bad value 'four' for --set", kChartUsage},
        {"--set 0 --const Ori --out x.png", "bad value '0' for --set", kChartUsage},
        {"--set 5 --const Ori --out x.png", "bad value '5' for --set", kChartUsage},
        {"--set 4x --const Ori --out x.png", "bad value '4x' for --set", kChartUsage},
        {"--set '' --const Ori --out x.png", "bad value '' for --set", kChartUsage},
        {"--set 4 --const Xyz --out x.png", "bad value 'Xyz' for --const", kChartUsage},
        {"--set 4 --const Or --out x.png", "bad value 'Or' for --const", kChartUsage},
        {"--set 4 --const Orio --out x.png", "bad value 'Orio' for --const", kChartUsage},
        {"--set 4 --const '' --out x.png", "bad value '' for --const", kChartUsage},
        {"--set 4 --const", "missing value after --const", kChartUsage},
        {"--set 4 --messier 0 --out x.png", "bad value '0' for --messier", kChartUsage},
        {"--set 4 --messier 111 --out x.png", "bad value '111' for --messier", kChartUsage},
        {"--set 4 --messier M42 --out x.png", "bad value 'M42' for --messier", kChartUsage},
        {"--set 4 --messier 42.5 --out x.png", "bad value '42.5' for --messier", kChartUsage},
        {"--set 4 --ra 24 --dec 0 --out x.png", "bad value '24' for --ra", kChartUsage},
        {"--set 4 --ra -0.5 --dec 0 --out x.png", "bad value '-0.5' for --ra", kChartUsage},
        {"--set 4 --ra 5h --dec 0 --out x.png", "bad value '5h' for --ra", kChartUsage},
        {"--set 4 --ra nan --dec 0 --out x.png", "bad value 'nan' for --ra", kChartUsage},
        {"--set 4 --ra 5 --dec 90.5 --out x.png", "bad value '90.5' for --dec", kChartUsage},
        {"--set 4 --ra 5 --dec -91 --out x.png", "bad value '-91' for --dec", kChartUsage},
        {"--set 4 --ra 5 --dec north --out x.png", "bad value 'north' for --dec", kChartUsage},
        {"--set 4 --ra 5.5 --out x.png", "--ra and --dec go together", kChartUsage},
        {"--set 4 --dec 7 --out x.png", "--ra and --dec go together", kChartUsage},
        {"--set 4 --out x.png", "give one of --const, --messier or --ra with --dec", kChartUsage},
        {"--set 4 --const Ori --messier 42 --out x.png", "give one of --const, --messier or --ra with --dec", kChartUsage},
        {"--set 4 --const Ori --const Cyg --out x.png", "give one of --const, --messier or --ra with --dec", kChartUsage},
        {"--set 4 --messier 42 --ra 1 --dec 2 --out x.png", "give one of --const, --messier or --ra with --dec",
         kChartUsage},
        {"--set 4 --const Ori --field 0 --out x.png", "bad value '0' for --field", kChartUsage},
        {"--set 4 --const Ori --field -30 --out x.png", "bad value '-30' for --field", kChartUsage},
        {"--set 4 --const Ori --field 14 --out x.png", "bad value '14' for --field", kChartUsage},
        {"--set 4 --const Ori --field 361 --out x.png", "bad value '361' for --field", kChartUsage},
        {"--set 4 --const Ori --field 60.5 --out x.png", "bad value '60.5' for --field", kChartUsage},
        {"--set 4 --const Ori --field wide --out x.png", "bad value 'wide' for --field", kChartUsage},
        {"--set 4 --const Ori --size 1280 --out x.png", "bad value '1280' for --size", kChartUsage},
        {"--set 4 --const Ori --size 0x800 --out x.png", "bad value '0x800' for --size", kChartUsage},
        {"--set 4 --const Ori --size 1280x0 --out x.png", "bad value '1280x0' for --size", kChartUsage},
        {"--set 4 --const Ori --size 16385x800 --out x.png", "bad value '16385x800' for --size", kChartUsage},
        {"--set 4 --const Ori --size 1280x16385 --out x.png", "bad value '1280x16385' for --size", kChartUsage},
        {"--set 4 --const Ori --size x800 --out x.png", "bad value 'x800' for --size", kChartUsage},
        {"--set 4 --const Ori --size 1280x --out x.png", "bad value '1280x' for --size", kChartUsage},
        {"--set 4 --const Ori --size 1280X800 --out x.png", "bad value '1280X800' for --size", kChartUsage},
        {"--set 4 --const Ori --size 1280x800x2 --out x.png", "bad value '1280x800x2' for --size", kChartUsage},
        {"--set 4 --const Ori --size -1280x800 --out x.png", "bad value '-1280x800' for --size", kChartUsage},
        {"--set 4 --const Ori", "--out is required", kChartUsage},
        {"--set 4 --const Ori --out ''", "bad value '' for --out", kChartUsage},
        {"--set 4 --const Ori --data-dir '' --out x.png", "bad value '' for --data-dir", kChartUsage},
        {"--set 4 --const Ori --out=x.png", "unknown option --out=x.png", kChartUsage},
        {"--set 4 --const Ori --list-questions --out x.png", "unknown option --list-questions", kChartUsage},
        {"--count 2 --seed 1 --out x.pdf", "unknown option --count", kChartUsage},
        {"--set 4 --const Ori --out x.png -", "unexpected argument -", kChartUsage},

        {"--worksheet", "missing value after --worksheet", kSheetUsage},
        {"--count 2 --seed 1 --out x.pdf --worksheet", "missing value after --worksheet", kSheetUsage},
        {"--worksheet greek --count 2 --seed 1 --out x.pdf", "bad value 'greek' for --worksheet", kSheetUsage},
        {"--worksheet '' --count 2 --seed 1 --out x.pdf", "bad value '' for --worksheet", kSheetUsage},
        {"--worksheet con --count 0 --seed 1 --out x.pdf", "bad value '0' for --count", kSheetUsage},
        {"--worksheet con --count 41 --seed 1 --out x.pdf", "bad value '41' for --count", kSheetUsage},
        {"--worksheet con --count -1 --seed 1 --out x.pdf", "bad value '-1' for --count", kSheetUsage},
        {"--worksheet con --count two --seed 1 --out x.pdf", "bad value 'two' for --count", kSheetUsage},
        {"--worksheet con --count '' --seed 1 --out x.pdf", "bad value '' for --count", kSheetUsage},
        {"--worksheet con --count 2 --seed -1 --out x.pdf", "bad value '-1' for --seed", kSheetUsage},
        {"--worksheet con --count 2 --seed 4294967296 --out x.pdf", "bad value '4294967296' for --seed", kSheetUsage},
        {"--worksheet con --count 2 --seed x --out x.pdf", "bad value 'x' for --seed", kSheetUsage},
        {"--worksheet con --seed 1 --out x.pdf", "--count is required", kSheetUsage},
        {"--worksheet con --count 2 --out x.pdf", "--seed is required", kSheetUsage},
        {"--worksheet con --count 2 --seed 1", "--out is required", kSheetUsage},
        {"--worksheet con --count 2 --seed 1 --out ''", "bad value '' for --out", kSheetUsage},
        {"--worksheet con --count 2 --seed 1 --data-dir '' --out x.pdf", "bad value '' for --data-dir", kSheetUsage},
        {"--worksheet con --count 2 --seed 1 --set 4 --out x.pdf", "unknown option --set", kSheetUsage},
        {"--worksheet con --count 2 --seed 1 --list-plotted --out x.pdf", "unknown option --list-plotted", kSheetUsage},
        {"--worksheet con --count 2 --seed 1 --count", "missing value after --count", kSheetUsage},

        {"--tonight --bogus", "unknown option --bogus", kTonightUsage},
        {"--tonight --lat 1 --lon 2 --out x.png stray", "unexpected argument stray", kTonightUsage},
        {"--tonight --paper a4 --out x.png", "unknown option --paper", kTonightUsage},
        {"--tonight --list-questions --out x.png", "unknown option --list-questions", kTonightUsage},
        {"--tonight --out=x.png", "unknown option --out=x.png", kTonightUsage},
        {"--tonight --place", "missing value after --place", kTonightUsage},
        {"--tonight --out x.png --lat", "missing value after --lat", kTonightUsage},
        {"--tonight --out x.png --time", "missing value after --time", kTonightUsage},
        {"--tonight --out", "missing value after --out", kTonightUsage},
        {"--tonight --place '' --out x.png", "bad value '' for --place", kTonightUsage},
        {"--tonight --lat north --lon 0 --out x.png", "bad value 'north' for --lat", kTonightUsage},
        {"--tonight --lat 91 --lon 0 --out x.png",
         "bad value '91' for --lat: The latitude must be between -90 and 90 degrees.", kTonightUsage},
        {"--tonight --lat 0 --lon 180.5 --out x.png",
         "bad value '180.5' for --lon: The longitude must be between -180 and 180 degrees.", kTonightUsage},
        {"--tonight --lat 0 --lon inf --out x.png", "bad value 'inf' for --lon", kTonightUsage},
        {"--tonight --time 2024-01-15 --out x.png",
         "bad value '2024-01-15' for --time: the time is written YYYY-MM-DDTHH:MM", kTonightUsage},
        {"--tonight --facing 361 --out x.png", "bad value '361' for --facing: the azimuth is 0 to 360 degrees",
         kTonightUsage},
        {"--tonight --facing south --out x.png", "bad value 'south' for --facing: the azimuth is 0 to 360 degrees",
         kTonightUsage},
        {"--tonight --facing 90 --alt 91 --out x.png", "bad value '91' for --alt: the altitude is -90 to 90 degrees",
         kTonightUsage},
        {"--tonight --facing 90 --field 14 --out x.png", "bad value '14' for --field: the field is 15 to 180 whole degrees",
         kTonightUsage},
        {"--tonight --facing 90 --field 181 --out x.png",
         "bad value '181' for --field: the field is 15 to 180 whole degrees", kTonightUsage},
        {"--tonight --facing 90 --field 60.5 --out x.png",
         "bad value '60.5' for --field: the field is 15 to 180 whole degrees", kTonightUsage},
        {"--tonight --set 5 --out x.png", "bad value '5' for --set", kTonightUsage},
        {"--tonight --set 4.5 --out x.png", "bad value '4.5' for --set", kTonightUsage},
        {"--tonight --size 64 --out x.png", "bad value '64' for --size", kTonightUsage},
        {"--tonight --size 0x48 --out x.png", "bad value '0x48' for --size", kTonightUsage},
        {"--tonight --out ''", "bad value '' for --out", kTonightUsage},
        {"--tonight --data-dir '' --out x.png", "bad value '' for --data-dir", kTonightUsage},
        {"--tonight --lat 10 --out x.png", "--lat and --lon go together", kTonightUsage},
        {"--tonight --lon 10 --out x.png", "--lat and --lon go together", kTonightUsage},
        {"--tonight --place Lisbon --lat 1 --lon 2 --out x.png", "give --place or --lat with --lon, not both",
         kTonightUsage},
        {"--tonight --field 60 --out x.png", "--alt and --field go with --facing", kTonightUsage},
        {"--tonight --lat 1 --lon 2", "--out is required", kTonightUsage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Run(c.args, scratch_);
        EXPECT_EQ(r.status, 2);
        // The whole of standard error is compared, so an extra warning fails the case as well. For
        // "--set" alone the line reads "ardow-chart: missing value after --set; usage: ardow-chart
        // --set N" and so on to the end of the chart usage.
        EXPECT_EQ(r.err, std::string("ardow-chart: ") + c.error + "; " + c.usage + "\n");
        EXPECT_EQ(r.out, "");
        // Both names are looked for after each case, because the chart rows ask for x.png and the
        // worksheet rows for x.pdf.
        EXPECT_FALSE(fs::exists(scratch_ / "x.png"));
        EXPECT_FALSE(fs::exists(scratch_ / "x.pdf"));
    }
}

// The values at the ends of each option's range are taken.
TEST_F(ArdowChart, EachOptionsLimitsAreAccepted) {
    // The other side of the limits in the table above. The right ascension stops short of 24,
    // which is itself refused, so 23.999 stands for the upper end, while the declination includes
    // both 90 and -90. The largest width is paired with a height of 1, which keeps that picture
    // small.
    const char* const cases[] = {
        "--set 1 --const Ori --field 15",       "--set 4 --const Ori --field 360",
        "--set 2 --messier 1",                  "--set 3 --messier 110",
        "--set 4 --ra 0 --dec -90",             "--set 4 --ra 23.999 --dec 90",
        "--set 4 --const Ori --size 1x1",       "--set 4 --const Ori --size 16384x1",
    };
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        // Clears away the chart of the case before, so that the file found at the end was written
        // by this run.
        fs::remove(Png());
        // A case that tests --size keeps its own value; the others get a small chart of 32 by 24.
        const std::string size = std::string(args).find("--size") == std::string::npos ? " --size 32x24" : "";
        const Result r = Run(std::string(args) + size + " --out '" + Png() + "'");
        EXPECT_EQ(r.status, 0) << r.err;
        // Warnings are allowed here; what must not appear is a usage error.
        EXPECT_EQ(r.err.find("usage:"), std::string::npos) << r.err;
        EXPECT_TRUE(fs::exists(Png()));
    }
}

// Both are run in the scratch directory, into which no data files were put, so neither may depend
// on them. The help is checked by its beginning and one option, since lists of options follow the
// usage, while the version line must match exactly.
TEST_F(ArdowChart, HelpAndVersionGoToStandardOutput) {
    const Result help = Run("--help", scratch_);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: ardow-chart --set N", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("[--data-dir DIR]"), std::string::npos);
    EXPECT_EQ(help.err, "");
    const Result version = Run("--version", scratch_);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "ardow-chart " ARDOW_VERSION "\n");
}

// --help lists each mode's options, and the manual page describes the same
// options: none that the tool takes is missing from it, none it gives is gone.
TEST_F(ArdowChart, TheHelpAndTheManualPageListTheSameOptions) {
    const Result help = Run("--help", scratch_);
    ASSERT_EQ(help.status, 0);
    // These two are put in by hand because they must be in the manual page whether or not the help
    // gives them an indented line of their own. In a set, a second insertion does no harm.
    std::set<std::string> listed = {"--help", "--version"};
    std::istringstream lines(help.out);
    int sections = 0;
    for (std::string line; std::getline(lines, line);) {
        // The comparison adds 1 for a heading and 0 for any other line; the three headings
        // expected are those of the tool's three modes.
        sections += line.rfind("options of ", 0) == 0;
        // An option's line starts with two spaces and two dashes. For "  --set N" the next space
        // is at index 7, so 7 - 2 = 5 characters from index 2 give "--set". With no space after
        // the name, find returns npos; npos - 2 is still longer than any line, and substr takes
        // the rest.
        if (line.rfind("  --", 0) == 0) listed.insert(line.substr(2, line.find(' ', 2) - 2));
    }
    EXPECT_EQ(sections, 3) << help.out;
    const std::string page = Slurp(fs::path(ARDOW_DATA_DIR) / ".." / "packaging" / "ardow-chart.1");
    // The search for the next heading starts one character later, or it would find the same one
    // again. If OPTIONS is the last section, `to` is npos and the substring runs to the end of the
    // page.
    const std::size_t from = page.find(".SH OPTIONS"), to = page.find(".SH", from + 1);
    // Has to come before the substring: substr throws when its start lies past the end.
    ASSERT_NE(from, std::string::npos);
    const std::string options = page.substr(from, to - from);
    std::set<std::string> described;
    // The manual page writes a hyphen as a backslash and a dash. The pattern looks for two of them
    // and captures the name that follows, which may hold more: for --data-dir the group is
    // "data\-dir", and the replacement below turns it into "data-dir". An option mentioned several
    // times is held once.
    const std::regex name(R"(\\-\\-([a-z]+(\\-[a-z]+)*))");
    for (auto m = std::sregex_iterator(options.begin(), options.end(), name); m != std::sregex_iterator(); ++m)
        described.insert("--" + std::regex_replace((*m)[1].str(), std::regex(R"(\\-)"), "-"));
    EXPECT_EQ(listed, described);
    // Guards the comparison above, which would also succeed if neither text had given up its
    // options.
    EXPECT_GT(listed.size(), 20u);
}

TEST_F(ArdowChart, NoDataFilesAnywhereIsReportedWithWhereItLooked) {
    // A copy of the tool in a tree of its own: no share/ardow, no folder `make run` staged beside it.
    const fs::path tool = scratch_ / "tree" / "bin" / "ardow-chart";
    fs::create_directories(tool.parent_path());
    fs::copy_file(ARDOW_CHART_EXE, tool);
    // The third argument runs the copy in place of the built tool. No --data-dir is given, so the
    // tool has to search for its data and fail.
    const Result r = Run("--set 4 --const Ori --size 64x48 --out '" + Png() + "'", scratch_, tool);
    EXPECT_EQ(r.status, 1);
    // A newline is put in front of the output and of the message sought, so the message must begin
    // a line but need not be the first one. The first folder follows from the XDG_CONFIG_HOME that
    // Run sets, the second from the place of the copied tool: share/ardow next to its bin.
    EXPECT_NE(("\n" + r.err).find("\nardow-chart: The data files of Ardo Night Tutor (star catalogues, lists and pictures) "
                         "were not found. Looked in \"" + (scratch_ / "config" / "ardow").string() + "\" and in \"" +
                         (scratch_ / "tree" / "share" / "ardow").string() + "\", which does not exist."),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(Png())) << "no blank chart";
}

TEST_F(ArdowChart, MissingSettingsFilesDrawAnEmptyChart) {
    // With const.dat there the chart can still be centred on Ori, so the two warnings below come
    // from the absent settings files and not from the centre.
    fs::copy_file(fs::path(ARDOW_DATA_DIR) / "const.dat", scratch_ / "const.dat");
    const Result r = Run("--set 4 --const Ori --size 64x48 --data-dir . --out '" + Png() + "'", scratch_);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("warning: config.dat has no option set 4"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("warning: color.dat is missing"), std::string::npos) << r.err;
    ui::Picture drawn;
    // ASSERT, because the loop below would otherwise read pixels of a picture that was not loaded.
    ASSERT_TRUE(drawn.LoadFromFile(Png()));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(drawn.Pixel(x, y), 0u);  // all-zero colours: black
}

// Faults of the output and of the data: a chart that cannot be written is
// reported with status 1 and leaves nothing behind; the program's own files are
// never replaced; data files that are no files to read draw as missing ones.
TEST_F(ArdowChart, FailedOrForbiddenWritesExitNonZeroAndReplaceNothing) {
    const fs::path data = scratch_ / "data";
    fs::create_directory(data);
    // The cases aim at the program's own files, so they work on a copy; a refusal that failed
    // would damage the copy and not the shipped data.
    for (const auto& entry : fs::directory_iterator(ARDOW_DATA_DIR)) fs::copy(entry.path(), data / entry.path().filename());
    // The target is relative and resolves beside the link, so writing to innocent.png would reach
    // config.dat under a harmless name.
    fs::create_symlink("config.dat", data / "innocent.png");
    fs::create_directory(data / "taken.png");
    // Kept from before the first case and compared after each of them.
    const auto config = Slurp(data / "config.dat");
    struct Case {
        std::string prefix, out;  // shell words before the program; --out
        const char* message;
    };
    // The refusals must hold for a name in another case, a link and a detour through the parent
    // folder, and they name the file really meant. In the other messages a bare name is shown with
    // ./ in front, while a path that already has a folder keeps its form.
    const Case cases[] = {
        {"", "config.dat", "ardow-chart: refusing to write the chart over config.dat, one of the program's own files"},
        {"", "COLOR.DAT", "ardow-chart: refusing to write the chart over color.dat, one of the program's own files"},
        {"", "innocent.png", "ardow-chart: refusing to write the chart over config.dat, one of the program's own files"},
        {"", "../data/stars.dat", "ardow-chart: refusing to write the chart over stars.dat, one of the program's own files"},
        {"", "taken.png", "ardow-chart: Could not save ./taken.png: Is a directory."},
        {"", "no/such/dir.png", "ardow-chart: Could not save no/such/dir.png: No such file or directory."},
        // A disk that takes no byte: a file size limit of zero (which binds root
        // too), with the signal it sends ignored as a full disk sends none.
        {"trap '' XFSZ; ulimit -f 0; ", "full.png", "ardow-chart: Could not save ./full.png: File too large."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        // The messages go through a pipe, which no file size limit binds; the
        // last line is the program's status.
        const fs::path err = scratch_ / "stderr";
        // The inner parentheses confine the trap, the limit and exec to a subshell, so neither
        // echo nor cat is bound by them. An ignored signal stays ignored across exec, which is how
        // the trap reaches the tool. The tool's status is echoed after its messages, because a
        // pipeline returns the status of its last command.
        const std::string command = "cd '" + data.string() + "' && ( (" + c.prefix + "exec '" ARDOW_CHART_EXE
                                    "' --set 4 --const Ori --size 64x48 --out '" + c.out +
                                    "') 2>&1; echo \"status $?\") | cat >'" + err.string() + "'";
        // This is the status of cat and shows only that the pipeline ran; the tool's own status is
        // in the text.
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string said = Slurp(err);
        // The message must stand directly before the status line, so it is the last thing the tool
        // said; warnings may come before it.
        EXPECT_NE(said.find(std::string(c.message) + "\nstatus 1\n"), std::string::npos) << said;
        EXPECT_EQ(Slurp(data / "config.dat"), config);
        // Writing a new file and renaming it over the link would leave config.dat whole but turn
        // the link into a plain file.
        EXPECT_TRUE(fs::is_symlink(data / "innocent.png"));
    }
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    // Besides temporaries, no empty or shortened chart may stay under the real name.
    EXPECT_FALSE(fs::exists(data / "full.png"));
}

// A write that fails, in every mode and format: on a full disk (a file size
// limit of one block, so the temporary is cut short, its signal ignored as a
// full disk sends none) and in a folder the user cannot write (the tool run
// as nobody). Status 1 and the system's reason; the file it would have
// replaced is as it was, and no temporary is left beside it.
TEST_F(ArdowChart, AFailedWriteKeepsTheFileItWouldReplaceAndLeavesNoTemporary) {
    fs::permissions(scratch_, fs::perms(0755));  // for nobody to reach the folders below
    // The ending of the name selects the format, so a chart is tried as PNG, SVG and PDF, next to
    // the sky picture and the worksheet. The sky has a fixed place and time and the worksheet a
    // fixed seed.
    const struct {
        const char* name;
        const char* args;
    } modes[] = {
        {"chart.png", "--set 4 --const Ori --size 320x200"},
        {"chart.svg", "--set 4 --const Ori --size 320x200"},
        {"chart.pdf", "--set 4 --const Ori --size 320x200"},
        {"sky.png", "--tonight --lat 38.7 --lon -9.1 --time 2024-01-15T21:30 --size 320x200"},
        {"sheet.pdf", "--worksheet con --count 2 --seed 1"},
    };
    // The prefix ends in exec or in a command that starts the program given to it, so the tool's
    // path can follow directly. Mode 0555 does not stop root, which is why the second fault also
    // changes the user; setpriv can do that only when the tests run with the right to change user
    // ids.
    const struct {
        const char* what;
        const char* folder;
        fs::perms mode;
        const char* prefix;  // shell words that run the tool
        const char* reason;
    } faults[] = {
        {"a full disk", "full", fs::perms(0755), "trap '' XFSZ; ulimit -f 1; exec ", "File too large"},
        {"a folder it cannot write", "locked", fs::perms(0555),
         "exec setpriv --reuid=65534 --regid=65534 --clear-groups ", "Permission denied"},
    };
    // What the tool says on a run of `args` to `out` after `prefix`; the
    // messages go through a pipe, which no file size limit binds.
    const auto said = [&](const std::string& prefix, const std::string& args, const fs::path& out) {
        const fs::path err = scratch_ / "stderr";
        const std::string command = "cd '" ARDOW_DATA_DIR "' && ( (" + prefix + "'" ARDOW_CHART_EXE "' " + args +
                                    " --out '" + out.string() + "') 2>&1; echo \"status $?\") | cat >'" +
                                    err.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return Slurp(err);
    };
    for (const auto& mode : modes) {
        // The file a run made before, which a failed run must leave as it is.
        const fs::path good = scratch_ / mode.name;
        // This run must succeed before the faults are tried: it proves that the arguments are good
        // and supplies the bytes to be kept.
        ASSERT_EQ(Run(std::string(mode.args) + " --out '" + good.string() + "'").status, 0) << mode.name;
        const std::string before = Slurp(good);
        // A file that fitted into the limit would be written without an error. Shells count the
        // blocks of ulimit -f as 512 or 1024 bytes, and 2048 is beyond one block of either.
        ASSERT_GT(before.size(), 2048u) << mode.name << " is written in more than one block";
        for (const auto& fault : faults) {
            for (const bool replacing : {true, false}) {
                SCOPED_TRACE(std::string(mode.name) + " on " + fault.what + (replacing ? ", replacing a file" : ""));
                const fs::path folder = scratch_ / fault.folder, out = folder / mode.name;
                // Starts each round with a new folder, so nothing from the round before can count
                // as left behind.
                fs::remove_all(folder);
                fs::create_directory(folder);
                if (replacing) fs::copy_file(good, out);
                // Comes after the copy, since the locked mode would keep an ordinary user from
                // putting the old file in.
                fs::permissions(folder, fault.mode);
                const std::string message = said(fault.prefix, mode.args, out);
                EXPECT_NE(message.find("ardow-chart: Could not save " + out.string() + ": " + fault.reason +
                                       ".\nstatus 1\n"),
                          std::string::npos)
                    << message;
                // The folder is listed in full, so a temporary is found whatever its name: exactly
                // the old file may be there, or nothing at all.
                std::vector<std::string> left;
                for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename());
                EXPECT_EQ(left, replacing ? std::vector<std::string>{mode.name} : std::vector<std::string>{});
                if (replacing) {
                    EXPECT_EQ(Slurp(out), before);
                }
                // The folder needs its write permission back before its contents can be deleted,
                // by the next round or when the scratch directory is removed.
                fs::permissions(folder, fs::perms(0755));
            }
        }
    }
}

// Neither mode ever writes over a file of the user's: the settings, the
// progress and what is kept beside them, by name, through a link or as a second
// name of the same file; a file of such a name outside the user's folder is
// nobody's and is written.
TEST_F(ArdowChart, NoFileOfTheUsersIsEverTheOutput) {
    const fs::path user = scratch_ / "user", work = scratch_ / "work";
    // The user's folder and a working directory with other names for its files, afresh for each case.
    const auto prepare = [&] {
        // Both folders go together. The hard links in `work` share their contents with files in
        // `user`, and after a rebuild of `user` alone they would still refer to the old ones.
        fs::remove_all(user);
        fs::remove_all(work);
        fs::create_directories(user);
        fs::create_directories(work);
        for (const auto& entry : fs::directory_iterator(ARDOW_DATA_DIR))
            fs::copy(entry.path(), user / entry.path().filename());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // file before the links are made and the bytes are read.
        std::ofstream(user / "progress.txt") << "Ardo Night Tutor progress 1\n";
        std::ofstream(user / "settings.ini") << "chart.ecliptic = true\n";
        std::ofstream(user / "progress.txt.damaged") << "the history kept aside\n";
        // A hard link has no target to follow: its path looks unrelated, and only comparing the
        // files themselves shows that both names mean one file. The symbolic link below can be
        // found out by resolving its path.
        fs::create_hard_link(user / "progress.txt", work / "copy.pdf");
        fs::create_hard_link(user / "color.dat", work / "colours.png");
        fs::create_symlink(user / "progress.txt", work / "history.pdf");
    };
    prepare();
    std::map<std::string, std::string> before;
    // Maps each file name to its bytes as they are before any run; the checks below use both the
    // contents and the number of entries.
    for (const auto& entry : fs::directory_iterator(user)) before[entry.path().filename()] = Slurp(entry.path());

    struct Case {
        fs::path dir;     // where it runs
        std::string out;  // --out
        const char* own;  // the file named in the refusal
    };
    // The third value is the name the refusal must give, which differs from the output where the
    // case of the letters differs or a link is used: Color.Dat is reported as color.dat, and
    // copy.pdf as progress.txt.
    const Case cases[] = {
        {user, "progress.txt", "progress.txt"},
        {user, "PROGRESS.TXT", "progress.txt"},
        {user, "progress.txt.damaged", "progress.txt.damaged"},
        {user, "config.dat", "config.dat"},
        {user, "Color.Dat", "color.dat"},
        {user, "settings.ini", "settings.ini"},
        {user, "SETTINGS.INI", "settings.ini"},
        {work, (user / "settings.ini").string(), "settings.ini"},
        {work, (user / "progress.txt").string(), "progress.txt"},
        {work, (user / "progress.txt.damaged").string(), "progress.txt.damaged"},
        {work, "history.pdf", "progress.txt"},
        {work, "copy.pdf", "progress.txt"},
        {work, "colours.png", "color.dat"},
    };
    const struct {
        const char* what;
        const char* args;
    } modes[] = {{"chart", "--set 4 --const Ori --size 64x48"},
                 {"chart", "--tonight --lat 1 --lon 2 --time 2024-01-15T21:30 --size 64x48"},
                 {"worksheet", "--worksheet con --count 2 --seed 1"}};
    // With 3 modes and 13 cases this makes 39 refused runs, each on folders built anew.
    for (const auto& mode : modes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(mode.args) + " --out " + c.out + " in " + c.dir.filename().string());
            prepare();
            const Result r =
                Run(std::string(mode.args) + " --data-dir '" + user.string() + "' --out '" + c.out + "'", c.dir);
            // The worksheet mode gives this status too for names that do not end in .pdf, so the
            // user's files are recognised before the ending is judged, which would give status 2.
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "ardow-chart: refusing to write the " + std::string(mode.what) + " over " + c.own +
                                 ", one of the program's own files\n");
            for (const auto& [name, bytes] : before) EXPECT_EQ(Slurp(user / name), bytes) << name;
            // The loop above looks at known names only. The count shows that nothing was added
            // either, such as a separate PROGRESS.TXT beside progress.txt.
            EXPECT_EQ(std::distance(fs::directory_iterator(user), fs::directory_iterator()), long(before.size()));
        }
        // The same name in the working folder, where prepare puts no such file, belongs to nobody.
        // The two chart modes therefore write it, although its ending names no picture format.
        const Result elsewhere =
            Run(std::string(mode.args) + " --data-dir '" + user.string() + "' --out progress.txt.damaged", work);
        if (std::string(mode.what) == "worksheet") {  // nobody's, but not a PDF
            EXPECT_EQ(elsewhere.status, 2);
            EXPECT_EQ(elsewhere.err,
                      "ardow-chart: a worksheet is a PDF: --out must end in .pdf, not 'progress.txt.damaged'\n");
            EXPECT_FALSE(fs::exists(work / "progress.txt.damaged"));
            continue;
        }
        EXPECT_EQ(elsewhere.status, 0) << mode.what << ": " << elsewhere.err;
        EXPECT_TRUE(fs::is_regular_file(work / "progress.txt.damaged")) << mode.what;
        fs::remove(work / "progress.txt.damaged");
    }
}

// The chart of a user whose settings.ini switches the ecliptic on shows it in
// the colour the file gives; a line the tool does not understand is a warning.
TEST_F(ArdowChart, DrawsTheLayersOfSettingsIniAndWarnsOfItsDamagedLines) {
    const fs::path user = scratch_ / "user";
    fs::create_directories(user);
    for (const auto& entry : fs::directory_iterator(ARDOW_DATA_DIR)) fs::copy(entry.path(), user / entry.path().filename());
    // The first two lines are good settings. The third has no equals sign and is there to bring
    // out the warning, which must give its number.
    std::ofstream(user / "settings.ini") << "chart.ecliptic = true\ncolor.ecliptic = #FF8000\nshow the sun\n";
    const Result r = Run("--set 4 --const Tau --size 320x200 --data-dir '" + user.string() + "' --out '" + Png() + "'",
                         scratch_);
    ASSERT_EQ(r.status, 0) << r.err;
    // Compared as a whole, so the two good lines may not cause a warning of their own.
    EXPECT_EQ(r.err, "ardow-chart: warning: settings.ini, line 3: \"show the sun\" is not a setting of the form key = "
                     "value; the line is skipped.\n");

    // Without the file, the same chart without the line: the line is all that
    // differs, in the file's colour.
    fs::remove(user / "settings.ini");
    const std::string without = (scratch_ / "without.png").string();
    ASSERT_EQ(Run("--set 4 --const Tau --size 320x200 --data-dir '" + user.string() + "' --out '" + without + "'",
                  scratch_).status, 0);
    ui::Picture drawn, plain;
    ASSERT_TRUE(drawn.LoadFromFile(Png()));
    ASSERT_TRUE(plain.LoadFromFile(without));
    int ecliptic = 0, other = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // Pixels that agree belong to the rest of the chart. Each one that differs is counted
            // as part of the line, and counted again in `other` unless it has exactly the colour
            // #FF8000, which is 255, 128, 0. With `other` at 0 there are no blended edges and
            // nothing else has moved.
            if (drawn.Pixel(x, y) == plain.Pixel(x, y)) continue;
            ++ecliptic;
            other += drawn.Pixel(x, y) != ui::Rgb(255, 128, 0);
        }
    EXPECT_GT(ecliptic, 50);
    EXPECT_EQ(other, 0);

    // On paper too, in the print palette settings.ini chooses: with the black
    // palette the line is more black ink, and nothing else changes.
    const auto paper = [&](const std::string& settings, const std::string& name) {
        // Opening the stream empties the file, so each call starts from its own settings alone.
        std::ofstream(user / "settings.ini") << settings;
        const std::string pdf = (scratch_ / (name + ".pdf")).string(), page = (scratch_ / name).string();
        EXPECT_EQ(Run("--set 4 --const Tau --size 320x200 --data-dir '" + user.string() + "' --out '" + pdf + "'",
                      scratch_).status, 0);
        // Turns the PDF into pixels at 100 dots per inch. Smoothing is switched off for text and
        // for shapes, as it would put grey along the edges and spoil the test for pure black and
        // white. With -singlefile the picture has no page number in its name and is found as the
        // page path plus .png.
        EXPECT_EQ(std::system(("pdftoppm -r 100 -aa no -aaVector no -png -singlefile '" + pdf + "' '" + page + "'")
                                  .c_str()), 0);
        auto picture = std::make_unique<ui::Picture>();
        EXPECT_TRUE(picture->LoadFromFile(page + ".png")) << name;
        return picture;
    };
    const auto black = paper("print.palette = black\n", "black");
    const auto line = paper("print.palette = black\nchart.ecliptic = true\n", "line");
    ASSERT_EQ(line->Width(), black->Width());
    int added = 0, changed = 0, grey = 0;
    for (int y = 0; y < black->Height(); ++y)
        for (int x = 0; x < black->Width(); ++x) {
            const ui::Color b = black->Pixel(x, y), l = line->Pixel(x, y);
            // `grey` looks at the plain page alone and counts what is neither black nor white.
            // `added` counts white pixels that the line made black, and `changed` every other
            // difference: white to black adds 1 to `added` and nothing to `changed`, while black
            // to white does the reverse.
            grey += b != ui::Rgb(0, 0, 0) && b != ui::Rgb(255, 255, 255);
            added += b == ui::Rgb(255, 255, 255) && l == ui::Rgb(0, 0, 0);
            changed += b != l && !(b == ui::Rgb(255, 255, 255) && l == ui::Rgb(0, 0, 0));
        }
    EXPECT_EQ(grey, 0) << "black on white";
    EXPECT_GT(added, 30);
    EXPECT_EQ(changed, 0);
}

// A process id that no process has: a child's, once it has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    // _exit ends the child at once, without the exit handlers and stream buffers it inherited from
    // the test process.
    if (child == 0) _exit(0);
    // Until it is waited for, an ended child still holds its process id and would look alive to
    // the tool.
    waitpid(child, nullptr, 0);
    return child;
}

// A run killed while writing leaves "<out>.tmp<pid>"; the next run to the same
// output removes those whose process is gone, and nothing else.
TEST_F(ArdowChart, TemporariesThatKilledRunsLeftBesideTheOutputAreRemoved) {
    // The living process is this test itself, which is sure to exist while the tool runs.
    const std::string dead = std::to_string(EndedProcess()), alive = std::to_string(getpid());
    const fs::path dir = scratch_ / "out";
    fs::create_directories(dir);
    const struct {
        const char* out;
        const char* args;
    } modes[] = {{"chart.png", "--set 4 --const Ori --size 64x48"},
                 {"sheet.pdf", "--worksheet con --count 2 --seed 1"}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.out);
        const std::string out = mode.out;
        // The one name with exactly the right form: for chart.png and a dead process 123 it is
        // chart.png.tmp123.
        const std::vector<std::string> stale = {out + ".tmp" + dead};
        // Near misses that must stay. With 123 as the dead process and 77 as this one, they are
        // chart.png.tmp77, whose process lives, chart.png.tmp0123 with a leading zero,
        // chart.png.tmp123x with a letter after the number, otherchart.png.tmp123, which belongs
        // to another output, and chart.png.bak123.
        const std::vector<std::string> kept = {out + ".tmp" + alive, out + ".tmp0" + dead, out + ".tmp" + dead + "x",
                                               "other" + out + ".tmp" + dead, out + ".bak" + dead};
        for (const auto& name : stale) std::ofstream(dir / name) << "half a file";
        for (const auto& name : kept) std::ofstream(dir / name) << "someone's";
        const Result r = Run(std::string(mode.args) + " --out '" + (dir / out).string() + "'");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::is_regular_file(dir / out));
        for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
        // Comparing the contents covers removal too, since a file that is gone reads as an empty
        // string.
        for (const auto& name : kept) EXPECT_EQ(Slurp(dir / name), "someone's") << name;
    }
}

TEST_F(ArdowChart, DataFilesThatAreNoFilesDrawAsMissing) {
    const fs::path data = scratch_ / "data";
    fs::create_directory(data);
    // const.dat, BOUNDS.DAT and LINES.DAT are left out at first, so the first run shows the chart
    // with those files absent. It is centred on a position because a constellation would need
    // const.dat.
    for (const char* name : {"config.dat", "color.dat", "starname.dat", "MESSIER.DAT"})
        fs::copy(fs::path(ARDOW_DATA_DIR) / name, data / name);
    const Result whole =
        Run("--set 4 --ra 5.5 --dec 0 --size 64x48 --list-plotted --data-dir . --out '" + Png() + "'", data);
    ASSERT_EQ(whole.status, 0) << whole.err;
    // The second table is compared with this one, so it must hold something.
    ASSERT_NE(whole.out, "");
    // Three things that can be found by name but not read like a file: a folder, a pipe and a
    // device. Opening a pipe that nobody writes to would wait for ever, and /dev/zero has no end,
    // so a tool that simply read them would hang instead of failing.
    fs::create_directory(data / "const.dat");
    ASSERT_EQ(mkfifo((data / "BOUNDS.DAT").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", data / "LINES.DAT");
    const Result r =
        Run("--set 4 --ra 5.5 --dec 0 --size 64x48 --list-plotted --data-dir . --out '" + Png() + "'", data);
    EXPECT_EQ(r.status, 0) << r.err;
    // The same table as with the files absent shows that the three were passed over and the files
    // after them were still read.
    EXPECT_EQ(r.out, whole.out) << "the named stars and Messier objects are there";

    fs::remove(data / "color.dat");
    fs::create_directory(data / "color.dat");
    // Centred on a constellation this time, while const.dat is still a folder. The tool has to do
    // without both the colours and the centre, and still ends with status 0 and a warning for
    // each; record 59 is the code of Ori.
    const Result noColors = Run("--set 4 --const Ori --size 64x48 --data-dir . --out '" + Png() + "'", data);
    EXPECT_EQ(noColors.status, 0) << noColors.err;
    EXPECT_NE(noColors.err.find("ardow-chart: warning: color.dat is missing or unreadable"), std::string::npos);
    EXPECT_NE(noColors.err.find("ardow-chart: warning: const.dat has no record 59"), std::string::npos);
}

}  // namespace
}  // namespace ardow
