// Tonight only runs of the constellation, star and Messier quizzes: what they
// ask is what stands above 15 degrees from the place at the time in
// settings.ini, each question's chart is tonight's facing view of it, an
// empty sky starts nothing, and the answers reach the progress file.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "chart/horizon_view.h"
#include "chart/tonight.h"
#include "formats/real48.h"
#include "quiz/progress.h"
#include "quiz/quiz_fixture.h"
#include "settings/sky_setting.h"
#include "sky/frame.h"
#include "sky/zones.h"

namespace ardow {
namespace {

using test::QuizTest;

struct Site {
    const char* name;
    double lat, lon;
    const char* zone;
    sky::CivilTime clock;
};

// Lisbon on a January evening: Orion's hours, the fixture's southern items low or set.
const Site kLisbon{"Lisbon", 38.72, -9.14, "Europe/Lisbon", {2024, 1, 15, 22, 0, 0}};
// Far in the south, where nothing north of +40 degrees ever rises.
const Site kSouth{"", -60.0, 20.0, "UTC", {2024, 6, 1, 0, 0, 0}};

class TonightQuiz : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        WriteAll();
    }
    void Choose(const Site& site) {
        site_ = site;
        dir.WriteText("settings.ini", std::string("place.name = ") + site.name +
                                          "\nplace.lat = " + std::to_string(site.lat) +
                                          "\nplace.lon = " + std::to_string(site.lon) + "\nplace.zone = " +
                                          site.zone + "\ntime.fixed = " + ClockTimeText(site.clock) + "\n");
    }
    // The sky module's frame at the site, apart from the quizzes.
    sky::SkyFrame Frame() const {
        const auto when = sky::UtcFromZoneTime(site_.clock, site_.zone);
        EXPECT_TRUE(when.Ok());
        const auto frame = sky::SkyFrame::At(sky::Place{site_.lat, site_.lon, 0}, when.Value);
        EXPECT_TRUE(frame.Ok());
        return frame.Value;
    }
    double Altitude(long double ra, long double dec) const {
        return Frame().SeeStar({double(ra), double(dec)}).Observed.AltDeg;
    }
    // The items with their position above 15 degrees.
    template <class Position>
    std::set<int> UpItems(int first, int last, Position position) const {
        std::set<int> up;
        for (int n = first; n <= last; ++n) {
            const auto [ra, dec] = position(n);
            if (Altitude(ra, dec) > 15) up.insert(n);
        }
        return up;
    }
    static std::pair<long double, long double> ConCentre(int c) {
        return {R48(c * 24.0L / 89), R48(test::ConstDec(c))};
    }
    static std::pair<long double, long double> StarAt(int n) { return {R48(test::StarRA(n)), R48(test::StarDec(n))}; }

    // The question's chart: tonight's chart facing the item as the sky module
    // sees it, in the option set's field, with `ring` round the item when given.
    void ExpectFacingChart(long double ra, long double dec, int16_t currentConst, std::optional<ui::Color> ring,
                           const std::string& number = "") {
        auto& f = Form();
        std::vector<std::string> problems;
        const auto tonight = StoredSky(f.Keyed, problems);
        ASSERT_TRUE(tonight.Ok());
        const sky::Horizontal seen = Frame().SeeStar({double(ra), double(dec)}).Observed;
        const HorizonView facing{seen.AzDeg, seen.AltDeg, f.ActiveOptions.FieldSizeDeg.get()};
        ui::Picture expected;
        expected.Create(f.Geometry.ImageW, f.Geometry.ImageH);
        ViewState view;
        view.CurrentConst = currentConst;
        PlottedTable plotted;
        DrawTonightChart(expected.canvas(), tonight.Value, facing, view, f.Geometry, f.ActiveOptions,
                         f.ColorSettings, plotted);
        if (ring) {
            const Pixel at = HorizonProjection(tonight.Value.Sky.Frame, facing, f.Geometry).Project(ra, dec);
            EXPECT_NEAR(at.X, f.Geometry.MidX, 1) << "the item at the middle of the view";
            EXPECT_NEAR(at.Y, f.Geometry.MidY, 1);
            ui::Canvas& c = expected.canvas();
            c.SetPenColor(*ring);
            c.SetPenStyle(ui::PenStyle::Solid);
            c.SetBrushStyle(ui::BrushStyle::Clear);
            c.Ellipse(at.X - 6, at.Y - 6, at.X + 6, at.Y + 6);
            if (!number.empty()) {
                c.SetFont(ToUiFont(f.ColorSettings.MLabelFont));
                c.TextOut(at.X + 7, at.Y, number);
            }
        }
        EXPECT_TRUE(test::SamePicture(f.Image1->picture(), expected));
    }
    void ExpectNothingStarted(const std::string& text, const std::string& caption) {
        auto& f = Form();
        ASSERT_FALSE(Seen().empty());
        EXPECT_EQ(LastSeen().text, text);
        EXPECT_EQ(LastSeen().caption, caption);
        EXPECT_TRUE(MenusEnabled());
        EXPECT_TRUE(f.Mode == ModeFlags{});
        EXPECT_FALSE(f.Quizzes->QRightWrongGroup->Visible());
        EXPECT_FALSE(f.Image1->Visible() && f.Quiz.QuizPick != 0) << "no question drawn";
    }
    Site site_ = kLisbon;
};

