#pragma once
// The main window of Ardo Night Tutor: its controls and the program's state.
// Each subsystem folder defines the handlers of its own commands and creates
// the controls of its own panels; this header declares them all once.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/mode_flags.h"
#include "chart/plotted.h"
#include "chart/view.h"
#include "quiz/progress_panel.h"
#include "quiz/quiz_state.h"
#include "formats/settings_records.h"
#include "ui/controls.h"

namespace ardow {

class TAboutBox;

// The design box of the Greek quiz's letter, by which the letter is centred.
constexpr int kGreekLabelWidth = 146;
constexpr int kGreekLabelHeight = 245;

class TArdoMainForm : public ProgressPanelHost {
public:
    // Builds the window and its controls, shows it maximised and runs FormCreate.
    TArdoMainForm();
    ~TArdoMainForm();
    TArdoMainForm(const TArdoMainForm&) = delete;
    TArdoMainForm& operator=(const TArdoMainForm&) = delete;

    ui::MainWindow& Window() { return window_; }
    TAboutBox& AboutBox() { return *aboutBox_; }

    // ---- application shell (app/) ----
    void FormCreate();
    void FormResize();
    void FormKeyDown(int key);
    void Exit1Click();
    void DisableMenus();
    void EnableMenus();
    void About1Click();
    // Draws the current view into Image1 (hidden while drawing, under the hourglass).
    void DrawChart();
    // Hides Image1 for a picture in Image2; the chart bitmap gives up its pixels.
    void HideChart();
    // Hides a panel and repaints at once what it covered.
    void HideAndRepaint(ui::Control& panel);

    // ---- settings (settings/) ----
    void LoadOptions(int n);
    bool SaveOptions(int n);  // false when a number box is refused: nothing written
    void ResetConfigClick();
    void ResetColorsClick();
    void ConQuiz2Click();
    void StarQuiz2Click();
    void MesQuiz2Click();
    void Charts2Click();
    void ColorsClick();

    // ---- chart interaction (interact/) ----
    void ChartConstClick();
    void ChartLunarClick();
    void NavigateChart(int key);
    void Image1DblClick(int x, int y);
    // The hit test of a chart click at (x, y) in client coordinates (object identification).
    void IdentifyObject(int x, int y);
    // Reads lunarlst.dat into Quiz.LunarPositions; false (after the platform's
    // message for a malformed field) when the positions cannot be used. A missing
    // file, or one that ends before 33 lines, gives false without a message.
    bool LoadLunarPositions();
    // A panel other than the pad and the information panel waits for input (the
    // centring panel, the options panel, the colour editor, a list): the chart
    // under it then takes no identification click and opens no pad.
    bool OtherPanelOpen() const;

    // ---- reference lists and quizzes (quiz/) ----
    void ConstList1Click();
    void StarList1Click();
    void MObjectTypes1Click();
    void LunarFeatures1Click();
    void GreekAlphabet1Click();
    void ConQuiz1Click();
    void StarQuiz1Click();
    void MesQuiz1Click();
    void LunarQuiz1Click();
    void GreekQuiz1Click();
    void Image1Click(int x, int y);
    void Image2Click();
    void ConHlpClick();
    void StarHlpClick();
    void MTypeHlpClick();
    void GreekHlpClick();
    void LunarHlpClick();
    // Names for the lists' type-ahead, and Escape closing a Help list.
    void ConnectReferenceLists();

    // ---- progress (quiz/) ----
    void Progress1Click();
    void StartPractice(QuizKind quiz, const ProgressBook& book) override;
    void ProgressPanelClosed() override;
    // Adds the run's answers to the progress file; never stops the program.
    void RecordRunProgress();
    std::unique_ptr<TProgressPanel> ProgressPanel;

