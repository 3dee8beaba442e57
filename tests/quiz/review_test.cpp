// A review: the items due asked in the order given, each in its own quiz's
// way, with the menus locked from its start to its score.
#include <gtest/gtest.h>

#include "quiz/quiz_fixture.h"
#include "quiz/review.h"
#include "support/moon_fixture.h"

namespace ardow::test {
namespace {

// What the user sees of each question, by the quiz it is of.
class Review : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        WriteAll();
        // The star quiz's southern limit of +30 degrees leaves star 40 (at -30) out
        // of its ordinary runs; a review asks it even so.
        WriteOptions(-90, 30);
    }
    static std::string Status(int question, int of, int right) {
        return "Review Due \u2014 question " + std::to_string(question) + " of " + std::to_string(of) + ", " +
               std::to_string(right) + " right";
    }
    // The question on the screen is `key`'s, asked its quiz's way, with the
    // menus locked and no start panel.
    void ExpectQuestion(const ItemKey& key) {
        auto& f = Form();
        EXPECT_TRUE(f.Mode.QuizActive);
        EXPECT_TRUE(f.Mode.Runs(key.quiz));
        EXPECT_TRUE(MenusDisabled());
        EXPECT_FALSE(f.Quizzes->VerdictShown());
        EXPECT_FALSE(StarQuizOf(f).StarMagGroup->Visible()) << "no start panel";
        EXPECT_FALSE(MessierQuizOf(f).MQuizGroup->Visible()) << "no start panel";
        EXPECT_EQ(f.GreekLabel->Visible(), key.quiz == QuizKind::Greek);
        switch (key.quiz) {
        case QuizKind::Con:
            EXPECT_EQ(f.View.CurrentConst, key.number);
            EXPECT_EQ(f.ActiveOptions.FieldSizeDeg.get(), 60) << "the constellation quiz's option set";
            ExpectQuizChart(std::nullopt);
            break;
        case QuizKind::Star:
            EXPECT_EQ(f.Quiz.QuizPick, key.number);
            EXPECT_EQ(f.ActiveOptions.FieldSizeDeg.get(), 40) << "the star quiz's option set";
            ExpectQuizChart(kStarLabel);
            break;
        case QuizKind::Mes:
            EXPECT_EQ(f.Quiz.QuizPick, key.number);
            EXPECT_EQ(f.ActiveOptions.FieldSizeDeg.get(), 30) << "the Messier quiz's option set";
            // A type question gives the number beside the ring, a number question none.
            ExpectQuizChart(kMObject, key.question == 'T' ? std::to_string(key.number) : "");
            break;
        case QuizKind::Lunar: {
            EXPECT_EQ(f.Quiz.QuizPick, key.number);
            ASSERT_TRUE(f.Image2->Visible());
            EXPECT_FALSE(f.Image1->Visible());
            ui::Picture& moon = f.Image2->picture();
            EXPECT_EQ(moon.Pixel(FeatureAt(key.number).X, FeatureAt(key.number).Y), kRed);
            const Box mark = RedBox(moon, FeatureAt(key.number).X, FeatureAt(key.number).Y, 6);
            EXPECT_EQ(mark.Width(), 6);
            break;
        }
        case QuizKind::Greek:
            EXPECT_EQ(f.Quiz.QuizPick, key.number);
            EXPECT_TRUE(f.Image2->Visible());
            EXPECT_EQ(f.GreekLabel->Caption(), std::string(1, GreekLetters[key.number]));
            EXPECT_EQ(f.Image2->picture().Pixel(0, 0), kGreekBackground);
            break;
        }
    }
    // Opens the answer input as a click does and answers; gives the verdict's
    // captions and answer as the quiz's own run gives them.
    struct Verdict {
        std::string caption, next, answer;
    };
    Verdict Answer(const ItemKey& key, bool right) {
        auto& f = Form();
        const int n = key.number;
        switch (key.quiz) {
        case QuizKind::Con:
            ClickChart();
            EXPECT_TRUE(f.Lists.ConHlp->Visible());
            f.Lists.ConHlp->ClickItem(right ? n : (n + 1) % 88);
            return {"Constellation Quiz", "Next Const.",
                    "This constellation is " + ConstName(n) + " (" + ConstAbbrev[n] + ")"};
        case QuizKind::Star:
            ClickChart();
            EXPECT_TRUE(f.Lists.StarHlp->Visible());
            f.Lists.StarHlp->ClickItem(143 - (right ? n : n + 1));  // the list runs from star 143 down
            return {"Star Name Quiz", "Next Star", "This star is " + StarName(n)};
        case QuizKind::Mes:
            ClickChart();
            if (key.question == 'N') {
                EXPECT_TRUE(MessierQuizOf(f).MQNumGroup->Visible());
                EXPECT_FALSE(f.Lists.MTypeHlp->Visible());
                MessierQuizOf(f).MQNumEdit->TypeText(std::to_string(right ? n : n + 1));
                MessierQuizOf(f).MQNumOKButton->Click();
                return {"Messier Object Quiz", "Continue...", "This object is M " + std::to_string(n)};
            }
            EXPECT_FALSE(MessierQuizOf(f).MQNumGroup->Visible());
            EXPECT_TRUE(f.Lists.MTypeHlp->Visible());
            f.Lists.MTypeHlp->ClickItem(right ? n % 6 : (n + 1) % 6);
            return {"Messier Object Quiz", "Next Object", "This object is a " + MessierTypeName(MessierType(n))};
        case QuizKind::Lunar:
            ClickPicture();
            EXPECT_TRUE(f.Lists.LunarHlp->Visible());
            f.Lists.LunarHlp->ClickItem(right ? n - 1 : n % 33);
            return {"Lunar Features Quiz", "Next Item", "This feature is " + FeatureName(n)};
        case QuizKind::Greek:
            ClickPicture();
            EXPECT_TRUE(f.Lists.GreekHlp->Visible());
            f.Lists.GreekHlp->ClickItem(right ? n : (n + 1) % 24);
            return {"Greek Alphabet Quiz", "Next Letter", std::string("This letter is ") + kGreekNames[n]};
        }
        return {};
    }
    // The items of the review, in the order asked: every quiz, the Messier
    // quiz with a question of each kind, and a quiz come back to.
    const std::vector<ItemKey> items{{QuizKind::Greek, '-', 5}, {QuizKind::Con, '-', 30},  {QuizKind::Mes, 'T', 12},
                                     {QuizKind::Star, '-', 40}, {QuizKind::Lunar, '-', 7}, {QuizKind::Mes, 'N', 20},
                                     {QuizKind::Greek, '-', 0}};
};

