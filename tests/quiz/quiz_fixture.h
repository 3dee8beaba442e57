#pragma once
// A main form over small, fully known quiz data: every record's position,
// magnitude, type and name follows from its number, so a test can tell what
// each question shows and which answer is right. Every message box is recorded
// together with whether the menus were enabled when it came up.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ardo_main_form.h"
#include "chart/fonts.h"
#include "chart/renderer.h"
#include "formats/real48.h"
#include "formats/records.h"
#include "quiz/answers.h"
#include "quiz/progress.h"
#include "formats/settings_records.h"
#include "support/form_fixture.h"
#include "support/pictures.h"
#include "ui/canvas.h"
#include "ui/dialogs.h"
#include "ui/platform.h"

namespace ardow::test {

// Distinct colours for what the quiz tests look for.
constexpr ui::Color kQuizBackground = ui::Rgb(0, 0, 40);
constexpr ui::Color kStars = ui::Rgb(255, 255, 255);
constexpr ui::Color kGrid = ui::Rgb(0, 90, 0);
constexpr ui::Color kMObject = ui::Rgb(0, 200, 200);
constexpr ui::Color kStarLabel = ui::Rgb(250, 250, 0);
constexpr ui::Color kMLabel = ui::Rgb(250, 120, 0);
constexpr ui::Color kGreekQuiz = ui::Rgb(220, 40, 40);
constexpr ui::Color kMoonGrey = ui::Rgb(90, 90, 90);
constexpr ui::Color kGreekBackground = ui::Rgb(0, 0, 100);
constexpr ui::Color kRed = ui::Rgb(255, 0, 0);
constexpr ui::Color kCurLine = ui::Rgb(200, 0, 200);
constexpr ui::Color kCurBound = ui::Rgb(120, 200, 40);
constexpr ui::Color kLunarLabel = ui::Rgb(40, 220, 120);

// The day answers are dated and reviews fall due by, fixed for the life of the object.
class FixedToday {
public:
    explicit FixedToday(const std::string& day) { Set(day); }
    ~FixedToday() { SetTodaySource(nullptr); }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;
    void Set(const std::string& day) {
        SetTodaySource([day] { return day; });
    }
};

// A message as the user saw it, and the menus at that moment.
struct SeenMessage {
    std::string text, caption;
    ui::Icon icon;
    bool menusEnabled;
};

// Forwards to the scripted service and notes the menu state of every message.
class MenuWatchingDialogs : public ui::DialogService {
public:
    MenuWatchingDialogs(std::unique_ptr<ui::DialogService> inner, std::function<bool()> menusEnabled)
        : inner_(std::move(inner)), menusEnabled_(std::move(menusEnabled)) {}
    std::unique_ptr<ui::DialogService> Release() { return std::move(inner_); }

    void ShowMessage(const std::string& text) override {
        seen.push_back({text, ui::ApplicationTitle(), ui::Icon::None, menusEnabled_()});
        inner_->ShowMessage(text);
    }
    ui::Answer MessageBox(const std::string& text, const std::string& caption, ui::Buttons b, ui::Icon i) override {
        seen.push_back({text, caption, i, menusEnabled_()});
        return inner_->MessageBox(text, caption, b, i);
    }
    void MessageBoxWithCheck(const std::string& text, const std::string& caption, ui::Icon i, const std::string& check,
                             bool& checked) override {
        seen.push_back({text, caption, i, menusEnabled_()});
        inner_->MessageBoxWithCheck(text, caption, i, check, checked);
    }
    bool ChooseColor(ui::Color& c) override { return inner_->ChooseColor(c); }
    bool ChooseFont(ui::Font& f) override { return inner_->ChooseFont(f); }
    std::optional<std::string> AskSaveFile(const std::string& caption, const std::string& suggested,
                                           const std::vector<ui::FileType>& types) override {
        return inner_->AskSaveFile(caption, suggested, types);
    }
    bool Print(const std::string& title, bool landscape,
               const std::function<void(ui::PrintDocument&)>& print) override {
        return inner_->Print(title, landscape, print);
    }
    void RunModal(ui::DialogWindow& w) override { inner_->RunModal(w); }
    void Beep() override { inner_->Beep(); }

