// Every data file the program reads, missing, empty, cut short or overwritten
// with garbage: the program survives every command a user has, the menus come
// back whenever no panel is up, and the settings files keep their shape.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/settings_records.h"
#include "support/form_fixture.h"
#include "ui/platform.h"

namespace ardow {
namespace {

using test::FormTest;

enum class Damage { Missing, Empty, Half, Garbage };

struct DamageCase {
    const char* file;
    Damage damage;
};

const char* const kFiles[] = {"stars.dat",    "MESSIER.DAT", "starname.dat", "greeklab.dat", "LINES.DAT",
                              "BOUNDS.DAT",   "const.dat",   "constlst.dat", "starlst.dat",  "mtypelst.dat",
                              "greeklst.dat", "lunarlst.dat", "moon.bmp",    "grscrn.bmp",   "title.bmp",
                              "config.dat",   "color.dat",   "cfgdflt.dat",  "clrdflt.dat"};

std::vector<DamageCase> AllCases() {
    std::vector<DamageCase> cases;
    for (const char* f : kFiles)
        for (Damage d : {Damage::Missing, Damage::Empty, Damage::Half, Damage::Garbage}) cases.push_back({f, d});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<DamageCase>& info) {
    static const char* const kDamage[] = {"Missing", "Empty", "Half", "Garbage"};
    std::string name;
    for (const char* c = info.param.file; *c; ++c) name += std::isalnum(uint8_t(*c)) ? *c : '_';
    return name + "_" + kDamage[int(info.param.damage)];
}

// Same size as the file, seeded by its name: random bytes with runs of 0xFF,
// the worst case for lengths, counts and Real48 exponents.
std::vector<uint8_t> Garbage(const std::string& name, std::size_t size) {
    std::mt19937 random(uint32_t(std::hash<std::string>{}(name)));
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = (i % 64) < 16 ? 0xFF : uint8_t(random());
    return bytes;
}

class DamagedFile : public FormTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    void SetUp() override {
        dir.CopyAllData();
        shippedConfig = dir.Read(kConfigFile);
        shippedColors = dir.Read(kColorFile);
        const std::string name = GetParam().file;
        const auto original = dir.Read(name);
        switch (GetParam().damage) {
        case Damage::Missing: dir.Remove(name); break;
        case Damage::Empty: dir.Write(name, {}); break;
        case Damage::Half:
            dir.Write(name, std::vector<uint8_t>(original.begin(), original.begin() + long(original.size() / 2)));
            break;
        case Damage::Garbage: dir.Write(name, Garbage(name, original.size())); break;
        }
        startConfig = Contents(kConfigFile);
        startColors = Contents(kColorFile);
    }

    std::vector<uint8_t> Contents(const std::string& name) {
        return dir.Exists(name) ? dir.Read(name) : std::vector<uint8_t>{};
    }