TEST_F(Review, AsksEveryItemGivenInOrderEachInItsOwnQuizsWayAndEndsWithTheScore) {
    // Each item was asked once before, in a run of its quiz, all answered right.
    ProgressBook played;
    for (const ItemKey& key : items) played.RecordRun(key.quiz, {{key, true, "before"}}, "2026-12-01");
    ASSERT_TRUE(SaveProgress(played));
    auto& f = Form();
    int scored = 0;
    f.Quizzes->StartReview(items, [&scored] {
        ++scored;
        return std::string("Next review: tomorrow, 7 items");
    });
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(LastSeen().text,
              "7 items are due for review, the most overdue first.  Click on each chart or picture to answer.");
    EXPECT_EQ(LastSeen().caption, "Review Due");
    EXPECT_FALSE(LastSeen().menusEnabled);

    int right = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemKey& key = items[i];
        SCOPED_TRACE(std::string(KindInfo(key.quiz).id) + " " + key.question + " " + std::to_string(key.number));
        ExpectQuestion(key);
        const bool answerRight = i % 3 != 1;
        const Verdict v = Answer(key, answerRight);
        right += answerRight;
        ExpectVerdict(v.caption, v.next, answerRight, v.answer);
        EXPECT_EQ(f.Quizzes->RunStatusLabel->Caption(), Status(int(i) + 1, int(items.size()), right));
        EXPECT_TRUE(MenusDisabled());
        EXPECT_EQ(Seen().size(), 1u) << "no message during the review: " << LastSeen().text;
        f.Quizzes->NextQButton->Click();
    }
    // After the last verdict Next gives the score, with the next review under it.
    EXPECT_EQ(scored, 1);
    EXPECT_EQ(LastSeen().text, "You got 5 correct and missed 2.  Your score is 71%.  \nNext review: tomorrow, 7 items");
    EXPECT_EQ(LastSeen().caption, "Your Score");
    EXPECT_TRUE(LastSeen().menusEnabled);
    EXPECT_TRUE(MenusEnabled());
    const ModeFlags cleared{};
    EXPECT_TRUE(f.Mode == cleared);
    EXPECT_FALSE(f.GreekLabel->Visible());
    EXPECT_FALSE(f.Quizzes->ReviewRuns());

    // Every answer is in the book, and no quiz gained a run: a review is no
    // ordinary run and leaves its last and best scores alone.
    const ProgressBook book = LoadProgress().book;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemKey& key = items[i];
        ASSERT_TRUE(book.Items().count(key)) << KindInfo(key.quiz).id << " " << key.number;
        EXPECT_EQ(book.Items().at(key).asked, 2);
        EXPECT_EQ(book.Items().at(key).lastRight, i % 3 != 1);
    }
    EXPECT_EQ(book.Items().size(), items.size());
    for (const QuizKindInfo& kind : kQuizKinds) {
        EXPECT_EQ(book.Quiz(kind.kind).runs, played.Quiz(kind.kind).runs) << kind.id;
        EXPECT_EQ(book.Quiz(kind.kind).bestScore, 100) << kind.id;
        EXPECT_EQ(book.Quiz(kind.kind).lastScore, 100) << kind.id;
    }

    // The quizzes' own runs are as before: the star quiz's start panel, and the Messier quiz's.
    f.StarQuiz1->Trigger();
    EXPECT_TRUE(StarQuizOf(f).StarMagGroup->Visible());
}