    std::vector<SeenMessage> seen;

private:
    std::unique_ptr<ui::DialogService> inner_;
    std::function<bool()> menusEnabled_;
};

// The fixture's own data.
inline std::string Padded(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}
inline std::string ConstName(int c) { return c == 1 ? "Canis Major" : "Con" + std::to_string(c); }
inline long double ConstDec(int c) { return -80.0L + c * 1.75L; }  // -80 .. +74
inline std::string StarName(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Star%03d", n);
    return buf;
}
inline long double StarMag(int n) { return (n % 60) * 0.1L; }    // 0.0 .. 5.9
inline long double StarDec(int n) { return -70.0L + n; }         // -69 .. +73
inline long double StarRA(int n) { return (n * 0.16L); }         // 0.16 .. 22.88
inline const char* MessierType(int n) { return MTypeCodes[std::size_t(n % 6)]; }
inline LunarPosition FeatureAt(int i) { return {int16_t(20 + 5 * i), int16_t(30 + 3 * i)}; }  // i = 1..33
inline std::string FeatureName(int i) { return "Feature " + std::to_string(i); }
inline const char* const kGreekNames[24] = {"alpha", "beta",    "gamma", "delta", "epsilon", "zeta",
                                            "eta",   "theta",   "iota",  "kappa", "lambda",  "mu",
                                            "nu",    "xi",      "omicron", "pi",  "rho",     "sigma",
                                            "tau",   "upsilon", "phi",   "chi",   "psi",     "omega"};

template <class Record>
std::vector<uint8_t> Bytes(const Record* records, std::size_t count) {
    const auto* p = reinterpret_cast<const uint8_t*>(records);
    return std::vector<uint8_t>(p, p + count * sizeof(Record));
}

class QuizTest : public FormTest {
protected:
    void SetUp() override {
        auto watcher = std::make_unique<MenuWatchingDialogs>(ui::SetDialogs(nullptr), [this] {
            return HasForm() && MenusEnabled();
        });
        watcher_ = watcher.get();
        ui::SetDialogs(std::move(watcher));
    }
    void TearDown() override {
        auto inner = static_cast<MenuWatchingDialogs&>(ui::Dialogs()).Release();
        ui::SetDialogs(std::move(inner));  // the scripted service goes back to its owner
    }