    // ---- state, one instance each ----
    WindowGeometry Geometry;
    std::array<int16_t, 5> SavedListHeights{};  // ConHlp, StarHlp, MTypeHlp, GreekHlp, LunarHlp
    ModeFlags Mode;
    ViewState View;
    PlottedTable Plotted;
    QuizState Quiz;
    OptionRecord ActiveOptions{};
    int16_t OptionSetNo = 0;
    ColorRecord ColorSettings{};
    int16_t MessierNumber = 0;

    // ---- menus ----
    ui::Menu* File1 = nullptr;
    ui::Menu* Configure1 = nullptr;
    ui::Menu* Quizes1 = nullptr;
    ui::Menu* Charts1 = nullptr;
    ui::Menu* Help1 = nullptr;
    ui::MenuItem* ConQuiz2 = nullptr;
    ui::MenuItem* StarQuiz2 = nullptr;
    ui::MenuItem* MesQuiz2 = nullptr;
    ui::MenuItem* Charts2 = nullptr;
    ui::MenuItem* ResetConfig = nullptr;
    ui::MenuItem* Colors = nullptr;
    ui::MenuItem* ResetColorsFonts1 = nullptr;
    ui::MenuItem* Exit1 = nullptr;
    ui::MenuItem* ConQuiz1 = nullptr;
    ui::MenuItem* StarQuiz1 = nullptr;
    ui::MenuItem* MesQuiz1 = nullptr;
    ui::MenuItem* LunarQuiz1 = nullptr;
    ui::MenuItem* GreekQuiz1 = nullptr;
    ui::MenuItem* Progress1 = nullptr;
    ui::MenuItem* ChartConst = nullptr;
    ui::MenuItem* ChartLunar = nullptr;
    ui::MenuItem* ConstList1 = nullptr;
    ui::MenuItem* StarList1 = nullptr;
    ui::MenuItem* MObjectTypes1 = nullptr;
    ui::MenuItem* LunarFeatures1 = nullptr;
    ui::MenuItem* GreekAlphabet1 = nullptr;
    ui::MenuItem* About1 = nullptr;

    // ---- direct children of the window, in creation order ----
    std::unique_ptr<ui::Image> Image1;
    std::unique_ptr<ui::Image> Image2;
    std::unique_ptr<ui::Label> GreekLabel;
    std::unique_ptr<ui::ListBox> ConHlp;
    std::unique_ptr<ui::ListBox> StarHlp;
    std::unique_ptr<ui::ListBox> GreekHlp;
    std::unique_ptr<ui::GroupBox> ChartGroupBox;
    std::unique_ptr<ui::GroupBox> ColorGroupBox;
    std::unique_ptr<ui::GroupBox> QRightWrongGroup;
    std::unique_ptr<ui::GroupBox> StarMagGroup;
    std::unique_ptr<ui::GroupBox> ConfigGroupBox;
    std::unique_ptr<ui::GroupBox> MQuizGroup;
    std::unique_ptr<ui::ListBox> MTypeHlp;
    std::unique_ptr<ui::GroupBox> MQNumGroup;
    std::unique_ptr<ui::Panel> ObjInfoPanel;
    std::unique_ptr<ui::ListBox> LunarHlp;
    std::unique_ptr<ui::GroupBox> NavGroupBox;

