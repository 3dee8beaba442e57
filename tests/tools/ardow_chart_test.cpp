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

struct Result {
    int status = -1;
    std::string out, err;
};

class ArdowChart : public ::testing::Test {
protected:
    // Runs the tool with `args` in directory `dir`.
    Result Run(const std::string& args, const fs::path& dir = ARDOW_DATA_DIR) const {
        const fs::path out = scratch_ / "stdout", err = scratch_ / "stderr";
        // A scratch home: a run never touches the real user's settings.
        const std::string command = "cd '" + dir.string() + "' && HOME='" + scratch_.string() +
                                    "' XDG_CONFIG_HOME='" + (scratch_ / "config").string() + "' '" ARDOW_CHART_EXE
                                    "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        Result r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
    }
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Png() const { return (scratch_ / "chart.png").string(); }

    const test::ScratchDir scratchDir_;
    const fs::path scratch_ = scratchDir_.path();
};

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
        const Result r = Run(args, scratch_);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err.rfind("ardow-chart: ", 0), 0u) << args << ": " << r.err;
        EXPECT_NE(r.err.find("usage: ardow-chart --set N"), std::string::npos) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args;
        EXPECT_FALSE(fs::exists(scratch_ / "x.png")) << args;
    }
}

// The tool's picture and table against the renderer run here on the same files.
class SameChart : public ArdowChart {
protected:
    void ExpectSameAsRenderer(const std::string& centring, int w, int h, int16_t field, int messier,
                              int constellation, long double ra = 0, long double dec = 0) {
        const Result r = Run("--set 4 " + centring + " --field " + std::to_string(field) + " --size " +
                             std::to_string(w) + "x" + std::to_string(h) + " --list-plotted --out '" + Png() + "'");
        ASSERT_EQ(r.status, 0) << r.err;

        const fs::path home = fs::current_path();
        fs::current_path(ARDOW_DATA_DIR);
        OptionRecord options{};
        ColorRecord colors{};
        ASSERT_TRUE(ReadOptionRecord(4, options));
        ASSERT_TRUE(ReadColorRecord(colors));
        WindowGeometry g;
        g.ClientW = g.ImageW = int16_t(w);
        g.ClientH = g.ImageH = int16_t(h);
        g.MidX = int16_t(w / 2);
        g.MidY = int16_t(h / 2);
        ViewState view;
        view.FieldSize = field;
        std::vector<MessierRecord> objects;
        if (messier > 0) {
            objects = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
            CenterOnMessier(view, g, objects.at(std::size_t(messier - 1)));
        } else if (constellation >= 0) {
            view.CurrentConst = int16_t(constellation);
            ASSERT_TRUE(CenterOnConstellation(view, g));
        } else {
            view.CenterRA = R48(ra);
            view.CenterDec = R48(dec);
            ApplyView(view, g);
        }
        ui::Picture expected;
        expected.Create(w, h);
        PlottedTable plotted;
        DrawChart(expected.canvas(), view, g, options, colors, plotted);
        if (messier > 0) DrawMessierRing(expected.canvas(), view, g, colors, objects[std::size_t(messier - 1)]);
        fs::current_path(home);

        std::string table;
        for (int i = 0; i < plotted.PlottedCount; ++i) {
            const PlottedObject& o = plotted.PlottedObjects[std::size_t(i)];
            table += std::string(1, o.Kind) + " " + std::to_string(o.Number) + " " + std::to_string(o.X) + " " +
                     std::to_string(o.Y) + "\n";
        }
        EXPECT_GT(plotted.PlottedCount, 0);
        EXPECT_EQ(r.out, table);

        ui::Picture drawn;
        ASSERT_TRUE(drawn.LoadFromFile(Png()));
        ASSERT_EQ(drawn.Width(), w);
        ASSERT_EQ(drawn.Height(), h);
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) differing += drawn.Pixel(x, y) != expected.Pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
};

