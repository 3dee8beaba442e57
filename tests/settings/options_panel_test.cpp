// The options panel driven as a user drives it: menu items, typing into the
// boxes, moving the focus, Enter and the OK button; then the panel, the menus,
// the messages, ActiveOptions and the bytes of "config.dat".
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>

#include "settings/option_text.h"
#include "formats/settings_records.h"
#include "support/form_fixture.h"
#include "support/option_sets.h"
#include "ui/canvas.h"
#include "ui/platform.h"
#include "support/qt_access.h"

namespace ardow {
namespace {

using test::FormTest;

using test::Option;

const std::vector<OptionRecord> kSets = {Option(60, -30, "YAAYYYYY"), Option(90, -20, "NNNNYNNN"),
                                         Option(45, -10, "N1AYNNYN"), Option(120, -40, "YAAYYNYY")};

constexpr const char* kFieldSizeMessage = "Invalid value - must be between 15 and 180";
constexpr const char* kSouthLimitMessage = "Invalid value - must be between -90 and 45";
constexpr const char* kYesNoMessage = "Invalid value - must be \"Y\",\"N\"";
constexpr const char* kModeMessage = "Invalid value - must be \"A\",\"1\",\"N\"";

class OptionsPanel : public FormTest {
protected:
    void SetUp() override {
        dir.Write("config.dat", test::RecordBytes(kSets));
        MakeForm();
    }
    std::vector<uint8_t> Saved() const { return dir.Read("config.dat"); }
    OptionRecord SavedSet(int n) const {
        OptionRecord r{};
        const auto bytes = Saved();
        std::memcpy(&r, bytes.data() + 12 * (n - 1), 12);
        return r;
    }
    // Replaces a box's text as a user would: into the box, select all, type.
    void Retype(ui::MaskEdit& box, const std::string& keys) {
        box.SetFocus();
        box.TypeText(keys);
    }
    std::vector<std::string> MessageTexts() {
        std::vector<std::string> texts;
        for (const auto& m : dialogs->messages) texts.push_back(m.text);
        return texts;
    }
    ui::MaskEdit* NextBox() { return form().OptionsPanel->CfgMLabelsEdit.get(); }
};

bool SameBytes(const OptionRecord& a, const OptionRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(OptionsPanel, EachCommandOpensItsSetWithTitleAndValuesAndOkClosesIt) {
    struct Case {
        ui::MenuItem* item;
        int set;
        const char* title;
    };
    auto& f = form();
    const Case cases[] = {{f.ConQuiz2, 1, "Const. Quiz Options"},
                          {f.StarQuiz2, 2, "Star Quiz Options"},
                          {f.MesQuiz2, 3, "Messier Quiz Options"},
                          {f.Charts2, 4, "Const. Chart Options"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const OptionRecord& r = kSets[c.set - 1];
        c.item->Trigger();
        EXPECT_TRUE(f.OptionsPanel->ConfigGroupBox->Visible());
        EXPECT_TRUE(MenusDisabled());
        EXPECT_EQ(f.OptionsPanel->ConfigTitle->Caption(), c.title);
        EXPECT_EQ(f.OptionSetNo, c.set);
        EXPECT_TRUE(SameBytes(f.ActiveOptions, r));
        EXPECT_EQ(f.View.FieldSize, r.FieldSizeDeg.get()) << "the opened set is the active one";
        EXPECT_EQ(WithoutBlanks(f.OptionsPanel->CfgFieldSizeEdit->Text(), 3), std::to_string(r.FieldSizeDeg.get()));
        EXPECT_EQ(WithoutBlanks(f.OptionsPanel->CfgSLimitEdit->Text(), 3), std::to_string(r.SouthLimitDeg.get()));
        const ui::MaskEdit* letters[] = {f.OptionsPanel->CfgGridEdit.get(),        f.OptionsPanel->CfgBoundsEdit.get(),
                                         f.OptionsPanel->CfgLinesEdit.get(),       f.OptionsPanel->CfgConLabelsEdit.get(),
                                         f.OptionsPanel->CfgStarLabelsEdit.get(),  f.OptionsPanel->CfgGreekLabelsEdit.get(),
                                         f.OptionsPanel->CfgMObjectsEdit.get(),    f.OptionsPanel->CfgMLabelsEdit.get()};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(letters[i]->Text(), std::string(1, (&r.GridFlag)[i])) << "box " << i;
        EXPECT_TRUE(f.OptionsPanel->CfgFieldSizeEdit->Focused());

        f.OptionsPanel->ConfigOkButton->Click();
        EXPECT_FALSE(f.OptionsPanel->ConfigGroupBox->Visible());
        EXPECT_TRUE(MenusEnabled());
        EXPECT_EQ(Saved(), test::RecordBytes(kSets)) << "OK without changes rewrites the same bytes";
    }
    EXPECT_TRUE(dialogs->messages.empty());
}

struct NumberCase {
    const char* typed;
    const char* message;             // nullptr: accepted
    std::optional<int16_t> stored;   // what the exit stored, nullopt: nothing
    const char* textAfter;           // the box's text without its blanks
    bool focusKept;
};

class NumberBoxes : public OptionsPanel {
protected:
    void Check(ui::MaskEdit& box, const Int16LE& field, int16_t loaded, const NumberCase& c) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        form().LoadOptions(4);
        NextBox()->SetFocus();  // from the box with its saved value: nothing to refuse
        dialogs->messages.clear();
        Retype(box, c.typed);
        NextBox()->SetFocus();
        EXPECT_EQ(MessageTexts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(field.get(), c.stored.value_or(loaded));
        EXPECT_EQ(WithoutBlanks(box.Text(), 3), c.textAfter);
        EXPECT_EQ(box.Text().rfind(c.textAfter, 0), 0u) << "the text now starts with it: \"" << box.Text() << '"';
        EXPECT_EQ(box.Focused(), c.focusKept);
        EXPECT_EQ(NextBox()->Focused(), !c.focusKept);
    }
};

TEST_F(NumberBoxes, FieldSizeExit) {
    const NumberCase cases[] = {
        {"60", nullptr, 60, "60", false},
        {"15", nullptr, 15, "15", false},
        {"180", nullptr, 180, "180", false},
        {" 60", nullptr, 60, "60", false},
        {"6 0", nullptr, 60, "60", false},  // a blank between digits joins them
        {"14", kFieldSizeMessage, 14, "14", true},
        {"181", kFieldSizeMessage, 181, "181", true},
        {"9", kFieldSizeMessage, 9, "9", true},
        {"0", kFieldSizeMessage, 0, "0", true},
        {" 6 0", kFieldSizeMessage, 6, "6", true},  // only the first three positions count
        {"   ", nullptr, std::nullopt, "", false},     // an empty box passes here
        {"ab", nullptr, std::nullopt, "", false},      // the box takes no letters
    };
    auto& f = form();
    f.Charts2->Trigger();
    for (const auto& c : cases) {
        Check(*f.OptionsPanel->CfgFieldSizeEdit, f.ActiveOptions.FieldSizeDeg, 120, c);
    }
}

TEST_F(NumberBoxes, SouthernLimitExit) {
    const NumberCase cases[] = {
        {"-90", nullptr, -90, "-90", false},
        {"45", nullptr, 45, "45", false},
        {"0", nullptr, 0, "0", false},
        {"+5", nullptr, 5, "+5", false},
        {"- 5", nullptr, -5, "-5", false},
        {"-91", kSouthLimitMessage, -91, "-91", true},
        {"46", kSouthLimitMessage, 46, "46", true},
        {"-", "'-' is not a valid integer value", std::nullopt, "-", false},
        {"+", "'+' is not a valid integer value", std::nullopt, "+", false},
        {"+-5", "'+-5' is not a valid integer value", std::nullopt, "+-5", false},
        {"5-", "'5-' is not a valid integer value", std::nullopt, "5-", false},
        {"   ", nullptr, std::nullopt, "", false},
    };
    auto& f = form();
    f.Charts2->Trigger();
    for (const auto& c : cases) {
        Check(*f.OptionsPanel->CfgSLimitEdit, f.ActiveOptions.SouthLimitDeg, -40, c);
    }
}

TEST_F(OptionsPanel, NonNumericSouthernLimitKeepsItsTextAsTyped) {
    auto& f = form();
    f.Charts2->Trigger();
    Retype(*f.OptionsPanel->CfgSLimitEdit, "+-5");
    NextBox()->SetFocus();
    EXPECT_EQ(f.OptionsPanel->CfgSLimitEdit->Text(), "+-5");
    Retype(*f.OptionsPanel->CfgSLimitEdit, " -5");
    NextBox()->SetFocus();
    EXPECT_EQ(f.OptionsPanel->CfgSLimitEdit->Text().substr(0, 2), "-5") << "blanks removed when the number is taken";
}

TEST_F(OptionsPanel, LetterBoxesAcceptTheirLettersInEitherCaseAndStoreNothing) {
    auto& f = form();
    struct Box {
        ui::MaskEdit* edit;
        bool mode;  // A/1/N instead of Y/N
    };
    const Box boxes[] = {{f.OptionsPanel->CfgGridEdit.get(), false},       {f.OptionsPanel->CfgBoundsEdit.get(), true},
                         {f.OptionsPanel->CfgLinesEdit.get(), true},       {f.OptionsPanel->CfgConLabelsEdit.get(), false},
                         {f.OptionsPanel->CfgStarLabelsEdit.get(), false}, {f.OptionsPanel->CfgGreekLabelsEdit.get(), false},
                         {f.OptionsPanel->CfgMObjectsEdit.get(), false},   {f.OptionsPanel->CfgMLabelsEdit.get(), false}};
    const std::vector<std::string> yesNoPass = {"Y", "y", "N", "n"}, yesNoFail = {"1", "A", "a", "x", "0"};
    const std::vector<std::string> modePass = {"A", "a", "1", "N", "n"}, modeFail = {"Y", "y", "2", "x"};
    f.ConQuiz2->Trigger();
    const OptionRecord loaded = f.ActiveOptions;
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        ui::MaskEdit& box = *boxes[i].edit;
        ui::MaskEdit& other = *boxes[(i + 1) % std::size(boxes)].edit;
        for (bool pass : {true, false}) {
            const auto& typed = boxes[i].mode ? (pass ? modePass : modeFail) : (pass ? yesNoPass : yesNoFail);
            for (const auto& t : typed) {
                SCOPED_TRACE("box " + std::to_string(i) + " typed " + t);
                dialogs->messages.clear();
                Retype(box, t);
                other.SetFocus();
                if (pass) {
                    EXPECT_TRUE(dialogs->messages.empty());
                    EXPECT_TRUE(other.Focused());
                } else {
                    EXPECT_EQ(MessageTexts(), std::vector<std::string>{boxes[i].mode ? kModeMessage : kYesNoMessage});
                    EXPECT_EQ(dialogs->messages.back().caption, ui::ApplicationTitle());
                    EXPECT_TRUE(box.Focused());
                }
                EXPECT_EQ(box.Text(), t) << "the text stays as typed";
                EXPECT_TRUE(SameBytes(f.ActiveOptions, loaded)) << "letter checks store nothing";
                box.SetText(std::string(1, (&loaded.GridFlag)[i]));
                other.SetFocus();
            }
        }
    }
}

TEST_F(OptionsPanel, AnEmptyLetterBoxIsRefusedByTheBoxAndEscapeRestoresIt) {
    auto& f = form();
    f.StarQuiz2->Trigger();
    f.OptionsPanel->CfgGreekLabelsEdit->SetFocus();
    f.OptionsPanel->CfgGreekLabelsEdit->TypeText("\b");  // erase its one character
    f.OptionsPanel->CfgMObjectsEdit->SetFocus();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Invalid input value.  Use escape key to abandon changes"});
    EXPECT_EQ(dialogs->beeps, 1);
    EXPECT_TRUE(f.OptionsPanel->CfgGreekLabelsEdit->Focused());
    f.OptionsPanel->CfgGreekLabelsEdit->PressEscape();
    EXPECT_EQ(f.OptionsPanel->CfgGreekLabelsEdit->Text(), "N");
    f.OptionsPanel->CfgMObjectsEdit->SetFocus();
    EXPECT_TRUE(f.OptionsPanel->CfgMObjectsEdit->Focused());
    EXPECT_EQ(dialogs->messages.size(), 1u);
}

TEST_F(OptionsPanel, OkWritesExactlyTheTwelveBytesOfItsSet) {
    auto& f = form();
    f.StarQuiz2->Trigger();
    Retype(*f.OptionsPanel->CfgFieldSizeEdit, "100");
    Retype(*f.OptionsPanel->CfgSLimitEdit, "-5");
    Retype(*f.OptionsPanel->CfgGridEdit, "y");
    Retype(*f.OptionsPanel->CfgBoundsEdit, "a");
    Retype(*f.OptionsPanel->CfgLinesEdit, "1");
    Retype(*f.OptionsPanel->CfgMLabelsEdit, "y");
    f.OptionsPanel->ConfigOkButton->Click();

    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(f.OptionsPanel->ConfigGroupBox->Visible());
    EXPECT_TRUE(MenusEnabled());
    const auto bytes = Saved();
    ASSERT_EQ(bytes.size(), 48u);
    const auto original = test::RecordBytes(kSets);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 12, original.begin()));
    EXPECT_TRUE(std::equal(bytes.begin() + 24, bytes.end(), original.begin() + 24));
    EXPECT_TRUE(SameBytes(SavedSet(2), Option(100, -5, "YA1NYNNY")));
    EXPECT_TRUE(SameBytes(f.ActiveOptions, SavedSet(2)));
    EXPECT_EQ(f.View.FieldSize, 90) << "saving leaves the view's field size as opened";
}

// A refused box never lets OK save: the panel stays open with that box's message
// and the focus, the menus stay locked, the file keeps its bytes.
TEST_F(OptionsPanel, OkRechecksEveryBoxAndKeepsThePanelOpenOnARefusal) {
    auto& f = form();
    struct Case {
        const char* name;
        ui::MaskEdit* box;
        std::string typed;
        std::string message;
    };
    const Case cases[] = {
        {"field size too small", f.OptionsPanel->CfgFieldSizeEdit.get(), "9", kFieldSizeMessage},
        {"field size empty", f.OptionsPanel->CfgFieldSizeEdit.get(), "   ", "'' is not a valid integer value"},
        {"southern limit too far north", f.OptionsPanel->CfgSLimitEdit.get(), "46", kSouthLimitMessage},
        {"southern limit a lone sign", f.OptionsPanel->CfgSLimitEdit.get(), "-", "'-' is not a valid integer value"},
        {"bounds wrong", f.OptionsPanel->CfgBoundsEdit.get(), "y", kModeMessage},
        {"Messier labels wrong", f.OptionsPanel->CfgMLabelsEdit.get(), "1", kYesNoMessage},
    };
    for (const Case& c : cases) {
        ui::MaskEdit& box = *c.box;
        SCOPED_TRACE(c.name);
        f.MesQuiz2->Trigger();
        Retype(box, c.typed);
        dialogs->messages.clear();
        f.Window().PressKey(ui::VK_RETURN);  // Enter presses OK with the focus still in the box
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(box.Focused());
        EXPECT_TRUE(f.OptionsPanel->ConfigGroupBox->Visible());
        EXPECT_TRUE(MenusDisabled());
        EXPECT_EQ(Saved(), test::RecordBytes(kSets));

        f.LoadOptions(3);  // back to the saved values: OK now closes the panel
        f.Window().PressKey(ui::VK_RETURN);
        EXPECT_FALSE(f.OptionsPanel->ConfigGroupBox->Visible());
        EXPECT_TRUE(MenusEnabled());
        EXPECT_EQ(Saved(), test::RecordBytes(kSets));
    }
}

TEST_F(OptionsPanel, AfterANonNumericLimitOkReportsItAgainUntilItIsCorrected) {
    auto& f = form();
    f.ConQuiz2->Trigger();
    Retype(*f.OptionsPanel->CfgSLimitEdit, "5-");
    f.OptionsPanel->CfgGridEdit->SetFocus();  // the platform's message; the focus moves on
    EXPECT_TRUE(f.OptionsPanel->CfgGridEdit->Focused());
    f.OptionsPanel->ConfigOkButton->Click();
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"'5-' is not a valid integer value",
                                                        "'5-' is not a valid integer value"}));
    EXPECT_TRUE(f.OptionsPanel->CfgSLimitEdit->Focused());
    EXPECT_TRUE(f.OptionsPanel->ConfigGroupBox->Visible());
    EXPECT_TRUE(MenusDisabled());
    EXPECT_EQ(Saved(), test::RecordBytes(kSets));

    Retype(*f.OptionsPanel->CfgSLimitEdit, "-5");
    f.OptionsPanel->ConfigOkButton->Click();
    EXPECT_FALSE(f.OptionsPanel->ConfigGroupBox->Visible());
    EXPECT_TRUE(MenusEnabled());
    EXPECT_EQ(SavedSet(1).SouthLimitDeg.get(), -5);
}

