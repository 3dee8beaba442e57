// Progress as the user meets it: every run recorded, the Quiz menu's Progress
// panel, practice runs of what was missed, forgetting a quiz.
#include <functional>
#include <map>
#include <set>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include "quiz/progress.h"
#include "quiz/progress_text.h"
#include "quiz/quiz_fixture.h"
#include "support/file_faults.h"
#include "support/qt_access.h"

namespace ardow {
namespace {

using test::QuizTest;
using test::kProgressHeader;

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class Progress : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        WriteAll();
    }
    // A lunar feature question answered, right or not.
    void AnswerLunar(bool right) {
        auto& f = Form();
        ClickPicture();
        ASSERT_TRUE(f.Lists.LunarHlp->Visible());
        f.Lists.LunarHlp->ClickItem(right ? f.Quiz.QuizPick - 1 : f.Quiz.QuizPick % 33);
    }
    std::string ItemLine(int feature, int asked, int missed, int streak, bool right) {
        return "item lunar - " + std::to_string(feature) + " asked " + std::to_string(asked) + " missed " +
               std::to_string(missed) + " streak " + std::to_string(streak) + " last " + TodayText() +
               (right ? " right " : " wrong ") + test::MemoryWords(TodayText(), {right}) + " " +
               test::FeatureName(feature) + "\n";
    }
    // The quiz line and the one run's record of a first run of the lunar quiz.
    std::string FirstLunarRun(int right, int wrong) {
        const int score = ScorePercent(right, wrong);
        return "quiz lunar runs 1 last " + std::to_string(score) + " best " + std::to_string(score) +
               " practice 0 review 0\nrun lunar 1 " + TodayText() + " ordinary right " + std::to_string(right) +
               " wrong " + std::to_string(wrong) + "\n";
    }
    std::vector<std::string> PanelLines(const ui::ListBox& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Item(i));
        return lines;
    }
};

TEST_F(Progress, TheQuizMenuHasProgressAfterASeparatorAndItLocksTheMenus) {
    auto& f = Form();
    const auto actions = ui::test::MenuOf(*f.Quizes1)->actions();
    // One item per quiz, then the separator, Review Due, Progress and the Run Length submenu.
    const auto quizzes = qsizetype(kQuizKindCount);
    ASSERT_EQ(actions.size(), quizzes + 4);
    EXPECT_TRUE(actions[quizzes]->isSeparator());
    EXPECT_EQ(f.ReviewDue1->Caption(), "&Review Due (0)...") << "nothing answered, nothing due";
    EXPECT_EQ(actions[quizzes + 1], ui::test::ActionOf(*f.ReviewDue1));
    EXPECT_EQ(f.Progress1->Caption(), "&Progress...");
    EXPECT_EQ(actions[quizzes + 2], ui::test::ActionOf(*f.Progress1));
    EXPECT_EQ(actions[quizzes + 3]->menu(), ui::test::MenuOf(*f.RunLength1));
    EXPECT_EQ(f.RunLength1->Caption(), "Run Le&ngth");
    const std::vector<std::string> lengths{"&10 Questions", "&20 Questions", "&Unlimited"};
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_EQ(f.RunLengthItems[i]->Caption(), lengths[i]);
        EXPECT_EQ(f.RunLengthItems[i]->Checked(), i == 2) << "unlimited, as the quizzes always were";
    }

    f.Progress1->Trigger();
    EXPECT_TRUE(f.ProgressPanel->Visible());
    EXPECT_TRUE(MenusDisabled());
    EXPECT_TRUE(Seen().empty()) << "no progress yet is no message";
    EXPECT_EQ(f.ProgressPanel->QuizList->Item(0), "Constellation Quiz       0    -    -    0      0   88 -");
    EXPECT_EQ(f.ProgressPanel->MissedList->Count(), 0);
    PressEscape();
    EXPECT_FALSE(f.ProgressPanel->Visible());
    EXPECT_TRUE(MenusEnabled());

    // During a run the Quiz menu is locked, so the panel cannot come up.
    f.LunarQuiz1->Trigger();
    f.Progress1->Trigger();
    EXPECT_FALSE(f.ProgressPanel->Visible());
}