    // Option sets 1..4: the field, the southern limit, the grid on, all else off.
    void WriteOptions(int16_t conSouth = -90, int16_t starSouth = -90) {
        OptionRecord sets[4]{};
        const int16_t fields[4] = {60, 40, 30, 50};
        const int16_t south[4] = {conSouth, starSouth, -90, -90};
        for (int i = 0; i < 4; ++i) {
            sets[i].FieldSizeDeg.set(fields[i]);
            sets[i].SouthLimitDeg.set(south[i]);
            std::memcpy(&sets[i].GridFlag, "YNNNNNNN", 8);
        }
        dir.Write(kConfigFile, Bytes(sets, 4));
    }
    void WriteColors() {
        ColorRecord c{};
        c.BackgroundColor.set(kQuizBackground);
        c.StarsColor.set(kStars);
        c.GridColor.set(kGrid);
        c.MObjectColor.set(kMObject);
        c.CurLineColor.set(kCurLine);
        c.CurBoundColor.set(kCurBound);
        c.GreekQuizColor.set(kGreekQuiz);
        for (FontSpec* f : {&c.GridLabelFont, &c.ConLabelFont, &c.StarLabelFont, &c.MLabelFont, &c.GreekLabelFont,
                            &c.LunarLabelFont}) {
            f->FontName.assign("Liberation Sans");
            f->FontSize.set(9);
        }
        c.GridLabelFont.FontColor.set(kGrid);
        c.StarLabelFont.FontColor.set(kStarLabel);
        c.MLabelFont.FontColor.set(kMLabel);
        c.LunarLabelFont.FontColor.set(kLunarLabel);
        dir.Write(kColorFile, Bytes(&c, 1));
    }
    // const.dat with the 89 codes, and the 88-line constellation list.
    void WriteConstellations(const std::vector<long double>& decs = {}) {
        std::vector<ConstRecord> records(89);
        std::string list;
        for (int c = 0; c < 89; ++c) {
            records[std::size_t(c)].Con = uint8_t(c);
            records[std::size_t(c)].RA.set(c * 24.0L / 89);
            records[std::size_t(c)].Dec.set(decs.empty() ? ConstDec(c) : decs[std::size_t(c % decs.size())]);
            if (c < 88) list += " " + Padded(ConstName(c), 19) + ConstAbbrev[c] + "\r\n";
        }
        dir.Write(kConstFile, Bytes(records.data(), records.size()));
        dir.WriteText("constlst.dat", list);
    }
    // STARNAME.DAT, and the star list in the reverse order, names padded to column 28.
    void WriteStars() {
        std::vector<NamedStarRecord> records(143);
        std::string list;
        for (int n = 1; n <= 143; ++n) {
            NamedStarRecord& r = records[std::size_t(n - 1)];
            r.RA.set(StarRA(n));
            r.Dec.set(StarDec(n));
            r.Mag.set(StarMag(n));
            r.Con = uint8_t(n % 88);
            r.Name.assign(StarName(n));
        }
        for (int n = 143; n >= 1; --n) list += Padded("Alp Con " + std::to_string(n), 13) + Padded(StarName(n), 15) + "\r\n";
        dir.Write("starname.dat", Bytes(records.data(), records.size()));
        dir.WriteText("starlst.dat", list);
    }
    void WriteMessier() {
        std::vector<MessierRecord> records(110);
        for (int n = 1; n <= 110; ++n) {
            MessierRecord& r = records[std::size_t(n - 1)];
            r.RA.set(n * 0.2L);
            r.Dec.set(-50.0L + n);
            r.Con = uint8_t(n % 88);
            r.ObjType.assign(MessierType(n));
        }
        dir.Write("MESSIER.DAT", Bytes(records.data(), records.size()));
        dir.WriteText("mtypelst.dat",
                      "galaxy\r\nplanetary nebula\r\ndiffuse nebula\r\nopen cluster\r\nglobular cluster\r\n"
                      "double star\r\n");
    }
    void WritePicture(const std::string& name, int w, int h, ui::Color fill) {
        ui::Picture p;
        p.Create(w, h, fill);
        ASSERT_TRUE(p.SaveBmp((dir.path() / name).string()));
    }
    void WriteLunar() {
        std::string list;
        for (int i = 1; i <= 33; ++i) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%3d %3d %s\r\n", FeatureAt(i).X, FeatureAt(i).Y, FeatureName(i).c_str());
            list += buf;
        }
        dir.WriteText("lunarlst.dat", list);
        WritePicture("moon.bmp", 240, 160, kMoonGrey);
    }
    void WriteGreek() {
        std::string list;
        for (const char* name : kGreekNames) list += std::string(name) + "\r\n";
        dir.WriteText("greeklst.dat", list);
        WritePicture("grscrn.bmp", 64, 48, kGreekBackground);
    }
    void WriteAll() {
        WriteOptions();
        WriteColors();
        WriteConstellations();
        WriteStars();
        WriteMessier();
        WriteLunar();
        WriteGreek();
    }

    // The form, made on first use; its start-up seeds the generator from the
    // clock, so the test seeds it again for a repeatable run.
    TArdoMainForm& Form() {
        if (!HasForm()) {
            MakeForm();
            ui::SetRandSeed(20240611);
        }
        return form();
    }

    const std::vector<SeenMessage>& Seen() const { return watcher_->seen; }
    const SeenMessage& LastSeen() const { return watcher_->seen.back(); }

    // The user's actions.
    void ClickChart() { Form().Image1->Click(Form().Geometry.MidX, Form().Geometry.MidY); }
    void ClickPicture() { Form().Image2->Click(Form().Geometry.MidX, Form().Geometry.MidY); }
    void PressEnter() { Form().Window().PressKey(ui::VK_RETURN); }
    void PressEscape() { Form().Window().PressKey(ui::VK_ESCAPE); }

