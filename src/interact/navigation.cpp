// Centring the browsable star chart, panning and zooming it.
#include "interact/navigation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "chart/catalogue.h"
#include "formats/real48.h"
#include "chart/renderer.h"
#include "chart/messier.h"
#include "ui/dialogs.h"
#include "ui/panel_parts.h"
#include "ui/platform.h"

namespace ardow {

// ---- the centring panel ----

namespace {

// Eight columns of eleven, filled column by column.
constexpr int kRadioRows = 11;
constexpr int kRadioLeft = 10, kRadioTop = 22, kRadioWidth = 47, kRadioHeight = 17;

void RefuseMessierNumber(ui::MaskEdit& edit) {
    ui::Dialogs().ShowMessage(kMessierNumberError);
    edit.SetFocus();
}

}  // namespace

void ReportMissingChartFile(const char* file) {
    ui::Dialogs().MessageBox(MissingFileMessage(file, "the chart cannot be centred"), "Star Chart", ui::Buttons::Ok, ui::Icon::Warning);
}

TChartNavigation::TChartNavigation(ChartHost& host, const ChartScene& scene) : host_(host), scene_(scene) {
    CreateChartPanel();
    CreateNavPanel();
}

void TChartNavigation::CreateChartPanel() {
    ChartGroupBox = ui::MakeGroup(scene_.window, "Center Chart on Constellation or M object:", 20, 16, 397, 265);
    ui::GroupBox& panel = *ChartGroupBox;
    for (int code = 0; code < int(RadioButtons.size()); ++code) {
        auto button = std::make_unique<ui::RadioButton>(panel, ConstAbbrev[code]);
        button->SetBounds(kRadioLeft + code / kRadioRows * kRadioWidth, kRadioTop + code % kRadioRows * kRadioHeight,
                          kRadioWidth - 1, kRadioHeight);
        RadioButtons[std::size_t(code)] = std::move(button);
    }
    RadioButtons[0]->SetChecked(true);

    MNumPrompt = std::make_unique<ui::Label>(panel, "Messier #:");
    MNumPrompt->SetBounds(12, 228, 76, 17);
    MNumEdit = std::make_unique<ui::MaskEdit>(panel);
    MNumEdit->SetEditMask("999;0; ");
    MNumEdit->SetBounds(92, 224, 41, 24);
    MNumEdit->OnExit = [this] { MNumEditExit(); };
    ConOKButton = std::make_unique<ui::Button>(panel, "OK", ui::Glyph::Ok);
    ConOKButton->SetBounds(200, 220, 85, 31);
    ConOKButton->SetDefault(true);
    ConOKButton->OnClick = [this] { ConOKButtonClick(); };
    CanButton = std::make_unique<ui::Button>(panel, "Cancel", ui::Glyph::Cancel);
    CanButton->SetBounds(296, 220, 85, 31);
    CanButton->SetCancel(true);
    CanButton->OnClick = [this] { CanButtonClick(); };
}

void TChartNavigation::ChartConstClick() {
    MNumEdit->SetText("");
    MNumEdit->SetModified(false);
    mNumRefusalShown_ = false;
    ChartGroupBox->Show();
    CanButton->SetFocus();
    host_.DisableMenus();
}

void TChartNavigation::MNumEditExit() {
    const MessierEntry entry = ReadMessierEntry(MNumEdit->Text());
    mNumRefusalShown_ = false;
    if (entry.kind == MessierEntry::Empty) {
        MNumEdit->SetModified(false);
        return;
    }
    if (entry.value) scene_.messierNumber = *entry.value;
    if (entry.kind == MessierEntry::Refused) {
        RefuseMessierNumber(*MNumEdit);
        mNumRefusalShown_ = true;
    }
}

void TChartNavigation::ConOKButtonClick() {
    // A number typed into the box wins over the radio buttons.
    std::optional<MessierRecord> object;
    if (MNumEdit->Modified()) {
        const MessierEntry entry = ReadMessierEntry(MNumEdit->Text());
        if (entry.kind == MessierEntry::Refused) {
            // OK pressed with Enter while the focus is still in the box: its exit
            // check has not run, so the same check is made here. When it has run,
            // the user has just been told.
            if (!std::exchange(mNumRefusalShown_, false)) RefuseMessierNumber(*MNumEdit);
            return;
        }
        if (entry.kind == MessierEntry::Accepted) {
            scene_.messierNumber = *entry.value;
            const auto objects = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
            if (std::size_t(scene_.messierNumber) > objects.size()) {
                CanButtonClick();
                ReportMissingChartFile(kMessierFile);
                return;
            }
            object = objects[std::size_t(scene_.messierNumber - 1)];
        } else {
            MNumEdit->SetModified(false);
        }
    }
    int16_t code = 0;
    for (std::size_t k = 0; k < RadioButtons.size(); ++k)
        if (RadioButtons[k]->Checked()) code = int16_t(k);
    // A constellation const.dat lacks is reported once the panel has gone.
    host_.EnableMenus();
    host_.HideAndRepaint(*ChartGroupBox);
    if (object)
        CentreOnPlace(object->RA.get(), object->Dec.get(), object->Con);
    else
        CentreOnConstellation(code);
}

void TChartNavigation::StartCentring() {
    scene_.mode.StarChartShown = true;
    scene_.mode.TonightShown = false;
    host_.LoadOptions(4);
}

bool TChartNavigation::CentreOnConstellation(int16_t code) {
    if (ConstRecord record; !ReadConstRecord(code, record)) {
        ReportMissingChartFile(kConstFile);
        return false;
    }
    StartCentring();
    scene_.view.CurrentConst = code;
    CenterOnConstellation(scene_.view, scene_.geometry);
    host_.DrawChart();
    return true;
}

void TChartNavigation::CentreOnPlace(long double raHours, long double decDeg, int16_t con) {
    StartCentring();
    scene_.view.CurrentConst = con;
    CenterAndMakeHome(scene_.view, scene_.geometry, raHours, decDeg);
    host_.DrawChart();
    DrawRing(scene_.chart.picture().canvas(), ProjectPoint(scene_.view, scene_.geometry, raHours, decDeg),
             kMessierRingRadius, scene_.colors.MObjectColor.get());
    scene_.chart.PictureChanged();
}

void TChartNavigation::CanButtonClick() {
    ChartGroupBox->Hide();
    host_.EnableMenus();
    scene_.window.Repaint();
}

// ---- the navigation pad ----

void TChartNavigation::CreateNavPanel() {
    NavGroupBox = ui::MakeGroup(scene_.window, "Chart Navigation", 408, 152, 169, 249);
    ui::GroupBox& pad = *NavGroupBox;
    auto make = [&pad](const char* caption, int left, int top, int width, void (TChartNavigation::*handler)(),
                       TChartNavigation* navigation, ui::Glyph glyph = ui::Glyph::None) {
        auto button = std::make_unique<ui::Button>(pad, caption, glyph);
        button->SetBounds(left, top, width, 27);
        button->OnClick = [navigation, handler] { (navigation->*handler)(); };
        return button;
    };
    NavUpButton = make("Up", 48, 22, 73, &TChartNavigation::NavUpButtonClick, this);
    NavLeftButton = make("Left", 8, 54, 73, &TChartNavigation::NavLeftButtonClick, this);
    RightButton = make("Right", 88, 54, 73, &TChartNavigation::NavRightButtonClick, this);
    Button16 = make("Down", 48, 86, 73, &TChartNavigation::NavDownButtonClick, this);
    NavRestoreButton = make("Restore", 36, 126, 97, &TChartNavigation::NavRestoreButtonClick, this);
    NavInButton = make("Zoom In", 8, 166, 73, &TChartNavigation::NavInButtonClick, this);
    NavOutButton = make("Zoom Out", 88, 166, 73, &TChartNavigation::NavOutButtonClick, this);
    NavCanButton = make("Cancel", 36, 210, 97, &TChartNavigation::NavCanButtonClick, this, ui::Glyph::Cancel);
    NavCanButton->SetCancel(true);
}

void TChartNavigation::NavRestoreButtonClick() { NavigateChart(ui::VK_HOME); }
void TChartNavigation::NavLeftButtonClick() { NavigateChart(ui::VK_LEFT); }
void TChartNavigation::NavUpButtonClick() { NavigateChart(ui::VK_UP); }
void TChartNavigation::NavRightButtonClick() { NavigateChart(ui::VK_RIGHT); }
void TChartNavigation::NavDownButtonClick() { NavigateChart(ui::VK_DOWN); }
void TChartNavigation::NavInButtonClick() { NavigateChart(ui::VK_ADD); }
void TChartNavigation::NavOutButtonClick() { NavigateChart(ui::VK_SUBTRACT); }

void TChartNavigation::Image1DblClick(int x, int y) {
    // The pad only opens over a chart it can move, and never under another
    // panel, whose menu lock its closing would undo.
    if (scene_.mode.QuizActive || scene_.mode.InfoShown || !scene_.mode.StarChartShown || host_.OtherPanelOpen()) return;
    const int width = NavGroupBox->Width(), height = NavGroupBox->Height();
    const int clientW = scene_.window.ClientWidth(), clientH = scene_.window.ClientHeight();
    int left = x, top = y;
    if (top + height >= clientH) top = clientH - 5 - height;
    if (left + width >= clientW) left = clientW - 5 - width;
    // In a window smaller than the pad its top-left corner stays in view, so
    // its buttons can still be reached.
    left = std::max(left, 0);
    top = std::max(top, 0);
    NavGroupBox->SetBounds(left, top, width, height);
    NavGroupBox->Show();
    host_.DisableMenus();
}

void TChartNavigation::NavCanButtonClick() {
    host_.HideAndRepaint(*NavGroupBox);
    if (!scene_.mode.InfoShown) host_.EnableMenus();  // the information panel keeps its lock
}

// ---- the mouse ----

bool TChartNavigation::MouseNavigates() const {
    return scene_.mode.StarChartShown && !scene_.mode.QuizActive && !host_.OtherPanelOpen();
}

void TChartNavigation::ChartMouseDown(int x, int y) {
    drag_.reset();
    if (MouseNavigates()) drag_ = Drag{ChartPixel(scene_.chart, x, y), scene_.view};
}

void TChartNavigation::ChartMouseMove(int x, int y) {
    if (!drag_ || !MouseNavigates()) return;
    // The pad goes as it goes for a key; a press alone (a click) leaves it.
    if (NavGroupBox->Visible()) NavCanButtonClick();
    scene_.view = DraggedView(drag_->start, scene_.geometry, drag_->from, ChartPixel(scene_.chart, x, y));
    host_.DrawChart();
}

void TChartNavigation::ChartMouseUp() { drag_.reset(); }

void TChartNavigation::ChartMouseWheel(int x, int y, int notches) {
    if (!MouseNavigates() || drag_) return;
    if (NavGroupBox->Visible()) NavCanButtonClick();
    WheelView(scene_.view, scene_.geometry, ChartPixel(scene_.chart, x, y), notches);
    host_.DrawChart();
}

void TChartNavigation::NavigateChart(int key) {
    if (!scene_.mode.StarChartShown) return;
    if (NavGroupBox->Visible()) NavCanButtonClick();
    if (!StepView(scene_.view, key)) return;
    ApplyView(scene_.view, scene_.geometry);
    host_.DrawChart();
}

}  // namespace ardow