// The quiz list has a row for every quiz, its rows 16 pixels high in a list
// with a 2-pixel frame; the line of the chosen quiz's practice and review runs
// is 8 pixels below it, the chart of its runs 20 below that and 120 high, the
// missed list's title 8 below the chart, the missed list 20 below its title,
// the buttons 18 below that and 13 above the panel's bottom edge, whatever the
// number of quizzes.
TEST_F(Progress, ThePanelMakesRoomForEveryQuizAndKeepsWhatIsBelowInPlace) {
    auto& f = Form();
    const TProgressPanel& p = *f.ProgressPanel;
    EXPECT_EQ(p.QuizListTitle->Top(), 20);
    EXPECT_EQ(p.QuizList->Top(), 40);
    EXPECT_EQ(p.QuizList->Height(), int(kQuizKindCount) * 16 + 4);
    EXPECT_EQ(p.RunsTitle->Top(), p.QuizList->Top() + p.QuizList->Height() + 8);
    EXPECT_EQ(p.ScoreChart->Top(), p.RunsTitle->Top() + 20);
    EXPECT_EQ(p.ScoreChart->Height(), 120);
    EXPECT_EQ(p.MissedTitle->Top(), p.ScoreChart->Top() + p.ScoreChart->Height() + 8);
    EXPECT_EQ(p.MissedList->Top(), p.MissedTitle->Top() + 20);
    EXPECT_EQ(p.MissedList->Height(), 10 * 16 + 4);
    for (const ui::Control* c : {static_cast<const ui::Control*>(p.QuizList.get()), static_cast<const ui::Control*>(p.ScoreChart.get()),
                                 static_cast<const ui::Control*>(p.MissedList.get())}) {
        EXPECT_EQ(c->Left(), 12);
        EXPECT_EQ(c->Width(), 496);
    }
    for (const ui::Control* button : {p.PracticeButton.get(), p.ForgetButton.get(), p.CloseButton.get()}) {
        EXPECT_EQ(button->Top(), p.MissedList->Top() + p.MissedList->Height() + 18);
        EXPECT_EQ(button->Top() + button->Height() + 13, p.ProgressGroup->Height());
    }
    EXPECT_EQ(p.CloseButton->Left() + p.CloseButton->Width(), p.MissedList->Left() + p.MissedList->Width());
    EXPECT_EQ(p.ProgressGroup->Top(), 5);
    EXPECT_EQ(p.ProgressGroup->Width(), 520);
    EXPECT_EQ(p.ProgressGroup->Height(), 520 + 16 * (int(kQuizKindCount) - 5))
        << "520 pixels with five quizzes, one row more for each quiz more";
}

TEST_F(Progress, EveryRunIsRecordedAndThePanelShowsRunsScoresAndMostMissed) {
    auto& f = Form();
    // Run 1: right, wrong, wrong; the run ends with End.
    f.LunarQuiz1->Trigger();
    std::vector<int> asked;
    for (int q = 0; q < 3; ++q) {
        asked.push_back(f.Quiz.QuizPick);
        AnswerLunar(q == 0);
        if (q < 2) f.Quizzes->NextQButton->Click();
    }
    ExpectScoreAfterEnd("You got 1 correct and missed 2.  Your score is 33%.  ");
    const std::string run1 = Text(dir.Read("progress.txt"));
    std::map<int, std::string> lines;
    for (int q = 0; q < 3; ++q) lines[asked[q]] = ItemLine(asked[q], 1, q == 0 ? 0 : 1, q == 0 ? 1 : 0, q == 0);
    std::string expected = kProgressHeader + FirstLunarRun(1, 2);
    for (const auto& [n, line] : lines) expected += line;
    EXPECT_EQ(run1, expected);

    // Run 2: one right answer.
    f.LunarQuiz1->Trigger();
    const int lastAsked = f.Quiz.QuizPick;
    AnswerLunar(true);
    PressEscape();

    f.Progress1->Trigger();
    // The misses are due tomorrow, the right answers in three days; the features never asked are new.
    std::set<int> features(asked.begin(), asked.end());
    features.insert(lastAsked);
    char line[80];
    std::snprintf(line, sizeof line, "Lunar Features Quiz      2 100%% 100%%    0      0   %2d tomorrow",
                  33 - int(features.size()));
    EXPECT_EQ(f.ProgressPanel->QuizList->Item(3), line);
    f.ProgressPanel->QuizList->ClickItem(3);
    EXPECT_EQ(f.ProgressPanel->MissedTitle->Caption(), "Most missed, Lunar Features Quiz (* to practise):");
    std::vector<std::string> missed = {"   1 * " + test::FeatureName(asked[1]), "   1 * " + test::FeatureName(asked[2])};
    if (asked[2] < asked[1]) std::swap(missed[0], missed[1]);
    EXPECT_EQ(PanelLines(*f.ProgressPanel->MissedList), missed);
}

