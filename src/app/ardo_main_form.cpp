#include "app/ardo_main_form.h"

#include "app/about_box.h"
#include "chart/moon.h"
#include "settings/settings_files.h"
#include "ui/files.h"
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

std::unique_ptr<ui::GroupBox> MakeGroup(ui::Container& parent, const std::string& caption, int left, int top,
                                        int width, int height) {
    auto group = std::make_unique<ui::GroupBox>(parent, caption);
    group->SetButtonFaceColor();
    group->SetBounds(left, top, width, height);
    group->Hide();
    return group;
}

}  // namespace

TArdoMainForm::TArdoMainForm() {
    window_.SetCaption("Ardo Night Tutor");
    window_.SetColor(ui::Rgb(0, 0, 0));
    window_.SetFont(kWindowFont);
    CreateMenus();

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
    ConHlp = MakeList(window_, 8, 5, 209, 352, ListFont(11), 14);
    StarHlp = MakeList(window_, 8, 5, 233, 324, ListFont(11), 14);
    GreekHlp = MakeList(window_, 8, 5, 95, 308, ListFont(15), 17);
    ChartGroupBox = MakeGroup(window_, "Center Chart on Constellation or M object:", 20, 16, 397, 265);
    ColorGroupBox = MakeGroup(window_, "Color / Font Editor", 238, 104, 337, 201);
    QRightWrongGroup = MakeGroup(window_, "", 150, 8, 427, 105);
    StarMagGroup = MakeGroup(window_, "Bright Star Quiz", 30, 258, 393, 129);
    ConfigGroupBox = MakeGroup(window_, "Chart Options", 2, -23, 249, 368);
    MQuizGroup = MakeGroup(window_, "Messier Object Quiz", 16, 48, 321, 129);
    MTypeHlp = MakeList(window_, 8, 24, 169, 32, kWindowFont, 15);
    MQNumGroup = MakeGroup(window_, "Messier Number Entry", 32, 24, 185, 89);
    ObjInfoPanel = std::make_unique<ui::Panel>(window_);
    ObjInfoPanel->SetButtonFaceColor();
    ObjInfoPanel->SetBounds(328, 136, 249, 225);
    ObjInfoPanel->Hide();
    LunarHlp = MakeList(window_, 8, 6, 185, 272, kWindowFont, 15);
    NavGroupBox = MakeGroup(window_, "Chart Navigation", 408, 152, 169, 249);
    // The pad and the information panel wait for no typed input: with either
    // up the keys still move the chart.
    NavGroupBox->PassKeysToWindow();
    ObjInfoPanel->PassKeysToWindow();

    CreateConfigPanel();
    CreateColorPanel();
    CreateChartPanel();
    CreateNavPanel();
    CreateInfoPanel();
    CreateQuizPanels();
    ProgressPanel = std::make_unique<TProgressPanel>(window_, *this);

    Image1->OnClick = [this](int x, int y) { Image1Click(x, y); };
    Image1->OnDblClick = [this](int x, int y) { Image1DblClick(x, y); };
    Image2->OnClick = [this](int, int) { Image2Click(); };
    ConHlp->OnClick = [this](int) { ConHlpClick(); };
    StarHlp->OnClick = [this](int) { StarHlpClick(); };
    MTypeHlp->OnClick = [this](int) { MTypeHlpClick(); };
    GreekHlp->OnClick = [this](int) { GreekHlpClick(); };
    LunarHlp->OnClick = [this](int) { LunarHlpClick(); };
    ConnectReferenceLists();
    window_.OnKeyDown = [this](int key) { FormKeyDown(key); };

    // The creation step measures the maximised window, so charts fill the screen;
    // resizes count only once it has saved the list heights.
    window_.ShowMaximized();
    ui::ProcessEvents();
    FormCreate();
    window_.OnResize = [this] { FormResize(); };
    aboutBox_ = std::make_unique<TAboutBox>();
}

TArdoMainForm::~TArdoMainForm() = default;