// Enter after a refusal that kept the focus: OK's own check tells the user
// again why nothing is saved, rather than refusing in silence.
TEST_F(OptionsPanel, EnterAfterARefusalReportsTheRefusalAgain) {
    auto& f = form();
    struct Case {
        const char* name;
        ui::MaskEdit* box;
        ui::MaskEdit* next;
        std::string typed;
        std::string message;
    };
    const Case cases[] = {
        {"field size", f.OptionsPanel->CfgFieldSizeEdit.get(), f.OptionsPanel->CfgSLimitEdit.get(), "9", kFieldSizeMessage},
        {"grid", f.OptionsPanel->CfgGridEdit.get(), f.OptionsPanel->CfgBoundsEdit.get(), "x", kYesNoMessage},
        {"southern limit", f.OptionsPanel->CfgSLimitEdit.get(), f.OptionsPanel->CfgGridEdit.get(), "5-", "'5-' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.Charts2->Trigger();
        Retype(*c.box, c.typed);
        dialogs->messages.clear();
        c.next->SetFocus();  // the exit check reports it
        f.Window().PressKey(ui::VK_RETURN);
        EXPECT_EQ(MessageTexts(), (std::vector<std::string>{c.message, c.message}));
        EXPECT_TRUE(c.box->Focused());
        EXPECT_TRUE(f.OptionsPanel->ConfigGroupBox->Visible());
        EXPECT_TRUE(MenusDisabled());
        EXPECT_EQ(Saved(), test::RecordBytes(kSets));
        f.LoadOptions(4);
        f.OptionsPanel->ConfigOkButton->Click();
        ASSERT_FALSE(f.OptionsPanel->ConfigGroupBox->Visible());
    }
}

TEST_F(OptionsPanel, ClickingOkFromARefusedBoxShowsOneMessageAndSavesNothing) {
    auto& f = form();
    f.Charts2->Trigger();
    Retype(*f.OptionsPanel->CfgFieldSizeEdit, "200");
    f.OptionsPanel->ConfigOkButton->Click();  // leaving the box refuses it; the click does not reach OK
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kFieldSizeMessage});
    EXPECT_TRUE(f.OptionsPanel->CfgFieldSizeEdit->Focused());
    EXPECT_TRUE(f.OptionsPanel->ConfigGroupBox->Visible());
    EXPECT_EQ(Saved(), test::RecordBytes(kSets));
}