TEST_F(Progress, APracticeRunAsksOnlyMissedItemsUntilEachIsRightTwiceInARow) {
    // Features 3, 7 and 12 missed; 20 missed but answered right twice since; 25 never missed.
    dir.WriteText("progress.txt",
                  "Ardo Night Tutor progress 1\n"
                  "quiz lunar runs 4 last 40 best 60\n"
                  "item lunar - 3 asked 2 missed 2 streak 0 last 2026-12-01 wrong Feature 3\n"
                  "item lunar - 7 asked 3 missed 1 streak 1 last 2026-12-01 right Feature 7\n"
                  "item lunar - 12 asked 1 missed 1 streak 0 last 2026-12-01 wrong Feature 12\n"
                  "item lunar - 20 asked 3 missed 1 streak 2 last 2026-12-01 right Feature 20\n"
                  "item lunar - 25 asked 2 missed 0 streak 2 last 2026-12-01 right Feature 25\n");
    auto& f = Form();
    f.Progress1->Trigger();
    f.ProgressPanel->QuizList->ClickItem(3);
    EXPECT_EQ(PanelLines(*f.ProgressPanel->MissedList),
              (std::vector<std::string>{"   2 * Feature 3", "   1 * Feature 7", "   1 * Feature 12", "   1   Feature 20"}));
    f.ProgressPanel->PracticeButton->Click();
    EXPECT_FALSE(f.ProgressPanel->Visible());
    ASSERT_TRUE(f.Mode.Runs(QuizKind::Lunar));
    EXPECT_TRUE(MenusDisabled());
    EXPECT_EQ(LastSeen().text, "Click on chart to identify indicated features.") << "a quiz run as any other";

    // Right answers each item still needs; the third question is missed, so
    // its item needs two again.
    std::map<int, int> needed = {{3, 2}, {7, 1}, {12, 2}};
    std::vector<int> asked;
    int missedOnce = 0;
    while (f.Mode.Runs(QuizKind::Lunar) && asked.size() < 20) {
        const int n = f.Quiz.QuizPick;
        SCOPED_TRACE("question " + std::to_string(asked.size()) + ", feature " + std::to_string(n));
        ASSERT_TRUE(needed.count(n)) << "only missed items are asked";
        EXPECT_GT(needed[n], 0) << "an item that left the set is not asked again";
        int left = 0;
        for (const auto& [item, need] : needed) left += need > 0 ? 1 : 0;
        if (!asked.empty() && asked.back() == n) {
            EXPECT_EQ(left, 1) << "twice in a row only as the last one left";
        }
        asked.push_back(n);
        const bool miss = asked.size() == 3;
        if (miss) missedOnce = n;
        needed[n] = miss ? 2 : needed[n] - 1;
        AnswerLunar(!miss);
        f.Quizzes->NextQButton->Click();
    }
    ASSERT_FALSE(f.Mode.Runs(QuizKind::Lunar)) << "the run ends once nothing is left to practise";
    for (const auto& [item, need] : needed) EXPECT_EQ(need, 0) << item;
    const auto& seen = Seen();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2].text, "Every item to practise has now been answered right twice in a row.");
    EXPECT_EQ(LastSeen().text, "You got " + std::to_string(asked.size() - 1) + " correct and missed 1.  Your score is " +
                                   std::to_string(ScorePercent(int(asked.size()) - 1, 1)) + "%.  ");
    EXPECT_TRUE(MenusEnabled());

    const auto book = LoadProgress().book;
    EXPECT_TRUE(book.PracticeSetEmpty(QuizKind::Lunar));
    // Recorded apart: the ordinary runs and their scores are as they were.
    EXPECT_EQ(book.Quiz(QuizKind::Lunar).runs, 4);
    EXPECT_EQ(book.Quiz(QuizKind::Lunar).lastScore, 40);
    EXPECT_EQ(book.Quiz(QuizKind::Lunar).bestScore, 60);
    EXPECT_EQ(book.Quiz(QuizKind::Lunar).practiceRuns, 1);
    ASSERT_EQ(book.Runs(QuizKind::Lunar).size(), 1u) << "the first layout kept no record of a run";
    EXPECT_EQ(book.Runs(QuizKind::Lunar)[0],
              (RunRecord{5, TodayText(), RunKind::Practice, int(asked.size()) - 1, 1}));
    EXPECT_EQ(book.Items().at({QuizKind::Lunar, '-', missedOnce}).streak, 2);

    // With the set empty, Practise says so and starts nothing.
    f.Progress1->Trigger();
    f.ProgressPanel->QuizList->ClickItem(3);
    const std::size_t before = Seen().size();
    f.ProgressPanel->PracticeButton->Click();
    ASSERT_EQ(Seen().size(), before + 1);
    EXPECT_EQ(LastSeen().text, "There is nothing to practise in the Lunar Features Quiz: no item missed there is "
                               "waiting for two right answers in a row.");
    EXPECT_EQ(LastSeen().caption, "Progress");
    EXPECT_FALSE(f.Mode.QuizActive);
    EXPECT_TRUE(f.ProgressPanel->Visible());
    EXPECT_TRUE(MenusDisabled()) << "the panel is still up";

    // A normal run afterwards asks any feature again.
    f.ProgressPanel->CloseButton->Click();
    f.LunarQuiz1->Trigger();
    EXPECT_FALSE(f.Quiz.Practice);
}