TEST_F(TonightQuiz, TheConstellationQuizAsksOnlyWhatIsUpAndShowsItsFacingView) {
    Choose(kLisbon);
    const std::set<int> up = UpItems(0, 87, ConCentre);
    ASSERT_GT(up.size(), 10u);
    ASSERT_LT(up.size(), 60u) << "the place and time leave some constellations down";
    auto& f = Form();
    dialogs->checks.push_back(true);
    f.ConQuiz1->Trigger();
    ASSERT_EQ(dialogs->checksOffered.size(), 1u);
    EXPECT_EQ(dialogs->checksOffered[0].first, "Tonight only");
    EXPECT_FALSE(dialogs->checksOffered[0].second) << "off until chosen";
    EXPECT_EQ(LastSeen().text, "Click on each chart to name the centered constellation.");
    ASSERT_TRUE(f.Mode.Runs(QuizKind::Con));

    std::set<int> asked;
    for (int q = 0; q < 200; ++q) {
        const int c = f.View.CurrentConst;
        asked.insert(c);
        if (q < 2) {
            SCOPED_TRACE("question " + std::to_string(q));
            const auto [ra, dec] = ConCentre(c);
            ExpectFacingChart(ra, dec, int16_t(c), std::nullopt);
        }
        ClickChart();
        f.Lists.ConHlp->ClickItem(c);
        ASSERT_TRUE(f.Quizzes->QRightWrongGroup->Visible());
        if (q < 199) f.Quizzes->NextQButton->Click();
    }
    EXPECT_EQ(asked, up);

    // The next run without the choice asks the whole sky again.
    ExpectScoreAfterEnd("You got 200 correct and missed 0.  Your score is 100%.  ");
    dialogs->checks.push_back(false);
    f.ConQuiz1->Trigger();
    EXPECT_TRUE(dialogs->checksOffered.back().second) << "the choice is kept from the last run";
    std::set<int> all;
    for (int q = 0; q < 300; ++q) {
        all.insert(f.View.CurrentConst);
        ClickChart();
        f.Lists.ConHlp->ClickItem(f.View.CurrentConst);
        f.Quizzes->NextQButton->Click();
    }
    EXPECT_GT(all.size(), up.size() + 10);
}

TEST_F(TonightQuiz, TheStarQuizAsksOnlyStarsUpAndCirclesThemInTheFacingView) {
    Choose(kLisbon);
    const std::set<int> up = UpItems(1, 143, StarAt);
    ASSERT_GT(up.size(), 10u);
    ASSERT_LT(up.size(), 120u);
    auto& f = Form();
    f.StarQuiz1->Trigger();
    TStarQuiz& quiz = StarQuizOf(f);
    EXPECT_EQ(quiz.TonightCheck->Caption(), "Tonight only");
    EXPECT_FALSE(quiz.TonightCheck->Checked());
    quiz.TonightCheck->Click();
    quiz.MagOKButton->Click();
    std::set<int> asked;
    for (int q = 0; q < 300; ++q) {
        const int n = f.Quiz.QuizPick;
        asked.insert(n);
        if (q < 2) {
            SCOPED_TRACE("star " + std::to_string(n));
            const auto [ra, dec] = StarAt(n);
            ExpectFacingChart(ra, dec, int16_t(n % 88), test::kStarLabel);
        }
        ClickChart();
        f.Lists.StarHlp->ClickItem(143 - n);
        ASSERT_TRUE(f.Quizzes->QRightWrongGroup->Visible());
        f.Quizzes->NextQButton->Click();
    }
    EXPECT_EQ(asked, up);
}

TEST_F(TonightQuiz, TheMessierQuizAsksOnlyObjectsUp) {
    Choose(kLisbon);
    const std::set<int> up = UpItems(1, 110, [](int n) {
        return std::pair<long double, long double>{R48(n * 0.2L), R48(-50.0L + n)};
    });
    ASSERT_GT(up.size(), 10u);
    ASSERT_LT(up.size(), 100u);
    auto& f = Form();
    f.MesQuiz1->Trigger();
    TMessierQuiz& quiz = MessierQuizOf(f);
    quiz.MObjTypeRadio->Click();
    quiz.TonightCheck->Click();
    quiz.MWhichDoneButton->Click();
    std::set<int> asked;
    for (int q = 0; q < 300; ++q) {
        const int n = f.Quiz.QuizPick;
        asked.insert(n);
        if (q == 0)
            ExpectFacingChart(R48(n * 0.2L), R48(-50.0L + n), int16_t(n % 88), test::kMObject, std::to_string(n));
        ClickChart();
        f.Lists.MTypeHlp->ClickItem(0);
        ASSERT_TRUE(f.Quizzes->QRightWrongGroup->Visible());
        f.Quizzes->NextQButton->Click();
    }
    EXPECT_EQ(asked, up);
}

