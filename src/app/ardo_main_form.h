#pragma once
// The main window of Ardo Night Tutor: its controls and the program's state.
// Each subsystem folder defines the handlers of its own commands and creates
// the controls of its own panels; this header declares them all once.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "settings/mode_flags.h"
#include "chart/plotted.h"
#include "chart/view.h"
#include "interact/find_panel.h"
#include "interact/info_panel.h"
#include "interact/lunar_chart.h"
#include "interact/navigation.h"
#include "interact/tonight_chart.h"
#include "quiz/progress_panel.h"
#include "quiz/quiz_framework.h"
#include "quiz/quiz_state.h"
#include "quiz/reference_lists.h"
#include "settings/color_editor.h"
#include "settings/keyed_settings.h"
#include "settings/location_panel.h"
#include "settings/options_panel.h"
#include "formats/settings_records.h"
#include "ui/controls.h"

namespace ardow {

class TAboutBox;

// What File > Export Chart... writes, by the file's ending (any case).
enum class ChartFileKind { Png, Svg, Pdf };
std::optional<ChartFileKind> ChartFileKindOf(const std::string& path);

// Final: its hosts' destructors are not virtual, so it is deleted only as itself.
class TArdoMainForm final : public ProgressPanelHost, public ChartHost {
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
    void DisableMenus() override;
    void EnableMenus() override;
    void About1Click();
    // Draws the current view into Image1 (hidden while drawing, under the hourglass).
    void DrawChart() override;
    void DrawChartWith(const ChartDrawing& draw) override;
    void HideChart() override;
    // Hides a panel and repaints at once what it covered.
    void HideAndRepaint(ui::Control& panel) override;
    // The chart on the screen as a PNG of its pixels, or as an SVG or PDF page.
    void ExportChartClick();
    // The chart on the screen on the printer chosen in the print dialog.
    void PrintChartClick();

    // ---- settings (settings/) ----
    void LoadOptions(int n) override;
    void ResetConfigClick();
    void ResetColorsClick();
    std::unique_ptr<TColorEditor> ColorEditor;
    std::unique_ptr<TOptionsPanel> OptionsPanel;
    std::unique_ptr<TLocationPanel> LocationPanel;

    // ---- chart interaction (interact/) ----
    std::unique_ptr<TLunarChart> LunarChart;
    // A panel that waits for typed input and locks the menus is open (the
    // centring panel, the options panel, the colour editor, a list, the
    // Progress panel): the chart under it takes no identification click and
    // opens no pad.
    bool OtherPanelOpen() const override;
    bool NavigationPadOpen() const override { return Navigation->PadOpen(); }
    std::unique_ptr<TChartNavigation> Navigation;
    std::unique_ptr<TInfoPanel> InfoPanel;
    std::unique_ptr<TTonightChart> TonightChart;
    std::unique_ptr<TFindPanel> FindPanel;
    // Charts > Night Vision: everything in dim red on black, kept for the next run.
    void NightVisionClick();

    // ---- reference lists, quizzes and progress (quiz/) ----
    std::unique_ptr<TQuizFramework> Quizzes;
    void StartQuiz(QuizKind kind) { Quizzes->StartQuiz(kind); }
    TQuiz& QuizOf(QuizKind kind) { return Quizzes->QuizOf(kind); }
    // The Help menu's commands.
    void OpenHelpList(ui::ListBox& list);
    void Image1Click(int x, int y);
    void Image2Click();
    void Progress1Click();
    // Quiz > Review Due: a review of the items due today across the quizzes,
    // or, with none due, when the next falls due.
    void ReviewDueClick();
    // The menu item's count of the items due today, from the progress file.
    void UpdateReviewDue();
    // Quiz > Run Length: the length of the runs started from now on, kept in settings.ini.
    void RunLengthClick(RunLength length);
    void StartPractice(QuizKind quiz, const ProgressBook& book) override { Quizzes->StartPractice(quiz, book); }
    void ProgressPanelClosed() override {
        EnableMenus();
        UpdateReviewDue();  // a quiz's progress may have been forgotten
    }
    std::unique_ptr<TProgressPanel> ProgressPanel;

    // ---- state, one instance each ----
    WindowGeometry Geometry;
    std::array<int16_t, kReferenceListCount> SavedListHeights{};  // in the order of kReferenceLists
    ModeFlags Mode;
    ViewState View;
    PlottedTable Plotted;
    QuizState Quiz;
    OptionRecord ActiveOptions{};
    int16_t OptionSetNo = 0;
    ColorRecord ColorSettings{};
    KeyedSettings Keyed;  // settings.ini: what the two records have no room for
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
    ui::MenuItem* Location1 = nullptr;
    ui::MenuItem* ExportChart1 = nullptr;
    ui::MenuItem* PrintChart1 = nullptr;
    ui::MenuItem* Exit1 = nullptr;
    // The Quiz menu's items, one per row of kQuizKinds; the first five also by their own names.
    std::array<ui::MenuItem*, kQuizKindCount> QuizItems{};
    ui::MenuItem* ConQuiz1 = nullptr;
    ui::MenuItem* StarQuiz1 = nullptr;
    ui::MenuItem* MesQuiz1 = nullptr;
    ui::MenuItem* LunarQuiz1 = nullptr;
    ui::MenuItem* GreekQuiz1 = nullptr;
    ui::MenuItem* ReviewDue1 = nullptr;
    ui::MenuItem* Progress1 = nullptr;
    ui::Menu* RunLength1 = nullptr;
    // Quiz > Run Length's items, in the order of kRunLengths; the one checked is the runs' length.
    std::array<ui::MenuItem*, 3> RunLengthItems{};
    ui::MenuItem* ChartConst = nullptr;
    ui::MenuItem* ChartLunar = nullptr;
    ui::MenuItem* ChartTonight = nullptr;
    ui::MenuItem* WhatsUp1 = nullptr;
    ui::MenuItem* ChartFind = nullptr;
    ui::MenuItem* NightVision1 = nullptr;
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
    ReferenceLists Lists;

private:
    void CreateMenus();
    // The Quiz menu's items beyond the quizzes themselves.
    void CreateQuizCommands();
    void StartRunLength();  // as settings.ini has it
    void CreateExploring();  // Find, the mouse on the chart, night vision
    void StartNightVision();
    // The image showing a chart (the star chart, a quiz's chart, the labelled
    // Moon), or none; and what is written under it on paper.
    ui::Image* ShownChart() const;
    std::string ShownChartCaption(const ui::Image& shown) const;
    void FillReferenceLists();
    // Names for the lists' type-ahead, their clicks, and Escape closing a Help list.
    void ConnectReferenceLists();
    void ReferenceListClick(ui::ListBox& list);

    // Every panel of the window and its roles, in one table.
    struct PanelRoles {
        ui::Control* panel;
        bool typedInput;  // waits for typed input; otherwise its keys go to the window
        bool quizInput;   // takes a quiz's input: while it is open the pictures take no click
        bool locksMenus;  // locks the menus while it is open (a quiz run holds the lock for its own panels)
    };
    void ListPanels();
    bool AnyOpen(bool PanelRoles::*role) const;
    std::vector<PanelRoles> panels_;

    ui::MainWindow window_;
    std::unique_ptr<TAboutBox> aboutBox_;
};

}  // namespace ardow
