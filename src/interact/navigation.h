#pragma once
// The steps of chart navigation and the Messier number of the centring panel,
// as plain functions over the view, so they are tested without a window.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "chart/messier.h"
#include "chart/view.h"
#include "interact/chart_host.h"

namespace ardow {

constexpr int16_t kLargestFieldSize = 360;  // zoom keeps the field within 15..360
constexpr long double kNearPoleDec = 89.99L;  // where a step past a pole stops

// Carries out one navigation command on the view's centre and field size:
// Left/Right by Round(F / 24) hours, Up/Down by Round(F / 3.3) degrees, zoom by
// Round(F * 0.25), Home back to the home view (F the field size before the
// step, taken as the smallest field when it is 0 or less as the drawing takes
// it; halves rounded to even). False, with the view untouched, for a key
// that is no command. The derived values are left for ApplyView.
bool StepView(ViewState& view, int key);

// The chart cannot be centred when its catalogue lacks the chosen record.
void ReportMissingChartFile(const char* file);

// The mouse keeps a view's angles on a grid of about a pixel: `value` to the
// nearest point of the grid counted from `origin` whose step is the finest
// divisor of 3600 at least `wanted`, in 3600ths of an hour or a degree. Whole
// hours and degrees, where the keys step, always lie on it.
long double OnPixelGrid(long double value, long double origin, long double wanted);

// The view a drag of the mouse gives: the chart follows the pointer, so what
// `start` showed at chart point `from` is shown at `to`. The centre is kept on
// a grid of about a pixel counted from the home view, so a drag back to where
// it began gives back the very chart it began on, and a drag the length of a
// key step lands where the key does.
ViewState DraggedView(const ViewState& start, const WindowGeometry& geometry, Pixel from, Pixel to);
// One zoom step of the keys per notch of the wheel (in for a notch away from
// the user), about chart point `at`: what lies under the pointer stays there.
// At the chart's centre it is exactly the keys' zoom.
void WheelView(ViewState& view, const WindowGeometry& geometry, Pixel at, int notches);

// The centring panel (Charts > Stars) and the navigation pad (a double click
// on the chart); the arrow, Home and +/- keys step the chart as the pad does.
class TChartNavigation {
public:
    // Both panels are made hidden in the scene's window.
    TChartNavigation(ChartHost& host, const ChartScene& scene);

    void ChartConstClick();
    void MNumEditExit();
    void ConOKButtonClick();
    void CanButtonClick();

    // Centres the browsable chart, with the chart options, as OK does: on a
    // constellation (false, reported, when const.dat lacks it), or on an
    // object's place with the ring around it.
    bool CentreOnConstellation(int16_t code);
    void CentreOnPlace(long double raHours, long double decDeg, int16_t con);

    // Opens the pad near (x, y), in client coordinates.
    void Image1DblClick(int x, int y);
    // The mouse on the chart, in client coordinates: a drag pans it, the wheel
    // zooms it, while the keys would move it.
    void ChartMouseDown(int x, int y);
    void ChartMouseMove(int x, int y);
    void ChartMouseUp();
    void ChartMouseWheel(int x, int y, int notches);
    void NavigateChart(int key);
    bool PadOpen() const { return NavGroupBox->Visible(); }
    void NavRestoreButtonClick();
    void NavLeftButtonClick();
    void NavUpButtonClick();
    void NavRightButtonClick();
    void NavDownButtonClick();
    void NavInButtonClick();
    void NavOutButtonClick();
    void NavCanButtonClick();

    std::unique_ptr<ui::GroupBox> ChartGroupBox;
    // RadioButton1 ... RadioButton88: RadioButtons[k] is constellation code k.
    std::array<std::unique_ptr<ui::RadioButton>, 88> RadioButtons;
    std::unique_ptr<ui::Label> MNumPrompt;
    std::unique_ptr<ui::MaskEdit> MNumEdit;
    std::unique_ptr<ui::Button> ConOKButton;
    std::unique_ptr<ui::Button> CanButton;

    std::unique_ptr<ui::GroupBox> NavGroupBox;
    std::unique_ptr<ui::Button> NavRestoreButton;
    std::unique_ptr<ui::Button> NavLeftButton;
    std::unique_ptr<ui::Button> NavUpButton;
    std::unique_ptr<ui::Button> RightButton;
    std::unique_ptr<ui::Button> Button16;  // "Down"
    std::unique_ptr<ui::Button> NavInButton;
    std::unique_ptr<ui::Button> NavOutButton;
    std::unique_ptr<ui::Button> NavCanButton;

private:
    void CreateChartPanel();
    void CreateNavPanel();
    void StartCentring();
    bool MouseNavigates() const;

    ChartHost& host_;
    ChartScene scene_;
    bool mNumRefusalShown_ = false;  // the exit check has just told the user the number is refused
    struct Drag {
        Pixel from;
        ViewState start;
    };
    std::optional<Drag> drag_;  // the left button is held on the chart
};

}  // namespace ardow