    // The verdict panel as the user reads it.
    void ExpectVerdict(const std::string& caption, const std::string& next, bool right, const std::string& answer) {
        auto& f = Form();
        ASSERT_TRUE(f.Quizzes->QRightWrongGroup->Visible());
        EXPECT_EQ(f.Quizzes->QRightWrongGroup->Caption(), caption);
        EXPECT_EQ(f.Quizzes->NextQButton->Caption(), next);
        EXPECT_EQ(f.Quizzes->RightWrongLabel->Caption(), right ? kRightText : kWrongText);
        EXPECT_EQ(f.Quizzes->AnswerIsLabel->Caption(), answer);
        EXPECT_EQ(f.Quizzes->EndQButton->Caption(), "End Quiz");
    }
    // Ends the run with Escape and checks the score message and the state after it.
    void ExpectScoreAfterEnd(const std::string& score) {
        PressEscape();
        auto& f = Form();
        ASSERT_FALSE(Seen().empty());
        EXPECT_EQ(LastSeen().text, score);
        EXPECT_EQ(LastSeen().caption, "Your Score");
        EXPECT_EQ(LastSeen().icon, ui::Icon::None);
        EXPECT_TRUE(LastSeen().menusEnabled) << "the menus come back before the score";
        EXPECT_TRUE(MenusEnabled());
        EXPECT_FALSE(f.Quizzes->QRightWrongGroup->Visible());
        const ModeFlags cleared{};
        EXPECT_TRUE(f.Mode == cleared);
        EXPECT_TRUE(StarQuizOf(f).StarNameTable.empty());
        EXPECT_TRUE(MessierQuizOf(f).MessierTable.empty());
        EXPECT_TRUE(LunarQuizOf(f).LunarPositions.empty());
    }

    // The quiz chart on screen is the renderer's chart of the form's view, options
    // and colours with the quiz's mark, if any, over it: a ring of radius 6 in
    // `ring` around the object asked, which lies at the chart's middle pixel, and,
    // when given, `number` in the Messier label font with its top-left corner 7
    // pixels right of the object.
    void ExpectQuizChart(std::optional<ui::Color> ring, const std::string& number = "") {
        auto& f = Form();
        ui::Picture expected;
        expected.Create(f.Geometry.ImageW, f.Geometry.ImageH);
        ViewState view = f.View;
        PlottedTable plotted;
        ardow::DrawChart(expected.canvas(), view, f.Geometry, f.ActiveOptions, f.ColorSettings, plotted);
        ui::Canvas& c = expected.canvas();
        const int mx = f.Geometry.MidX, my = f.Geometry.MidY;
        if (ring) {
            c.SetPenColor(*ring);
            c.SetPenStyle(ui::PenStyle::Solid);
            c.SetBrushStyle(ui::BrushStyle::Clear);
            c.Ellipse(mx - 6, my - 6, mx + 6, my + 6);
        }
        if (!number.empty()) {
            c.SetFont(ToUiFont(f.ColorSettings.MLabelFont));
            c.TextOut(mx + 7, my, number);
        }
        EXPECT_TRUE(SamePicture(f.Image1->picture(), expected));
    }

    // Pixels of `color` in the square of half-width `r` around (x, y).
    static int CountColor(ui::Picture& p, int x, int y, int r, ui::Color color) {
        int n = 0;
        for (int yy = y - r; yy <= y + r; ++yy)
            for (int xx = x - r; xx <= x + r; ++xx)
                if (xx >= 0 && yy >= 0 && xx < p.Width() && yy < p.Height() && p.Pixel(xx, yy) == color) ++n;
        return n;
    }
    // Text is drawn smoothed: its pixels are near its colour, not equal to it.
    static int CountNear(ui::Picture& p, int x, int y, int r, ui::Color color) {
        int n = 0;
        auto close = [](int a, int b) { return a - b < 60 && b - a < 60; };
        for (int yy = y - r; yy <= y + r; ++yy)
            for (int xx = x - r; xx <= x + r; ++xx) {
                if (xx < 0 || yy < 0 || xx >= p.Width() || yy >= p.Height()) continue;
                const ui::Color c = p.Pixel(xx, yy);
                if (close(ui::RedOf(c), ui::RedOf(color)) && close(ui::GreenOf(c), ui::GreenOf(color)) &&
                    close(ui::BlueOf(c), ui::BlueOf(color)))
                    ++n;
            }
        return n;
    }
    static int CountColor(ui::Picture& p, ui::Color color) {
        return CountColor(p, p.Width() / 2, p.Height() / 2, std::max(p.Width(), p.Height()), color);
    }

private:
    MenuWatchingDialogs* watcher_ = nullptr;
};

}  // namespace ardow::test