TEST_F(SameChart, CentredOnAConstellation) { ExpectSameAsRenderer("--const Ori", 640, 400, 60, 0, 59); }
TEST_F(SameChart, CentredOnAMessierObjectWithItsRing) { ExpectSameAsRenderer("--messier 42", 500, 300, 30, 42, -1); }
TEST_F(SameChart, CentredOnAPosition) { ExpectSameAsRenderer("--ra 11.5 --dec 50", 700, 500, 120, 0, -1, 11.5L, 50); }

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

TEST_F(ArdowChart, NoDataFilesAnywhereIsReportedWithWhereItLooked) {
    const Result r = Run("--set 4 --const Ori --size 64x48 --out '" + Png() + "'", scratch_);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(("\n" + r.err).find("\nardow-chart: The data files of Ardo Night Tutor (star catalogues, lists and pictures) "
                         "were not found. Looked in \"" + (scratch_ / "config" / "ardow").string() + "\" and in \"" +
                         (fs::path(ARDOW_CHART_EXE).parent_path().parent_path() / "share" / "ardow").string() +
                         "\", which does not exist."),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(Png())) << "no blank chart";
}

TEST_F(ArdowChart, MissingSettingsFilesDrawAnEmptyChart) {
    fs::copy_file(fs::path(ARDOW_DATA_DIR) / "const.dat", scratch_ / "const.dat");
    const Result r = Run("--set 4 --const Ori --size 64x48 --data-dir . --out '" + Png() + "'", scratch_);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("warning: config.dat has no option set 4"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("warning: color.dat is missing"), std::string::npos) << r.err;
    ui::Picture drawn;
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
    for (const auto& entry : fs::directory_iterator(ARDOW_DATA_DIR)) fs::copy(entry.path(), data / entry.path().filename());
    fs::create_symlink("config.dat", data / "innocent.png");
    fs::create_directory(data / "taken.png");
    const auto config = Slurp(data / "config.dat");
    struct Case {
        std::string prefix, out;  // shell words before the program; --out
        const char* message;
    };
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
        const std::string command = "cd '" + data.string() + "' && ( (" + c.prefix + "exec '" ARDOW_CHART_EXE
                                    "' --set 4 --const Ori --size 64x48 --out '" + c.out +
                                    "') 2>&1; echo \"status $?\") | cat >'" + err.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string said = Slurp(err);
        EXPECT_NE(said.find(std::string(c.message) + "\nstatus 1\n"), std::string::npos) << said;
        EXPECT_EQ(Slurp(data / "config.dat"), config);
        EXPECT_TRUE(fs::is_symlink(data / "innocent.png"));
    }
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    EXPECT_FALSE(fs::exists(data / "full.png"));
}