    // ---- options panel (settings/options_panel.cpp) ----
    std::unique_ptr<ui::Label> ConfigTitle;
    std::unique_ptr<ui::MaskEdit> CfgFieldSizeEdit;
    std::unique_ptr<ui::MaskEdit> CfgSLimitEdit;
    std::unique_ptr<ui::MaskEdit> CfgGridEdit;
    std::unique_ptr<ui::MaskEdit> CfgBoundsEdit;
    std::unique_ptr<ui::MaskEdit> CfgLinesEdit;
    std::unique_ptr<ui::MaskEdit> CfgConLabelsEdit;
    std::unique_ptr<ui::MaskEdit> CfgStarLabelsEdit;
    std::unique_ptr<ui::MaskEdit> CfgGreekLabelsEdit;
    std::unique_ptr<ui::MaskEdit> CfgMObjectsEdit;
    std::unique_ptr<ui::MaskEdit> CfgMLabelsEdit;
    std::unique_ptr<ui::Button> ConfigOkButton;
    std::vector<std::unique_ptr<ui::Label>> configLabels_;
    void CreateConfigPanel();
    void ConnectConfigPanel();  // exit handlers and OK
    void CfgFieldSizeEditExit();
    void CfgSLimitEditExit();
    void CfgGridEditExit();
    void CfgBoundsEditExit();
    void CfgLinesEditExit();
    void CfgConLabelsEditExit();
    void CfgStarLabelsEditExit();
    void CfgGreekLabelsEditExit();
    void CfgMObjectsEditExit();
    void CfgMLabelsEditExit();
    void ConfigOkButtonClick();
    // Opens the panel on set n (the four Options > ... Config. items).
    void OpenConfigPanel(int n);
    // Runs one box's exit check, which returns whether it showed a message,
    // unless a check is running already: putting the focus back into a refused
    // box makes the box it was moving to lose it, and that box was never left.
    void RunConfigExitCheck(ui::MaskEdit& box, const std::function<bool()>& check);
    // Every box checked before OK saves; false (message shown, focus in the
    // refused box) when one is refused.
    bool ConfigBoxesAccepted();
    struct ConfigReport {
        const ui::MaskEdit* box = nullptr;
        std::string text;
    };
    bool configCheckRunning_ = false;
    ConfigReport configExitReport_;  // what the last exit check reported, not to be reported twice

    // ---- colour and font editor (settings/color_editor.cpp) ----
    std::unique_ptr<ui::Button> Button1;
    std::unique_ptr<ui::Button> Button2;
    std::unique_ptr<ui::Button> Button3;
    std::unique_ptr<ui::Button> Button4;
    std::unique_ptr<ui::Button> Button5;
    std::unique_ptr<ui::Button> Button6;
    std::unique_ptr<ui::Button> Button7;
    std::unique_ptr<ui::Button> Button8;
    std::unique_ptr<ui::Button> Button9;
    std::unique_ptr<ui::Button> Button10;
    std::unique_ptr<ui::Button> Button11;
    std::unique_ptr<ui::Button> Button12;
    std::unique_ptr<ui::Button> Button13;
    std::unique_ptr<ui::Button> Button14;
    std::unique_ptr<ui::Button> Button15;
    std::unique_ptr<ui::Button> BitBtn1;
    void CreateColorPanel();
    void PickColor(UInt32LE& color);
    void PickFont(FontSpec& font);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void Button15Click();
    void BitBtn1Click();

    // ---- centring panel and navigation pad (interact/) ----
    void CreateChartPanel();
    void CreateNavPanel();
    // RadioButton1 ... RadioButton88: RadioButtons[k] is constellation code k.
    std::array<std::unique_ptr<ui::RadioButton>, 88> RadioButtons;
    std::unique_ptr<ui::Label> MNumPrompt;
    std::unique_ptr<ui::MaskEdit> MNumEdit;
    std::unique_ptr<ui::Button> ConOKButton;
    std::unique_ptr<ui::Button> CanButton;
    void MNumEditExit();
    void ConOKButtonClick();
    void CanButtonClick();
    std::unique_ptr<ui::Button> NavRestoreButton;
    std::unique_ptr<ui::Button> NavLeftButton;
    std::unique_ptr<ui::Button> NavUpButton;
    std::unique_ptr<ui::Button> RightButton;
    std::unique_ptr<ui::Button> Button16;  // "Down"
    std::unique_ptr<ui::Button> NavInButton;
    std::unique_ptr<ui::Button> NavOutButton;
    std::unique_ptr<ui::Button> NavCanButton;
    void NavRestoreButtonClick();
    void NavLeftButtonClick();
    void NavUpButtonClick();
    void NavRightButtonClick();
    void NavDownButtonClick();
    void NavInButtonClick();
    void NavOutButtonClick();
    void NavCanButtonClick();
    bool mNumRefusalShown_ = false;  // the exit check has just told the user the number is refused