void TArdoMainForm::CreateMenus() {
    File1 = &window_.AddMenu("&File");
    Configure1 = &File1->AddSubmenu("&Options");
    ConQuiz2 = &Configure1->AddItem("&Con. Quiz Config.", [this] { ConQuiz2Click(); });
    StarQuiz2 = &Configure1->AddItem("&Star Quiz Config.", [this] { StarQuiz2Click(); });
    MesQuiz2 = &Configure1->AddItem("&Mes. Quiz Config.", [this] { MesQuiz2Click(); });
    Charts2 = &Configure1->AddItem("C&harts Config.", [this] { Charts2Click(); });
    ResetConfig = &Configure1->AddItem("&Reset Quizzes/Charts", [this] { ResetConfigClick(); });
    Colors = &Configure1->AddItem("C&olors / Fonts Config.", [this] { ColorsClick(); });
    ResetColorsFonts1 = &Configure1->AddItem("Reset Colors/&Fonts", [this] { ResetColorsClick(); });
    Exit1 = &File1->AddItem("E&xit", [this] { Exit1Click(); });

    Quizes1 = &window_.AddMenu("&Quiz");
    ConQuiz1 = &Quizes1->AddItem("&Con. Quiz", [this] { ConQuiz1Click(); });
    StarQuiz1 = &Quizes1->AddItem("&Star Quiz", [this] { StarQuiz1Click(); });
    MesQuiz1 = &Quizes1->AddItem("&Mes. Quiz", [this] { MesQuiz1Click(); });
    LunarQuiz1 = &Quizes1->AddItem("&Lunar Quiz", [this] { LunarQuiz1Click(); });
    GreekQuiz1 = &Quizes1->AddItem("&Greek Quiz", [this] { GreekQuiz1Click(); });
    Quizes1->AddSeparator();
    Progress1 = &Quizes1->AddItem("&Progress...", [this] { Progress1Click(); });

    Charts1 = &window_.AddMenu("&Charts");
    ChartConst = &Charts1->AddItem("&Stars", [this] { ChartConstClick(); });
    ChartLunar = &Charts1->AddItem("&Lunar", [this] { ChartLunarClick(); });

    Help1 = &window_.AddMenu("&Help");
    ConstList1 = &Help1->AddItem("&Const. List", [this] { ConstList1Click(); });
    StarList1 = &Help1->AddItem("&Star List", [this] { StarList1Click(); });
    MObjectTypes1 = &Help1->AddItem("&M. Object Types", [this] { MObjectTypes1Click(); });
    LunarFeatures1 = &Help1->AddItem("&Lunar Features", [this] { LunarFeatures1Click(); });
    GreekAlphabet1 = &Help1->AddItem("&Greek Alphabet", [this] { GreekAlphabet1Click(); });
    About1 = &Help1->AddItem("&About", [this] { About1Click(); });
}

void TArdoMainForm::FormCreate() {
    // Saves killed half-way leave their temporary files; nothing else removes them.
    for (const std::string& settings : {std::string(kConfigFile), std::string(kColorFile), ProgressFile()})
        ui::RemoveStaleTemporaries(settings);
    ReadColorRecord(ColorSettings);

    Geometry.ClientW = int16_t(window_.ClientWidth());
    Geometry.ClientH = int16_t(window_.ClientHeight());
    Geometry.MidX = int16_t(Geometry.ClientW / 2);
    Geometry.MidY = int16_t(Geometry.ClientH / 2);

    MTypeHlp->SetHeight(107);

    // The chart bitmap keeps this size for the whole run and is shown centred.
    ui::Picture& chart = Image1->picture();
    chart.Create(Image1->Width(), Image1->Height());
    chart.canvas().SetBrushStyle(ui::BrushStyle::Solid);
    chart.canvas().SetBrushColor(ColorSettings.BackgroundColor.get());
    chart.canvas().FillRect(0, 0, chart.Width(), chart.Height());
    Image1->PictureChanged();
    Geometry.ImageW = int16_t(Image1->Width());
    Geometry.ImageH = int16_t(Image1->Height());

    SavedListHeights = {int16_t(ConHlp->Height()), int16_t(StarHlp->Height()), int16_t(MTypeHlp->Height()),
                        int16_t(GreekHlp->Height()), int16_t(LunarHlp->Height())};

    // A missing title picture leaves Image2 empty; nothing below needs it.
    Image2->picture().LoadFromFile(kTitlePictureData.name);
    Image2->PictureChanged();
    Image2->Show();

    LoadOptions(4);
    Mode = ModeFlags{};
    ui::Randomize();
    FillReferenceLists();
}

void TArdoMainForm::FillReferenceLists() {
    const std::pair<ui::ListBox*, DataFile> lists[] = {
        {ConHlp.get(), kConstListData}, {StarHlp.get(), kStarListData},
        {MTypeHlp.get(), kMTypeListData}, {GreekHlp.get(), kGreekListData}};
    for (const auto& [list, file] : lists) {
        list->SetFixedPitch();
        for (const auto& line : ui::ReadTextLines(file.name, file.count)) list->AddItem(line);
    }
    // Lunar lines carry the feature's position in their first 8 characters.
    LunarHlp->SetFixedPitch();
    for (const auto& line : ui::ReadTextLines(kLunarListFile, kLunarFeatureCount))
        LunarHlp->AddItem(LunarFeatureName(line));
}

void TArdoMainForm::FormResize() {
    ui::ListBox* lists[] = {ConHlp.get(), StarHlp.get(), MTypeHlp.get(), GreekHlp.get(), LunarHlp.get()};
    const int clientH = window_.ClientHeight();
    for (int i = 0; i < 5; ++i) {
        if (clientH < lists[i]->Height())
            lists[i]->SetHeight(clientH - (i == 0 ? 10 : 5));
        else
            lists[i]->SetHeight(SavedListHeights[i]);
    }
}

void TArdoMainForm::FormKeyDown(int key) {
    if (Mode.QuizActive) return;
    NavigateChart(key);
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