// Neither mode ever writes over a file of the user's: the settings, the
// progress and what is kept beside them, by name, through a link or as a second
// name of the same file; a file of such a name outside the user's folder is
// nobody's and is written.
TEST_F(ArdowChart, NoFileOfTheUsersIsEverTheOutput) {
    const fs::path user = scratch_ / "user", work = scratch_ / "work";
    // The user's folder and a working directory with other names for its files, afresh for each case.
    const auto prepare = [&] {
        fs::remove_all(user);
        fs::remove_all(work);
        fs::create_directories(user);
        fs::create_directories(work);
        for (const auto& entry : fs::directory_iterator(ARDOW_DATA_DIR))
            fs::copy(entry.path(), user / entry.path().filename());
        std::ofstream(user / "progress.txt") << "Ardo Night Tutor progress 1\n";
        std::ofstream(user / "settings.ini") << "chart.ecliptic = true\n";
        std::ofstream(user / "progress.txt.damaged") << "the history kept aside\n";
        fs::create_hard_link(user / "progress.txt", work / "copy.pdf");
        fs::create_hard_link(user / "color.dat", work / "colours.png");
        fs::create_symlink(user / "progress.txt", work / "history.pdf");
    };
    prepare();
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(user)) before[entry.path().filename()] = Slurp(entry.path());

    struct Case {
        fs::path dir;     // where it runs
        std::string out;  // --out
        const char* own;  // the file named in the refusal
    };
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
    } modes[] = {{"chart", "--set 4 --const Ori --size 64x48"}, {"worksheet", "--worksheet con --count 2 --seed 1"}};
    for (const auto& mode : modes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(mode.what) + " --out " + c.out + " in " + c.dir.filename().string());
            prepare();
            const Result r =
                Run(std::string(mode.args) + " --data-dir '" + user.string() + "' --out '" + c.out + "'", c.dir);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "ardow-chart: refusing to write the " + std::string(mode.what) + " over " + c.own +
                                 ", one of the program's own files\n");
            for (const auto& [name, bytes] : before) EXPECT_EQ(Slurp(user / name), bytes) << name;
            EXPECT_EQ(std::distance(fs::directory_iterator(user), fs::directory_iterator()), long(before.size()));
        }
        const Result elsewhere =
            Run(std::string(mode.args) + " --data-dir '" + user.string() + "' --out progress.txt.damaged", work);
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
    std::ofstream(user / "settings.ini") << "chart.ecliptic = true\ncolor.ecliptic = #FF8000\nshow the sun\n";
    const Result r = Run("--set 4 --const Tau --size 320x200 --data-dir '" + user.string() + "' --out '" + Png() + "'",
                         scratch_);
    ASSERT_EQ(r.status, 0) << r.err;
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
            if (drawn.Pixel(x, y) == plain.Pixel(x, y)) continue;
            ++ecliptic;
            other += drawn.Pixel(x, y) != ui::Rgb(255, 128, 0);
        }
    EXPECT_GT(ecliptic, 50);
    EXPECT_EQ(other, 0);
}

// A process id that no process has: a child's, once it has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// A run killed while writing leaves "<out>.tmp<pid>"; the next run to the same
// output removes those whose process is gone, and nothing else.
TEST_F(ArdowChart, TemporariesThatKilledRunsLeftBesideTheOutputAreRemoved) {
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
        const std::vector<std::string> stale = {out + ".tmp" + dead};
        const std::vector<std::string> kept = {out + ".tmp" + alive, out + ".tmp0" + dead, out + ".tmp" + dead + "x",
                                               "other" + out + ".tmp" + dead, out + ".bak" + dead};
        for (const auto& name : stale) std::ofstream(dir / name) << "half a file";
        for (const auto& name : kept) std::ofstream(dir / name) << "someone's";
        const Result r = Run(std::string(mode.args) + " --out '" + (dir / out).string() + "'");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::is_regular_file(dir / out));
        for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
        for (const auto& name : kept) EXPECT_EQ(Slurp(dir / name), "someone's") << name;
    }
}

TEST_F(ArdowChart, DataFilesThatAreNoFilesDrawAsMissing) {
    const fs::path data = scratch_ / "data";
    fs::create_directory(data);
    for (const char* name : {"config.dat", "color.dat", "starname.dat", "MESSIER.DAT"})
        fs::copy(fs::path(ARDOW_DATA_DIR) / name, data / name);
    const Result whole =
        Run("--set 4 --ra 5.5 --dec 0 --size 64x48 --list-plotted --data-dir . --out '" + Png() + "'", data);
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_NE(whole.out, "");
    fs::create_directory(data / "const.dat");
    ASSERT_EQ(mkfifo((data / "BOUNDS.DAT").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", data / "LINES.DAT");
    const Result r =
        Run("--set 4 --ra 5.5 --dec 0 --size 64x48 --list-plotted --data-dir . --out '" + Png() + "'", data);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, whole.out) << "the named stars and Messier objects are there";

    fs::remove(data / "color.dat");
    fs::create_directory(data / "color.dat");
    const Result noColors = Run("--set 4 --const Ori --size 64x48 --data-dir . --out '" + Png() + "'", data);
    EXPECT_EQ(noColors.status, 0) << noColors.err;
    EXPECT_NE(noColors.err.find("ardow-chart: warning: color.dat is missing or unreadable"), std::string::npos);
    EXPECT_NE(noColors.err.find("ardow-chart: warning: const.dat has no record 59"), std::string::npos);
}

}  // namespace
}  // namespace ardow