// A real mouse press on OK: leaving the box shows its message, which takes the
// release, so OK must not be left drawn pressed.
TEST_F(OptionsPanel, OkIsNotLeftPressedAfterARefusedMouseClick) {
    auto& f = form();
    f.Charts2->Trigger();
    Retype(*f.OptionsPanel->CfgFieldSizeEdit, "200");
    auto* ok = static_cast<QAbstractButton*>(ui::test::WidgetOf(*f.OptionsPanel->ConfigOkButton));
    const QPointF at(ok->width() / 2.0, ok->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, ok->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A user's press first moves the focus to the button, then reaches it.
    const auto pressOk = [&] {
        ok->setFocus(Qt::MouseFocusReason);
        QApplication::sendEvent(ok, &press);
    };
    pressOk();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kFieldSizeMessage});
    EXPECT_TRUE(f.OptionsPanel->CfgFieldSizeEdit->Focused());
    EXPECT_FALSE(ok->isDown()) << "OK drawn pressed with no button held";
    EXPECT_TRUE(f.OptionsPanel->ConfigGroupBox->Visible());

    // Once the box holds an accepted number a press and release on OK saves and closes.
    f.OptionsPanel->CfgFieldSizeEdit->SetText("90");
    pressOk();
    EXPECT_TRUE(ok->isDown());
    QMouseEvent release(QEvent::MouseButtonRelease, at, ok->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(ok, &release);
    EXPECT_FALSE(f.OptionsPanel->ConfigGroupBox->Visible());
    EXPECT_EQ(SavedSet(4).FieldSizeDeg.get(), 90);
}