    bool AnyPanelUp() {
        auto& f = form();
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 f.ChartGroupBox.get(), f.ColorGroupBox.get(), f.QRightWrongGroup.get(), f.StarMagGroup.get(),
                 f.ConfigGroupBox.get(), f.MQuizGroup.get(), f.MQNumGroup.get(), f.ConHlp.get(), f.StarHlp.get(),
                 f.MTypeHlp.get(), f.GreekHlp.get(), f.LunarHlp.get()})
            if (c->Visible()) return true;
        return false;
    }

    // After every command: menus back when nothing waits for the user, and a
    // settings file the program wrote still has the shape it reads back.
    void Check(const char* command) {
        SCOPED_TRACE(command);
        if (!AnyPanelUp() && !form().Mode.QuizActive) {
            EXPECT_TRUE(MenusEnabled()) << "menus stay locked";
        }
        const auto config = Contents(kConfigFile);
        if (config != startConfig) {
            EXPECT_FALSE(config.empty()) << "config.dat written empty";
            EXPECT_EQ(config.size() % sizeof(OptionRecord), 0u) << "config.dat written as " << config.size() << " bytes";
        }
        const auto colors = Contents(kColorFile);
        if (colors != startColors) {
            EXPECT_EQ(colors.size(), sizeof(ColorRecord)) << "color.dat written";
        }
    }

    void ClickChartAt(int x, int y) {
        auto& f = form();
        if (f.Image1->Visible()) f.Image1->Click(x, y);
        else f.Image2->Click(x, y);
        if (f.ObjInfoPanel->Visible()) f.ObjInfoButton->Click();
    }

    void BrowseStarChart() {
        auto& f = form();
        f.ChartConst->Trigger();
        if (f.ChartGroupBox->Visible()) {
            f.RadioButtons[59]->Click();
            f.ConOKButton->Click();
        }
        Check("Charts > Stars, Orion");
        f.ChartConst->Trigger();
        if (f.ChartGroupBox->Visible()) {
            f.MNumEdit->TypeText("42");
            f.ConOKButton->Click();
        }
        Check("Charts > Stars, M42");
        for (int key : {ui::VK_LEFT, ui::VK_UP, ui::VK_RIGHT, ui::VK_DOWN, ui::VK_ADD, ui::VK_SUBTRACT, ui::VK_HOME})
            f.Window().PressKey(key);
        Check("navigation keys");
        const int mx = f.Geometry.MidX, my = f.Geometry.MidY;
        for (auto [x, y] : {std::pair{mx, my}, {mx + 23, my - 17}, {5, 5}, {mx - 40, my + 31}}) ClickChartAt(x, y);
        Check("chart clicks");
        f.Image1->Click(mx, my);
        f.Image1->DblClick(mx, my);
        if (f.ObjInfoPanel->Visible()) f.ObjInfoButton->Click();
        if (f.NavGroupBox->Visible()) f.NavCanButton->Click();
        Check("double-click");
        f.ChartLunar->Trigger();
        ClickChartAt(mx, my);
        Check("Charts > Lunar");
    }

    // One question answered as a user would, whatever the quiz shows, then End.
    void RunQuiz(ui::MenuItem* item, const char* name) {
        SCOPED_TRACE(name);
        auto& f = form();
        item->Trigger();
        if (f.StarMagGroup->Visible()) f.MagOKButton->Click();
        if (f.MQuizGroup->Visible()) {
            f.MBothRadio->Click();
            f.MWhichDoneButton->Click();
        }
        if (f.Mode.QuizActive) {
            ClickChartAt(f.Geometry.MidX, f.Geometry.MidY);
            if (f.GreekLabel->Visible() && !f.QRightWrongGroup->Visible()) f.GreekLabel->Click();
            if (f.MQNumGroup->Visible()) {
                f.MQNumEdit->TypeText("1");
                f.MQNumOKButton->Click();
            }
            for (ui::ListBox* list : {f.ConHlp.get(), f.StarHlp.get(), f.MTypeHlp.get(), f.GreekHlp.get(),
                                      f.LunarHlp.get()})
                if (list->Visible() && list->Count() > 0) list->ClickItem(0);
            if (f.QRightWrongGroup->Visible()) f.EndQButton->Click();
            else if (f.Mode.QuizActive) f.Window().PressKey(ui::VK_ESCAPE);
        }
        EXPECT_FALSE(f.Mode.QuizActive) << "the quiz cannot be ended";
        Check(name);
    }

    void OpenHelpLists() {
        auto& f = form();
        const std::pair<ui::MenuItem*, ui::ListBox*> lists[] = {{f.ConstList1, f.ConHlp.get()},
                                                                 {f.StarList1, f.StarHlp.get()},
                                                                 {f.MObjectTypes1, f.MTypeHlp.get()},
                                                                 {f.LunarFeatures1, f.LunarHlp.get()},
                                                                 {f.GreekAlphabet1, f.GreekHlp.get()}};
        for (auto [item, list] : lists) {
            item->Trigger();
            if (list->Visible() && list->Count() > 0) list->ClickItem(list->Count() - 1);
            Check("help list");
        }
    }

    void EditSettings() {
        auto& f = form();
        f.Charts2->Trigger();
        if (f.ConfigGroupBox->Visible()) f.ConfigOkButton->Click();
        if (f.ConfigGroupBox->Visible()) {
            // Values read from a damaged file are refused; the user types good ones.
            f.CfgFieldSizeEdit->SetText("60");
            f.CfgSLimitEdit->SetText("-30");
            for (ui::MaskEdit* e : {f.CfgGridEdit.get(), f.CfgConLabelsEdit.get(), f.CfgStarLabelsEdit.get(),
                                    f.CfgGreekLabelsEdit.get(), f.CfgMObjectsEdit.get(), f.CfgMLabelsEdit.get()})
                e->SetText("Y");
            f.CfgBoundsEdit->SetText("A");
            f.CfgLinesEdit->SetText("A");
            f.ConfigOkButton->Click();
        }
        EXPECT_FALSE(f.ConfigGroupBox->Visible()) << "the options panel refuses its own values";
        Check("options panel OK");
        f.Colors->Trigger();
        if (f.ColorGroupBox->Visible()) f.BitBtn1->Click();
        Check("colour editor OK");
    }

    void Resets() {
        auto& f = form();
        const bool damagedDefaults =
            GetParam().file == std::string(kConfigDefaultsFile) || GetParam().file == std::string(kColorDefaultsFile);
        const auto configBefore = Contents(kConfigFile);
        const auto colorsBefore = Contents(kColorFile);
        f.ResetConfig->Trigger();  // the scripted service answers Yes
        Check("reset configuration");
        f.ResetColorsFonts1->Trigger();
        Check("reset colours");
        if (damagedDefaults) {
            EXPECT_EQ(Contents(kConfigFile), configBefore) << "damaged defaults replaced config.dat";
            EXPECT_EQ(Contents(kColorFile), colorsBefore) << "damaged defaults replaced color.dat";
        }
    }

    std::vector<uint8_t> shippedConfig, shippedColors, startConfig, startColors;
};

TEST_P(DamagedFile, EveryCommandSurvivesAndSettingsKeepTheirShape) {
    auto& f = MakeForm();
    Check("start-up");
    BrowseStarChart();
    RunQuiz(f.ConQuiz1, "constellation quiz");
    RunQuiz(f.StarQuiz1, "star quiz");
    RunQuiz(f.MesQuiz1, "Messier quiz");
    RunQuiz(f.GreekQuiz1, "Greek quiz");
    RunQuiz(f.LunarQuiz1, "lunar quiz");
    OpenHelpLists();
    EditSettings();
    Resets();
    EXPECT_TRUE(MenusEnabled());
}

INSTANTIATE_TEST_SUITE_P(AllFiles, DamagedFile, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace ardow