// A practice run of three missed letters, all answered right, is a run apart:
// the Greek quiz's last and best score stay 25 %, its ordinary runs stay
// four, and the panel shows the practice run on its own line and chart.
TEST_F(Progress, APerfectPracticeRunLeavesTheBestScoreAlone) {
    const Day today = Today();
    std::string file = std::string(kProgressHeader) + "quiz greek runs 4 last 25 best 25 practice 0 review 0\n" +
                       "run greek 4 " + DayText(today - 1) + " ordinary right 1 wrong 3\n";
    for (const int n : {2, 6, 9})
        file += "item greek - " + std::to_string(n) + " asked 1 missed 1 streak 0 last " + DayText(today - 1) +
                " wrong difficulty 7.1949 stability 0.40255 due " + DayText(today) + " " + test::kGreekNames[n] + "\n";
    dir.WriteText("progress.txt", file);
    auto& f = Form();
    f.Progress1->Trigger();
    f.ProgressPanel->QuizList->ClickItem(4);
    EXPECT_EQ(f.ProgressPanel->QuizList->Item(4), "Greek Alphabet Quiz      4  25%  25%    3      0   21 today");
    f.ProgressPanel->PracticeButton->Click();
    ASSERT_TRUE(f.Mode.Runs(QuizKind::Greek));
    EXPECT_TRUE(f.Quiz.Practice);
    int asked = 0;
    while (f.Mode.Runs(QuizKind::Greek) && asked < 10) {
        ClickPicture();
        ASSERT_TRUE(f.Lists.GreekHlp->Visible());
        f.Lists.GreekHlp->ClickItem(f.Quiz.QuizPick);
        ++asked;
        f.Quizzes->NextQButton->Click();
    }
    ASSERT_FALSE(f.Mode.Runs(QuizKind::Greek));
    EXPECT_EQ(asked, 6) << "three letters, each right twice";
    EXPECT_EQ(LastSeen().text, "You got 6 correct and missed 0.  Your score is 100%.  ");

    const ProgressBook book = LoadProgress().book;
    const QuizRecord& greek = book.Quiz(QuizKind::Greek);
    EXPECT_EQ(greek.runs, 4);
    EXPECT_EQ(greek.lastScore, 25);
    EXPECT_EQ(greek.bestScore, 25);
    EXPECT_EQ(greek.practiceRuns, 1);
    EXPECT_EQ(book.Runs(QuizKind::Greek).back(), (RunRecord{5, TodayText(), RunKind::Practice, 6, 0}));
    const std::string saved = Text(dir.Read("progress.txt"));
    EXPECT_NE(saved.find("quiz greek runs 4 last 25 best 25 practice 1 review 0\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("run greek 5 " + TodayText() + " practice right 6 wrong 0\n"), std::string::npos) << saved;

    // Every answer counted for its letter's memory: twice right today, from a miss yesterday.
    for (const int n : {2, 6, 9}) {
        const ItemRecord& r = book.Items().at({QuizKind::Greek, '-', n});
        EXPECT_EQ(r.asked, 3);
        EXPECT_EQ(r.streak, 2);
        // Kept to a millionth through each save.
        const MemoryState replayed = *Replay({{today - 1, false}, {today, true}, {today, true}});
        EXPECT_NEAR(r.memory.difficulty, replayed.difficulty, 2e-6);
        EXPECT_NEAR(r.memory.stability, replayed.stability, 2e-6);
        EXPECT_EQ(r.memory.lastReview, today);
        EXPECT_EQ(r.memory.due, replayed.due);
    }

    f.Progress1->Trigger();
    f.ProgressPanel->QuizList->ClickItem(4);
    EXPECT_EQ(f.ProgressPanel->QuizList->Item(4).substr(0, 36), "Greek Alphabet Quiz      4  25%  25%");
    EXPECT_EQ(f.ProgressPanel->RunsTitle->Caption(), "Practice: 1 run, last 100%.  Review: no run.");
}

TEST_F(Progress, AMessierPracticeRunAsksTheObjectsWhoseChosenQuestionWasMissed) {
    // Numbers of M 10, 20 and 30 missed; the type of M 40 missed; M 50 right.
    dir.WriteText("progress.txt",
                  "Ardo Night Tutor progress 1\n"
                  "quiz mes runs 2 last 20 best 20\n"
                  "item mes N 10 asked 1 missed 1 streak 0 last 2026-12-01 wrong M 10\n"
                  "item mes N 20 asked 1 missed 1 streak 0 last 2026-12-01 wrong M 20\n"
                  "item mes N 30 asked 1 missed 1 streak 0 last 2026-12-01 wrong M 30\n"
                  "item mes T 40 asked 1 missed 1 streak 0 last 2026-12-01 wrong M 40: galaxy\n"
                  "item mes N 50 asked 1 missed 0 streak 1 last 2026-12-01 right M 50\n");
    auto& f = Form();
    const auto practise = [&](std::unique_ptr<ui::RadioButton> TMessierQuiz::*choice) {
        f.Progress1->Trigger();
        f.ProgressPanel->QuizList->ClickItem(2);
        f.ProgressPanel->PracticeButton->Click();
        ASSERT_TRUE(MessierQuizOf(f).MQuizGroup->Visible());
        (MessierQuizOf(f).*choice)->Click();
        MessierQuizOf(f).MWhichDoneButton->Click();
    };
    practise(&TMessierQuiz::MNumRadio);
    std::set<int> asked;
    for (int q = 0; q < 6 && f.Mode.Runs(QuizKind::Mes); ++q) {
        asked.insert(f.Quiz.QuizPick);
        ClickChart();
        ASSERT_TRUE(MessierQuizOf(f).MQNumGroup->Visible());
        MessierQuizOf(f).MQNumEdit->TypeText(std::to_string(f.Quiz.QuizPick));
        MessierQuizOf(f).MQNumOKButton->Click();
        f.Quizzes->NextQButton->Click();
    }
    EXPECT_FALSE(f.Mode.Runs(QuizKind::Mes)) << "three numbers, each right twice";
    EXPECT_EQ(asked, (std::set<int>{10, 20, 30}));

    // Types: only M 40 is left to practise.
    practise(&TMessierQuiz::MObjTypeRadio);
    ASSERT_TRUE(f.Mode.Runs(QuizKind::Mes));
    EXPECT_EQ(f.Quiz.QuizPick, 40);
    // With numbers chosen now, nothing is left to ask: the run stops at once.
    ClickChart();
    f.Lists.MTypeHlp->ClickItem(40 % 6);
    PressEscape();
    practise(&TMessierQuiz::MNumRadio);
    EXPECT_FALSE(f.Mode.Runs(QuizKind::Mes));
    EXPECT_EQ(LastSeen().text, "Nothing left to practise can be asked with the questions chosen and this quiz's present options.");
    EXPECT_TRUE(MenusEnabled());
}

TEST_F(Progress, ForgettingOneQuizAsksFirstAndKeepsTheOthers) {
    const std::string greek = "quiz greek runs 1 last 0 best 0\n";
    const std::string lunar = "quiz lunar runs 1 last 0 best 0\n";
    const std::string items = "item lunar - 3 asked 1 missed 1 streak 0 last 2026-12-01 wrong Feature 3\n"
                              "item greek - 4 asked 1 missed 1 streak 0 last 2026-12-01 wrong epsilon\n";
    const std::string file = "Ardo Night Tutor progress 1\n" + lunar + greek + items;
    dir.WriteText("progress.txt", file);
    auto& f = Form();
    f.Progress1->Trigger();
    f.ProgressPanel->QuizList->ClickItem(3);
    dialogs->answers = {ui::Answer::No};
    f.ProgressPanel->ForgetButton->Click();
    EXPECT_EQ(LastSeen().text, "Forget all progress of the Lunar Features Quiz?");
    EXPECT_EQ(Text(dir.Read("progress.txt")), file);
    EXPECT_EQ(f.ProgressPanel->MissedList->Count(), 1);

    dialogs->answers = {ui::Answer::Yes};
    f.ProgressPanel->ForgetButton->Click();
    // Saved in the present layout: the first layout's one miss is the item's memory.
    // ts-fsrs FSRS-5 "first repeat", Again: D 7.1949, S 0.40255, 1 day.
    EXPECT_EQ(Text(dir.Read("progress.txt")),
              kProgressHeader + std::string("quiz greek runs 1 last 0 best 0 practice 0 review 0\n") +
                  "item greek - 4 asked 1 missed 1 streak 0 last 2026-12-01 wrong difficulty 7.1949 stability "
                  "0.40255 due 2026-12-02 epsilon\n");
    EXPECT_EQ(f.ProgressPanel->MissedList->Count(), 0);
    EXPECT_EQ(f.ProgressPanel->QuizList->Item(3), "Lunar Features Quiz      0    -    -    0      0   33 -");
}

// The file is read again when Forget saves it: what another copy of the
// program saved while the panel was open stays, and the panel shows it.
TEST_F(Progress, ForgettingKeepsWhatAnotherCopySavedMeanwhile) {
    dir.WriteText("progress.txt", "Ardo Night Tutor progress 1\nquiz lunar runs 1 last 0 best 0\n"
                                  "item lunar - 3 asked 1 missed 1 streak 0 last 2026-12-01 wrong Feature 3\n");
    auto& f = Form();
    f.Progress1->Trigger();
    f.ProgressPanel->QuizList->ClickItem(3);
    ASSERT_TRUE(UpdateProgress([](ProgressBook& book) {
                    book.RecordRun(QuizKind::Greek, {{{QuizKind::Greek, '-', 4}, false, "epsilon"}}, "2026-12-02");
                }).saved);
    dialogs->answers = {ui::Answer::Yes};
    f.ProgressPanel->ForgetButton->Click();
    EXPECT_EQ(Text(dir.Read("progress.txt")),
              kProgressHeader + std::string("quiz greek runs 1 last 0 best 0 practice 0 review 0\n") +
                  "run greek 1 2026-12-02 ordinary right 0 wrong 1\n"
                  "item greek - 4 asked 1 missed 1 streak 0 last 2026-12-02 wrong difficulty 7.1949 stability "
                  "0.40255 due 2026-12-03 epsilon\n");
    // Its one miss fell due the day after.
    EXPECT_EQ(f.ProgressPanel->QuizList->Item(4), "Greek Alphabet Quiz      1   0%   0%    1      0   23 today");
}

TEST_F(Progress, ADamagedFileNeverStopsAQuiz) {
    dir.WriteText("progress.txt", "garbage\n");
    auto& f = Form();
    f.LunarQuiz1->Trigger();
    const int n = f.Quiz.QuizPick;
    AnswerLunar(false);
    // Told with the answer, whose progress is the first to be saved.
    EXPECT_EQ(LastSeen().text, "The progress file \"progress.txt\" could not be read.  It has been kept as "
                               "\"progress.txt.damaged\" and a new one started.");
    EXPECT_EQ(LastSeen().caption, "Progress");
    EXPECT_TRUE(f.Quizzes->QRightWrongGroup->Visible()) << "the run goes on";
    PressEscape();
    EXPECT_EQ(LastSeen().text, "You got 0 correct and missed 1.  Your score is 0%.  ");
    EXPECT_TRUE(MenusEnabled());
    EXPECT_EQ(Text(dir.Read("progress.txt.damaged")), "garbage\n");
    EXPECT_EQ(Text(dir.Read("progress.txt")), kProgressHeader + FirstLunarRun(0, 1) + ItemLine(n, 1, 1, 0, false));
}

// The line of a quiz's runs recorded apart: how many of each kind, and the
// score of the newest of that kind that is kept.
TEST(ProgressPanelLines, TheRunsLineGivesEachKindAndItsNewestScore) {
    const std::vector<RunRecord> runs = {{1, "2026-12-01", RunKind::Practice, 1, 3},
                                         {2, "2026-12-02", RunKind::Review, 2, 0},
                                         {3, "2026-12-03", RunKind::Ordinary, 1, 1},
                                         {4, "2026-12-04", RunKind::Practice, 2, 1}};
    const struct {
        QuizRecord record;
        std::vector<RunRecord> runs;
        const char* line;
    } cases[] = {
        {{1, 50, 50, 2, 1}, runs, "Practice: 2 runs, last 67%.  Review: 1 run, last 100%."},
        {{1, 50, 50, 0, 0}, {}, "Practice: no run.  Review: no run."},
        // Runs counted whose records were let go give no last score.
        {{1, 50, 50, 3, 5}, {runs[2]}, "Practice: 3 runs.  Review: 5 runs."},
    };
    for (const auto& c : cases) EXPECT_EQ(RunsLine(c.record, c.runs), c.line);
}

// How a run is cut off before End: whatever the user or the system does, the
// answers given so far are in the file, and the end changes nothing in it.
struct Ending {
    const char* name;
    std::function<void(TArdoMainForm&)> cutOff;
};

class ProgressOfARunCutOff : public Progress, public ::testing::WithParamInterface<Ending> {};

TEST_P(ProgressOfARunCutOff, HoldsEveryAnswerGivenSoFar) {
    auto& f = Form();
    f.LunarQuiz1->Trigger();
    const bool rights[] = {true, false, true, true};
    const int rightSoFar[] = {1, 1, 2, 3};
    std::map<int, std::string> items;
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        const int n = f.Quiz.QuizPick;
        AnswerLunar(rights[q]);
        items[n] = ItemLine(n, 1, rights[q] ? 0 : 1, rights[q] ? 1 : 0, rights[q]);
        std::string expected = kProgressHeader + FirstLunarRun(rightSoFar[q], q + 1 - rightSoFar[q]);
        for (const auto& [feature, line] : items) expected += line;
        // What a kill leaves at this moment.
        EXPECT_EQ(Text(dir.Read("progress.txt")), expected);
        if (q < 3) f.Quizzes->NextQButton->Click();
    }
    ASSERT_EQ(items.size(), 4u) << "four features asked";
    const auto before = dir.Read("progress.txt");
    const std::size_t seen = Seen().size();
    GetParam().cutOff(f);
    EXPECT_EQ(dir.Read("progress.txt"), before);
    EXPECT_EQ(Seen().size(), seen) << "nothing said at the end: " << LastSeen().text;
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ProgressOfARunCutOff,
    ::testing::Values(Ending{"Killed", [](TArdoMainForm&) {}},
                      Ending{"WindowClosed", [](TArdoMainForm& f) { f.Window().Close(); }},
                      Ending{"SessionEnded", [](TArdoMainForm&) { QApplication::closeAllWindows(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed save of progress says so, once, while the run goes on; the answers
// it could not save are saved with the first answer that can be.
TEST_F(Progress, AFailedSaveShowsItsMessageOnceAndLosesNoAnswer) {
    auto& f = Form();
    f.LunarQuiz1->Trigger();
    const std::string failure =
        "The progress of this run could not be saved.  Could not save progress.txt: File too large.";
    std::vector<int> asked;
    {
        const test::WritesRefused full;
        for (int q = 0; q < 3; ++q) {
            SCOPED_TRACE(q);
            asked.push_back(f.Quiz.QuizPick);
            const std::size_t seen = Seen().size();
            AnswerLunar(q != 1);
            ASSERT_TRUE(f.Quizzes->QRightWrongGroup->Visible()) << "the verdict stays";
            if (q == 0) {
                ASSERT_EQ(Seen().size(), seen + 1);
                EXPECT_EQ(LastSeen().text, failure);
                EXPECT_EQ(LastSeen().caption, "Progress");
                EXPECT_EQ(LastSeen().icon, ui::Icon::Warning);
            } else {
                EXPECT_EQ(Seen().size(), seen) << "said again: " << LastSeen().text;
            }
            f.Quizzes->NextQButton->Click();
        }
        EXPECT_FALSE(dir.Exists("progress.txt"));
    }
    // The disk has room again: the next answer saves all four.
    asked.push_back(f.Quiz.QuizPick);
    const std::size_t seen = Seen().size();
    AnswerLunar(true);
    EXPECT_EQ(Seen().size(), seen);
    ExpectScoreAfterEnd("You got 3 correct and missed 1.  Your score is 75%.  ");
    std::map<int, std::string> items;
    for (int q = 0; q < 4; ++q) items[asked[q]] = ItemLine(asked[q], 1, q == 1, q != 1, q != 1);
    std::string expected = kProgressHeader + FirstLunarRun(3, 1);
    for (const auto& [feature, line] : items) expected += line;
    EXPECT_EQ(Text(dir.Read("progress.txt")), expected);

    // Failing to the end: said once, at the first answer, not again with the score.
    f.LunarQuiz1->Trigger();
    const test::WritesRefused full;
    const std::size_t before = Seen().size();
    AnswerLunar(true);
    ExpectScoreAfterEnd("You got 1 correct and missed 0.  Your score is 100%.  ");
    ASSERT_EQ(Seen().size(), before + 2);
    EXPECT_EQ(Seen()[before].text, failure);
    EXPECT_EQ(Text(dir.Read("progress.txt")), expected);
}

// A progress file that cannot be read is never saved over by a run; the run
// says so once, and so does the Progress panel.
TEST_F(Progress, AFileThatCannotBeReadIsNeverSavedOverByARun) {
    const std::string file = "Ardo Night Tutor progress 1\nquiz lunar runs 1 last 0 best 0\n"
                             "item lunar - 3 asked 1 missed 1 streak 0 last 2026-12-01 wrong Feature 3\n";
    dir.WriteText("progress.txt", file);
    test::MakeFileFault(dir.path(), "progress.txt", test::FileFault::Unreadable);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    auto& f = Form();
    const std::string cannot = "The progress file \"progress.txt\" cannot be read (Permission denied).  It is left "
                               "as it is, and progress is not kept until it can be read.";
    {
        const test::UnprivilegedUser user;
        if (!user.ModesBind()) GTEST_SKIP() << "root without the right to drop privileges ignores modes";
        f.LunarQuiz1->Trigger();
        const std::size_t before = Seen().size();
        AnswerLunar(true);
        f.Quizzes->NextQButton->Click();
        AnswerLunar(false);
        ExpectScoreAfterEnd("You got 1 correct and missed 1.  Your score is 50%.  ");
        ASSERT_EQ(Seen().size(), before + 2);
        EXPECT_EQ(Seen()[before].text, "The progress of this run could not be saved.  " + cannot);
        f.Progress1->Trigger();
        EXPECT_EQ(LastSeen().text, cannot);
        EXPECT_EQ(LastSeen().caption, "Progress");
        EXPECT_TRUE(f.ProgressPanel->Visible());
        f.ProgressPanel->CloseButton->Click();
    }
    EXPECT_EQ(Text(dir.Read("progress.txt")), file);
    EXPECT_FALSE(dir.Exists("progress.txt.damaged"));
}

TEST_F(Progress, AListTakesTypedNamesArrowsEnterAndEscape) {
    auto& f = Form();
    // A Help list: typing moves to the first line whose name starts with the letters.
    f.ConstList1->Trigger();
    ASSERT_TRUE(f.Lists.ConHlp->Visible());
    f.Window().PressKey('C');
    EXPECT_EQ(f.Lists.ConHlp->ItemIndex(), 0) << "Con0";
    f.Window().PressKey('A');
    EXPECT_EQ(f.Lists.ConHlp->ItemIndex(), 1) << "Canis Major";
    f.Window().PressKey(ui::VK_DOWN);
    EXPECT_EQ(f.Lists.ConHlp->ItemIndex(), 2);
    for (int key : {'C', 'A', 'N', 'I', 'S', ' ', 'M'}) f.Window().PressKey(key);
    EXPECT_EQ(f.Lists.ConHlp->ItemIndex(), 1) << "a blank typed within a name is part of it";
    EXPECT_TRUE(f.Lists.ConHlp->Visible());
    f.Window().PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(f.Lists.ConHlp->Visible());
    EXPECT_TRUE(MenusEnabled());
    EXPECT_TRUE(Seen().empty());

    // An answer list: the star names from column 14, not the letters before them.
    f.StarQuiz1->Trigger();
    StarQuizOf(f).MagOKButton->Click();
    ClickChart();
    ASSERT_TRUE(f.Lists.StarHlp->Visible());
    f.Window().PressKey('A');
    EXPECT_EQ(f.Lists.StarHlp->ItemIndex(), -1) << "no star name starts with A";
    const std::string name = test::StarName(f.Quiz.QuizPick);
    for (char c : name) f.Window().PressKey(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(f.Lists.StarHlp->Item(f.Lists.StarHlp->ItemIndex()).substr(13, name.size()), name);
    dialogs->answers.push_back(ui::Answer::No);  // Escape offers End Quiz; the user goes on
    f.Window().PressKey(ui::VK_ESCAPE);
    EXPECT_EQ(LastSeen().text, kOfferEndText);
    EXPECT_TRUE(f.Lists.StarHlp->Visible()) << "an answer list waits for its answer";
    f.Window().PressKey(ui::VK_RETURN);
    EXPECT_FALSE(f.Lists.StarHlp->Visible());
    ExpectVerdict("Star Name Quiz", "Next Star", true, "This star is " + name);
}

}  // namespace
}  // namespace ardow
