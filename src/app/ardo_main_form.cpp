#include "app/ardo_main_form.h"

#include "app/about_box.h"
#include "app/file_locations.h"
#include "quiz/greek_quiz.h"
#include "settings/settings_files.h"
#include "ui/dialogs.h"
#include "ui/files.h"
#include "ui/panel_parts.h"
#include "ui/platform.h"

namespace ardow {

namespace {

// The old window font was the fixed-pitch "Fixedsys"; its stand-in here is the
// fixed-pitch DejaVu face that Debian ships.
const ui::Font kWindowFont{ui::Rgb(0, 0, 0), "DejaVu Sans Mono", 9, 0};

// List fonts are given in pixels; points are three quarters of them at 96 dpi.
ui::Font ListFont(int pixelHeight) { return {ui::Rgb(0, 0, 0), "Courier New", pixelHeight * 3 / 4, 0}; }

std::unique_ptr<ui::ListBox> MakeList(ui::Container& parent, int left, int top, int width, int height,
                                      const ui::Font& font, int itemHeight) {
    auto list = std::make_unique<ui::ListBox>(parent);
    list->SetFont(font);
    list->SetItemHeight(itemHeight);
    list->SetIntegralHeight(true);
    list->SetButtonFaceColor();
    list->SetBounds(left, top, width, height);
    list->Hide();
    return list;
}

}  // namespace

TArdoMainForm::TArdoMainForm() {
    window_.SetCaption("Ardo Night Tutor");
    window_.SetColor(ui::Rgb(0, 0, 0));
    window_.SetFont(kWindowFont);
    CreateMenus();
    // The window manager maximises the window while the controls are built.
    window_.ShowMaximized();

    Image1 = std::make_unique<ui::Image>(window_);
    Image2 = std::make_unique<ui::Image>(window_);
    Image2->Hide();
    GreekLabel = std::make_unique<ui::Label>(window_, "A");
    GreekLabel->SetBounds(256, 8, kGreekLabelWidth, kGreekLabelHeight);
    GreekLabel->SetTransparent(true);
    // Sized to its letter, so a letter wider than the design box is drawn whole.
    GreekLabel->SetAutoSize(true);
    GreekLabel->SetFont({ui::Rgb(255, 255, 255), "Symbol", 150, ui::Bold});
    GreekLabel->Hide();
    Lists.ConHlp = MakeList(window_, 8, 5, 209, 352, ListFont(11), 14);
    Lists.StarHlp = MakeList(window_, 8, 5, 233, 324, ListFont(11), 14);
    Lists.GreekHlp = MakeList(window_, 8, 5, 95, 308, ListFont(15), 17);
    ColorEditor = std::make_unique<TColorEditor>(window_, *this, ColorSettings);
    const QuizScene quizScene{window_,  *Image1,       *Image2,       *GreekLabel, Lists, Mode, View, Geometry,
                              Quiz,     ActiveOptions, ColorSettings, MessierNumber, Keyed};
    Quizzes = std::make_unique<TQuizFramework>(*this, Mode, quizScene);
    OptionsPanel = std::make_unique<TOptionsPanel>(window_, *this, ActiveOptions, OptionSetNo);
    Lists.MTypeHlp = MakeList(window_, 8, 24, 169, 32, kWindowFont, 15);
    const ChartScene scene{window_, *Image1, Mode, View, Geometry, ColorSettings, Plotted, *Lists.ConHlp, MessierNumber};
    InfoPanel = std::make_unique<TInfoPanel>(*this, scene);
    TonightChart = std::make_unique<TTonightChart>(*this, scene, *InfoPanel, Keyed);
    LocationPanel = std::make_unique<TLocationPanel>(window_, *this, Keyed);
    LocationPanel->OnChanged = [this] { TonightChart->SettingChanged(); };
    Lists.LunarHlp = MakeList(window_, 8, 6, 185, 272, kWindowFont, 15);
    Navigation = std::make_unique<TChartNavigation>(*this, scene);
    LunarChart = std::make_unique<TLunarChart>(*this, window_, *Image2, Mode, ColorSettings, *Lists.LunarHlp);
    CreateExploring();

    // The Greek letter stands on the picture, and users click the letter
    // itself: that is a click on the picture.
    GreekLabel->OnClick = [this] { Image2Click(); };
    ProgressPanel = std::make_unique<TProgressPanel>(window_, *this, ColorSettings);
    ListPanels();

    Image1->OnClick = [this](int x, int y) { Image1Click(x, y); };
    Image1->OnDblClick = [this](int x, int y) { Navigation->Image1DblClick(x, y); };
    Image2->OnClick = [this](int, int) { Image2Click(); };
    ConnectReferenceLists();
    window_.OnKeyDown = [this](int key) { FormKeyDown(key); };

    // The creation step measures the maximised window, so charts fill the screen;
    // resizes count only once it has saved the list heights. Keys and clicks
    // given while the window is being shown wait for the event loop, when
    // everything the menus reach (the About box too) exists.
    window_.WaitForMaximized();
    FormCreate();
    window_.OnResize = [this] { FormResize(); };
    aboutBox_ = std::make_unique<TAboutBox>();
}

TArdoMainForm::~TArdoMainForm() = default;

void TArdoMainForm::CreateMenus() {
    File1 = &window_.AddMenu("&File");
    Configure1 = &File1->AddSubmenu("&Options");
    ConQuiz2 = &Configure1->AddItem("&Con. Quiz Config.", [this] { OptionsPanel->Open(1); });
    StarQuiz2 = &Configure1->AddItem("&Star Quiz Config.", [this] { OptionsPanel->Open(2); });
    MesQuiz2 = &Configure1->AddItem("&Mes. Quiz Config.", [this] { OptionsPanel->Open(3); });
    Charts2 = &Configure1->AddItem("C&harts Config.", [this] { OptionsPanel->Open(4); });
    ResetConfig = &Configure1->AddItem("&Reset Quizzes/Charts", [this] { ResetConfigClick(); });
    Colors = &Configure1->AddItem("C&olors / Fonts Config.", [this] { ColorEditor->Open(); });
    ResetColorsFonts1 = &Configure1->AddItem("Reset Colors/&Fonts", [this] { ResetColorsClick(); });
    Location1 = &Configure1->AddItem("&Location...", [this] { LocationPanel->Open(); });
    ExportChart1 = &File1->AddItem("&Export Chart...", [this] { ExportChartClick(); });
    PrintChart1 = &File1->AddItem("&Print Chart...", [this] { PrintChartClick(); });
    PrintChart1->SetShortcut("Ctrl+P");
    File1->AddSeparator();
    Exit1 = &File1->AddItem("E&xit", [this] { Exit1Click(); });

    Quizes1 = &window_.AddMenu("&Quiz");
    for (const QuizKindInfo& quiz : kQuizKinds)
        QuizItems[std::size_t(quiz.kind)] = &Quizes1->AddItem(quiz.menuItem, [this, kind = quiz.kind] { StartQuiz(kind); });
    ConQuiz1 = QuizItems[std::size_t(QuizKind::Con)];
    StarQuiz1 = QuizItems[std::size_t(QuizKind::Star)];
    MesQuiz1 = QuizItems[std::size_t(QuizKind::Mes)];
    LunarQuiz1 = QuizItems[std::size_t(QuizKind::Lunar)];
    GreekQuiz1 = QuizItems[std::size_t(QuizKind::Greek)];
    Quizes1->AddSeparator();
    CreateQuizCommands();

    Charts1 = &window_.AddMenu("&Charts");
    ChartConst = &Charts1->AddItem("&Stars", [this] { Navigation->ChartConstClick(); });
    ChartLunar = &Charts1->AddItem("&Lunar", [this] { LunarChart->ChartLunarClick(); });
    ChartTonight = &Charts1->AddItem("&Tonight's Sky", [this] { TonightChart->ChartTonightClick(); });
    WhatsUp1 = &Charts1->AddItem("What's &Up...", [this] { TonightChart->WhatsUpClick(); });
    Charts1->AddSeparator();
    ChartFind = &Charts1->AddItem("&Find...", [this] { FindPanel->FindClick(); });
    ChartFind->SetShortcut("Ctrl+F");
    NightVision1 = &Charts1->AddItem("&Night Vision", [this] { NightVisionClick(); });
    NightVision1->SetShortcut("Ctrl+N");
    NightVision1->SetCheckable(true);

    Help1 = &window_.AddMenu("&Help");
    ConstList1 = &Help1->AddItem("&Const. List", [this] { OpenHelpList(*Lists.ConHlp); });
    StarList1 = &Help1->AddItem("&Star List", [this] { OpenHelpList(*Lists.StarHlp); });
    MObjectTypes1 = &Help1->AddItem("&M. Object Types", [this] { OpenHelpList(*Lists.MTypeHlp); });
    LunarFeatures1 = &Help1->AddItem("&Lunar Features", [this] { OpenHelpList(*Lists.LunarHlp); });
    GreekAlphabet1 = &Help1->AddItem("&Greek Alphabet", [this] { OpenHelpList(*Lists.GreekHlp); });
    About1 = &Help1->AddItem("&About", [this] { About1Click(); });
}

void TArdoMainForm::FormCreate() {
    // Saves killed half-way leave their temporary files; nothing else removes them.
    for (const std::string& settings : UserFiles()) ui::RemoveStaleTemporaries(settings);
    ReadColorRecord(ColorSettings);
    std::vector<std::string> settingsProblems;
    Keyed = KeyedSettings::Load(settingsProblems);

    Lists.MTypeHlp->SetHeight(107);

    // The chart bitmap keeps this size for the whole run and is shown centred.
    ui::Picture& chart = Image1->picture();
    chart.Create(Image1->Width(), Image1->Height());
    chart.canvas().SetBrushStyle(ui::BrushStyle::Solid);
    chart.canvas().SetBrushColor(ColorSettings.BackgroundColor.get());
    chart.canvas().FillRect(0, 0, chart.Width(), chart.Height());
    Image1->PictureChanged();
    Geometry = MeasuredGeometry(window_.ClientWidth(), window_.ClientHeight(), Image1->Width(), Image1->Height());

    for (std::size_t i = 0; i < kReferenceLists.size(); ++i)
        SavedListHeights[i] = int16_t((Lists.*kReferenceLists[i].list)->Height());

    // A missing title picture leaves Image2 empty; nothing below needs it.
    Image2->picture().LoadFromFile(kTitlePictureData.name);
    Image2->PictureChanged();
    Image2->Show();

    LoadOptions(4);
    Mode = ModeFlags{};
    ui::Randomize();
    FillReferenceLists();
    StartNightVision();
    StartRunLength();
    Quizzes->OnRunEnded = [this] { UpdateReviewDue(); };
    UpdateReviewDue();
    if (!settingsProblems.empty()) {
        std::string text;
        for (const std::string& problem : settingsProblems) text += (text.empty() ? "" : "\n") + problem;
        ui::Dialogs().MessageBox(text, "Settings", ui::Buttons::Ok, ui::Icon::Warning);
    }
}

void TArdoMainForm::FormResize() {
    const int clientH = window_.ClientHeight();
    for (std::size_t i = 0; i < kReferenceLists.size(); ++i) {
        ui::ListBox& list = *(Lists.*kReferenceLists[i].list);
        list.SetHeight(clientH < list.Height() ? clientH - kReferenceLists[i].resizeMargin : SavedListHeights[i]);
    }
}

void TArdoMainForm::FormKeyDown(int key) {
    if (Mode.QuizActive) {
        // Enter or Space opens the answer input, as a click on the question's picture does.
        if ((key == ui::VK_RETURN || key == ui::VK_SPACE) && !Quizzes->VerdictShown() &&
            !AnyOpen(&PanelRoles::quizInput))
            Quizzes->OpenAnswerOfQuestion();
        return;
    }
    Navigation->NavigateChart(key);
    TonightChart->KeyDown(key);
}

void TArdoMainForm::Image1Click(int x, int y) {
    // No question is on screen yet, or an answer input is already open.
    if (AnyOpen(&PanelRoles::quizInput)) return;
    if (Mode.StarChartShown) InfoPanel->IdentifyObject(x, y);
    if (Mode.TonightShown) TonightChart->IdentifyObject(x, y);
    if (!Quizzes->VerdictShown()) Quizzes->PictureClick(QuizShownIn::Chart);
}

void TArdoMainForm::Image2Click() {
    // An open answer list keeps the line the user has moved to.
    if (Quizzes->VerdictShown() || AnyOpen(&PanelRoles::quizInput)) return;
    Quizzes->PictureClick(QuizShownIn::Picture);
}

void TArdoMainForm::ListPanels() {
    panels_ = {
        {Navigation->ChartGroupBox.get(), true, false, true},
        {Navigation->NavGroupBox.get(), false, false, true},
        {InfoPanel->ObjInfoPanel.get(), false, false, true},
        {TonightChart->WhatsUpGroup.get(), true, false, true},
        {LocationPanel->LocationGroup.get(), true, false, true},
        {FindPanel->FindGroupBox.get(), true, false, true},
        {OptionsPanel->ConfigGroupBox.get(), true, false, true},
        {ColorEditor->ColorGroupBox.get(), true, false, true},
        {ProgressPanel->ProgressGroup.get(), true, false, true},
        {Quizzes->QRightWrongGroup.get(), true, false, false},
    };
    // A list is a Help list that locks the menus, and a quiz's answer list.
    for (const ReferenceListInfo& info : kReferenceLists) panels_.push_back({(Lists.*info.list).get(), true, true, true});
    for (const QuizKindInfo& kind : kQuizKinds)
        for (ui::Control* panel : Quizzes->QuizOf(kind.kind).InputPanels()) panels_.push_back({panel, true, true, false});
    // Only panels of buttons wait for no typed input: with one up, the keys still move the chart.
    for (const PanelRoles& p : panels_)
        if (!p.typedInput) static_cast<ui::Container*>(p.panel)->PassKeysToWindow();
}

bool TArdoMainForm::AnyOpen(bool PanelRoles::*role) const {
    for (const PanelRoles& p : panels_)
        if (p.*role && p.panel->Visible()) return true;
    return false;
}

bool TArdoMainForm::OtherPanelOpen() const {
    for (const PanelRoles& p : panels_)
        if (p.typedInput && p.locksMenus && p.panel->Visible()) return true;
    return false;
}

void TArdoMainForm::Exit1Click() { window_.Close(); }

void TArdoMainForm::DisableMenus() {
    for (ui::Menu* m : {File1, Quizes1, Charts1, Help1}) m->SetEnabled(false);
}

void TArdoMainForm::EnableMenus() {
    for (ui::Menu* m : {File1, Quizes1, Charts1, Help1}) m->SetEnabled(true);
}

void TArdoMainForm::HideAndRepaint(ui::Control& panel) {
    // Only the panel's place changes: the rest of the window is not painted again.
    const int left = panel.Left(), top = panel.Top(), width = panel.Width(), height = panel.Height();
    panel.Hide();
    window_.RepaintArea(left, top, width, height);
}

void TArdoMainForm::About1Click() { aboutBox_->ShowModal(); }

}  // namespace ardow