// Each start with nothing up says so and leaves no run behind.
TEST_F(TonightQuiz, AnEmptySkyStartsNothing) {
    WriteConstellations({45.0L, 60.0L, 80.0L});
    Choose(kSouth);
    auto& f = Form();
    dialogs->checks.push_back(true);
    f.ConQuiz1->Trigger();
    ExpectNothingStarted("Tonight only: none of the constellations (by their centres) is above 15\u00B0 "
                         "(Place: 60.00\u00B0 S, 20.00\u00B0 E; 2024-06-01 00:00 UTC+00:00), so the quiz does not start.",
                         "Constellation Quiz");

    // Messier objects all north of +40 degrees.
    std::vector<MessierRecord> objects(110);
    for (int n = 1; n <= 110; ++n) {
        objects[std::size_t(n - 1)].RA.set(n * 0.2L);
        objects[std::size_t(n - 1)].Dec.set(40.0L + n % 20);
        objects[std::size_t(n - 1)].ObjType.assign(test::MessierType(n));
    }
    dir.Write("MESSIER.DAT", test::Bytes(objects.data(), objects.size()));
    f.MesQuiz1->Trigger();
    MessierQuizOf(f).TonightCheck->Click();
    MessierQuizOf(f).MWhichDoneButton->Click();
    ExpectNothingStarted("Tonight only: none of the Messier objects is above 15\u00B0 "
                         "(Place: 60.00\u00B0 S, 20.00\u00B0 E; 2024-06-01 00:00 UTC+00:00), so the quiz does not start.",
                         "Messier Object Quiz");
    EXPECT_FALSE(MessierQuizOf(f).MQuizGroup->Visible());
    EXPECT_TRUE(LoadProgress().book.Items().empty()) << "nothing asked, nothing recorded";
    EXPECT_EQ(LoadProgress().book.Quiz(QuizKind::Con).runs, 0);
}

bool Overlap(const ui::Control& a, const ui::Control& b) {
    return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() && a.Top() < b.Top() + b.Height() &&
           b.Top() < a.Top() + a.Height();
}

// The check box fits in its start panel, clear of every control placed there before it.
TEST_F(TonightQuiz, TheCheckBoxesLeaveTheStartPanelsAsTheyWere) {
    auto& f = Form();
    TStarQuiz& star = StarQuizOf(f);
    TMessierQuiz& mes = MessierQuizOf(f);
    const struct {
        const ui::GroupBox& group;
        const ui::CheckBox& check;
        std::vector<const ui::Control*> others;
    } panels[] = {
        {*star.StarMagGroup, *star.TonightCheck,
         {star.Label1.get(), star.Label2.get(), star.Label3.get(), star.MagLimitEdit.get(), star.MagLimitLabel.get(),
          star.MagOKButton.get()}},
        {*mes.MQuizGroup, *mes.TonightCheck,
         {mes.Label16.get(), mes.MNumRadio.get(), mes.MObjTypeRadio.get(), mes.MBothRadio.get(),
          mes.MWhichDoneButton.get()}},
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.group.Caption());
        EXPECT_EQ(p.check.Caption(), "Tonight only");
        EXPECT_GE(p.check.Left(), 8);
        EXPECT_GE(p.check.Top(), 20) << "below the caption";
        EXPECT_LE(p.check.Left() + p.check.Width(), p.group.Width() - 4);
        EXPECT_LE(p.check.Top() + p.check.Height(), p.group.Height() - 4);
        for (const ui::Control* other : p.others) EXPECT_FALSE(Overlap(p.check, *other));
    }
}

TEST_F(TonightQuiz, ProgressRecordsATonightRun) {
    Choose(kLisbon);
    auto& f = Form();
    dialogs->checks.push_back(true);
    f.ConQuiz1->Trigger();
    std::set<int> asked;
    for (int q = 0; q < 3; ++q) {
        asked.insert(f.View.CurrentConst);
        ClickChart();
        f.Lists.ConHlp->ClickItem(q == 1 ? (f.View.CurrentConst + 1) % 88 : f.View.CurrentConst);
        if (q < 2) f.Quizzes->NextQButton->Click();
    }
    ExpectScoreAfterEnd("You got 2 correct and missed 1.  Your score is 67%.  ");
    const ProgressBook book = LoadProgress().book;
    EXPECT_EQ(book.Quiz(QuizKind::Con).runs, 1);
    EXPECT_EQ(book.Quiz(QuizKind::Con).lastScore, 67);
    std::set<int> recorded;
    for (const auto& [key, item] : book.Items())
        if (key.quiz == QuizKind::Con) recorded.insert(key.number);
    EXPECT_EQ(recorded, asked);
}

}  // namespace
}  // namespace ardow