// A Tonight only run before leaves no facing view behind: the review's
// chart of a constellation is its quiz's own chart, centred on it.
TEST_F(Review, AsksWithTheQuizsOwnChartAfterATonightOnlyRun) {
    dir.WriteText("settings.ini", "place.name = Lisbon\nplace.lat = 38.72\nplace.lon = -9.14\n"
                                  "place.zone = Europe/Lisbon\ntime.fixed = 2024-01-15 22:00\n");
    auto& f = Form();
    dialogs->checks.push_back(true);
    f.ConQuiz1->Trigger();
    ASSERT_TRUE(f.Mode.Runs(QuizKind::Con));
    ClickChart();
    f.Lists.ConHlp->ClickItem(f.View.CurrentConst);
    PressEscape();
    ASSERT_FALSE(f.Mode.QuizActive);
    const ItemKey con{QuizKind::Con, '-', 30};
    f.Quizzes->StartReview({con}, [] { return std::string("Next review: tomorrow, 1 item"); });
    ExpectQuestion(con);
}

// End Quiz (Escape) before the last item: the score of what was answered,
// with the next review, which still holds the items not asked.
TEST_F(Review, EndedEarlyItGivesTheScoreSoFar) {
    auto& f = Form();
    f.Quizzes->StartReview(items, [] { return std::string("Next review: today, 5 items"); });
    for (int i = 0; i < 2; ++i) {
        Answer(items[std::size_t(i)], true);
        if (i == 0) f.Quizzes->NextQButton->Click();
    }
    PressEscape();
    EXPECT_EQ(LastSeen().text, "You got 2 correct and missed 0.  Your score is 100%.  \nNext review: today, 5 items");
    EXPECT_TRUE(MenusEnabled());
    EXPECT_FALSE(f.Mode.QuizActive);
}

// Quiz > Review Due over the progress file of the fixture, on a fixed day:
// 2027-01-10, when five items are due across three quizzes.
class ReviewDue : public Review {
protected:
    void SetUp() override {
        Review::SetUp();
        dir.Write("progress.txt", FileBytes(std::string(ARDOW_FIXTURE_DIR) + "/quiz/fixtures/progress-due.txt"));
    }
    void SetDay(const std::string& day) { today.Set(day); }
    FixedToday today{"2027-01-10"};
    // The items due on 2027-01-10, the most overdue first (the fixture's own
    // dates: 2026-12-31, 2027-01-05 twice, today, and one answered on the 12th,
    // a clock set back, due today).
    const std::vector<ItemKey> due{{QuizKind::Greek, '-', 4},
                                   {QuizKind::Con, '-', 59},
                                   {QuizKind::Mes, 'N', 42},
                                   {QuizKind::Con, '-', 50},
                                   {QuizKind::Greek, '-', 3}};
};

TEST_F(ReviewDue, TheMenuItemCountsTheItemsDueAndIsCountedAgainAfterEachRun) {
    auto& f = Form();
    EXPECT_EQ(f.ReviewDue1->Caption(), "&Review Due (5)...");
    // A day on, after an ordinary run: the Messier type falls due on the 11th,
    // and the lunar feature answered now is due days later.
    SetDay("2027-01-11");
    f.LunarQuiz1->Trigger();
    EXPECT_EQ(f.ReviewDue1->Caption(), "&Review Due (5)...") << "counted when a run ends";
    ClickPicture();
    f.Lists.LunarHlp->ClickItem(f.Quiz.QuizPick - 1);
    PressEscape();
    EXPECT_EQ(f.ReviewDue1->Caption(), "&Review Due (6)...");
}