// Putting the focus back into a refused box takes it from the box the user was
// moving to; that box's own check must not run, or two wrong boxes would pull
// the focus to and fro.
TEST_F(OptionsPanel, ARefusalDoesNotRunTheCheckOfTheBoxTheFocusWasMovingTo) {
    dir.Write("config.dat", test::RecordBytes(std::vector<OptionRecord>{kSets[0], kSets[1], kSets[2],
                                                                        Option(120, -40, "XAAYYNYY")}));
    auto& f = form();
    f.Charts2->Trigger();
    Retype(*f.OptionsPanel->CfgSLimitEdit, "60");
    f.OptionsPanel->CfgGridEdit->SetFocus();  // holds the damaged 'X'
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kSouthLimitMessage});
    EXPECT_TRUE(f.OptionsPanel->CfgSLimitEdit->Focused());
}

int PixelsOf(const ui::Picture& picture, ui::Color color) {
    int n = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) n += picture.Pixel(x, y) == color;
    return n;
}

TEST_F(OptionsPanel, TheNextNavigationRedrawUsesTheSavedSetsLayers) {
    constexpr ui::Color kGrid = ui::Rgb(0, 200, 0);
    dir.Write("config.dat", test::RecordBytes(std::vector<OptionRecord>{
                                kSets[0], Option(90, -20, "NNNNNNNN"), kSets[2], Option(60, -40, "NNNNNNNN")}));
    ColorRecord colors{};
    colors.GridColor.set(kGrid);
    const auto* p = reinterpret_cast<const uint8_t*>(&colors);
    dir.Write("color.dat", std::vector<uint8_t>(p, p + sizeof colors));
    auto& f = MakeForm();
    f.View.CenterRA = 6;
    f.Mode.StarChartShown = true;  // as after centring a chart
    f.Window().PressKey(ui::VK_LEFT);
    ASSERT_EQ(PixelsOf(f.Image1->picture(), kGrid), 0) << "the chart set draws no grid";

    f.StarQuiz2->Trigger();
    Retype(*f.OptionsPanel->CfgGridEdit, "y");
    f.OptionsPanel->ConfigOkButton->Click();
    ASSERT_FALSE(f.OptionsPanel->ConfigGroupBox->Visible());
    f.Window().PressKey(ui::VK_LEFT);
    EXPECT_GT(PixelsOf(f.Image1->picture(), kGrid), 100) << "the saved star quiz set draws the grid";
}

}  // namespace
}  // namespace ardow