    // ---- object information panel (interact/) ----
    void CreateInfoPanel();
    std::unique_ptr<ui::Bevel> Bevel8;
    std::array<std::unique_ptr<ui::Label>, 7> InfoLines;  // InfoLine1 ... InfoLine7
    std::unique_ptr<ui::Button> ObjInfoButton;
    // Fills the panel from PlottedObjects entry `entry` (from 0) and shows it at
    // `left`; false, showing nothing, when the object's record cannot be read.
    bool ShowObjectInfo(int entry, int left);
    void ObjInfoButtonClick();

    // ---- quiz panels (quiz/) ----
    void CreateQuizPanels();
    // The answer panel QRightWrongGroup.
    std::unique_ptr<ui::Label> RightWrongLabel;
    std::unique_ptr<ui::Label> AnswerIsLabel;
    std::unique_ptr<ui::Button> NextQButton;
    std::unique_ptr<ui::Button> EndQButton;
    // The star quiz's start panel StarMagGroup.
    std::unique_ptr<ui::Label> Label2;
    std::unique_ptr<ui::Label> Label3;
    std::unique_ptr<ui::Label> Label1;
    std::unique_ptr<ui::MaskEdit> MagLimitEdit;
    std::unique_ptr<ui::Label> MagLimitLabel;
    std::unique_ptr<ui::Button> MagOKButton;
    // The Messier quiz's start panel MQuizGroup and number entry MQNumGroup.
    std::unique_ptr<ui::Label> Label16;
    std::unique_ptr<ui::RadioButton> MNumRadio;
    std::unique_ptr<ui::RadioButton> MObjTypeRadio;
    std::unique_ptr<ui::RadioButton> MBothRadio;
    std::unique_ptr<ui::Button> MWhichDoneButton;
    std::unique_ptr<ui::Label> Label17;
    std::unique_ptr<ui::MaskEdit> MQNumEdit;
    std::unique_ptr<ui::Button> MQNumOKButton;

    void NextQButtonClick();
    void EndQButtonClick();
    void FinishQuiz();
    // The common start of every quiz run: counters zeroed, the quiz's option set
    // loaded (0: none), the flags set, the star chart no longer browsable, the
    // menus locked — in that order.
    void BeginQuizRun(bool ModeFlags::*quizFlag, int optionSet);
    void PickConst();
    void PickStar();
    void PickMessier();
    void PickLunar();
    void PickGreek();
    void MagLimitEditExit();
    void MagOKButtonClick();
    void MWhichDoneButtonClick();
    void OpenMessierInput();  // the chart click of the Messier quiz
    void MQNumEditExit();
    void MQNumOKButtonClick();
    // The common end of every answer handler: captions, count, verdict, answer,
    // panel; the item asked and its right answer are noted for the progress file.
    void ShowVerdict(const std::string& quizCaption, const std::string& nextCaption, bool right,
                     const std::string& answer, ItemKey asked, const std::string& rightAnswer);
    // Picks from the quiz's row; when no pick can succeed, ends the run with
    // `whyNot` (the run's tables released, the menus enabled) and gives nullopt.
    // A practice run picks only items still to practise and ends once none is left.
    std::optional<int16_t> PickOrStop(PickRow row, int first, std::vector<bool> askable,
                                      const std::string& caption, const std::string& whyNot);
    // Ends a run that cannot go on, without a score.
    void StopQuizRun(const std::string& caption, const std::string& whyNot);
    // The next run started is a practice run (StartPractice).
    bool practiceRequested_ = false;

private:
    void CreateMenus();
    void FillReferenceLists();

    ui::MainWindow window_;
    std::unique_ptr<TAboutBox> aboutBox_;
};

}  // namespace ardow