TEST_F(ReviewDue, AsksExactlyTheItemsDueMostOverdueFirstAndGivesTheNextReview) {
    auto& f = Form();
    const ProgressBook before = LoadProgress().book;
    f.ReviewDue1->Trigger();
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(LastSeen().text,
              "5 items are due for review, the most overdue first.  Click on each chart or picture to answer.");
    EXPECT_EQ(LastSeen().caption, "Review Due");
    for (std::size_t i = 0; i < due.size(); ++i) {
        SCOPED_TRACE(std::string(KindInfo(due[i].quiz).id) + " " + std::to_string(due[i].number));
        ExpectQuestion(due[i]);
        const Verdict v = Answer(due[i], true);
        ExpectVerdict(v.caption, v.next, true, v.answer);
        EXPECT_EQ(f.Quizzes->RunStatusLabel->Caption(), Status(int(i) + 1, 5, int(i) + 1));
        f.Quizzes->NextQButton->Click();
    }
    // All answered right today: the Messier type is tomorrow's one item.
    EXPECT_EQ(LastSeen().text, "You got 5 correct and missed 0.  Your score is 100%.  \nNext review: tomorrow, 1 item");
    EXPECT_EQ(LastSeen().caption, "Your Score");
    EXPECT_TRUE(LastSeen().menusEnabled);
    EXPECT_EQ(f.ReviewDue1->Caption(), "&Review Due (0)...");

    // Recorded as a review run of each quiz it asked, its ordinary runs and scores as they were.
    const ProgressBook after = LoadProgress().book;
    for (const QuizKindInfo& kind : kQuizKinds) {
        SCOPED_TRACE(kind.id);
        const QuizRecord& was = before.Quiz(kind.kind);
        const QuizRecord& is = after.Quiz(kind.kind);
        EXPECT_EQ(is.runs, was.runs);
        EXPECT_EQ(is.lastScore, was.lastScore);
        EXPECT_EQ(is.bestScore, was.bestScore);
        const bool asked = kind.kind == QuizKind::Con || kind.kind == QuizKind::Mes || kind.kind == QuizKind::Greek;
        EXPECT_EQ(is.reviewRuns, was.reviewRuns + (asked ? 1 : 0));
    }
    ASSERT_FALSE(after.Runs(QuizKind::Greek).empty());
    EXPECT_EQ(after.Runs(QuizKind::Greek).back().kind, RunKind::Review);
    EXPECT_EQ(after.Runs(QuizKind::Greek).back().right, 2);
    EXPECT_EQ(after.Runs(QuizKind::Greek).back().date, "2027-01-10");
    for (const ItemKey& key : due) EXPECT_EQ(after.Items().at(key).date, "2027-01-10");
}

// With nothing due the command says when the next review is and starts nothing.
TEST_F(ReviewDue, WithNothingDueItSaysWhenTheNextItemFallsDueAndStartsNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> answeredOn;  // one lunar feature answered right that day; none: no file
        const char* day;
        std::string text;
    };
    // A first right answer is Good: stability w2 = 3.173 days, due three days on (FSRS-5's defaults).
    for (const Case& c : {Case{"three days on", "2027-01-10", "2027-01-10",
                               "Nothing is due for review today.  The next review is 2027-01-13, 1 item."},
                          Case{"tomorrow", "2027-01-10", "2027-01-12",
                               "Nothing is due for review today.  The next review is tomorrow, 1 item."},
                          Case{"nothing answered", std::nullopt, "2027-01-10",
                               "Nothing is due for review: no quiz item has been answered yet."}}) {
        SCOPED_TRACE(c.name);
        dir.Remove("progress.txt");
        if (c.answeredOn) {
            ProgressBook book;
            book.RecordRun(QuizKind::Lunar, {{{QuizKind::Lunar, '-', 7}, true, "Feature 7"}}, *c.answeredOn);
            ASSERT_TRUE(SaveProgress(book));
        }
        SetDay(c.day);
        auto& f = Form();
        const std::size_t before = Seen().size();
        f.ReviewDue1->Trigger();
        ASSERT_EQ(Seen().size(), before + 1);
        EXPECT_EQ(LastSeen().text, c.text);
        EXPECT_EQ(LastSeen().caption, "Review Due");
        EXPECT_EQ(LastSeen().icon, ui::Icon::Information);
        EXPECT_FALSE(f.Mode.QuizActive);
        EXPECT_TRUE(MenusEnabled());
        EXPECT_FALSE(f.Image2->picture().Pixel(0, 0) == kMoonGrey) << "no question shown";
    }
}

}  // namespace
}  // namespace ardow::test
