#pragma once
// File > Options > Location: where and when tonight's sky is seen from. A
// city found in the list of world cities, or latitude and longitude typed in
// degrees, and a date and time (empty for now). OK checks everything before
// anything is stored; a refusal says why and keeps what the user typed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "settings/panel_host.h"
#include "settings/sky_setting.h"
#include "sky/cities.h"
#include "ui/controls.h"

namespace ardow {

// Degrees as typed: a decimal number with an optional sign, or followed by
// the hemisphere's letter ("9.14 W" is -9.14). Nothing for other text.
std::optional<double> ReadDegrees(const std::string& text, char positive, char negative);
// "Lisbon, Lisbon District, Portugal": a line of the city list.
std::string CityLine(const sky::City& city);

class TLocationPanel {
public:
    // The panel is made hidden in `parent`; OK stores into `keyed` and settings.ini.
    TLocationPanel(ui::Container& parent, PanelHost& host, KeyedSettings& keyed);

    // File > Options > Location...: the stored place and time in the boxes.
    void Open();
    void FindButtonClick();
    void CityListClick(int index);
    void OkButtonClick();
    void CancelButtonClick();
    bool Visible() const { return LocationGroup->Visible(); }

    // A new place or time has been stored.
    std::function<void()> OnChanged;
    // Where the list of cities is loaded from.
    const char* CityLibrary = sky::kCityLibrary;

    std::unique_ptr<ui::GroupBox> LocationGroup;
    std::unique_ptr<ui::Edit> CityEdit;
    std::unique_ptr<ui::Button> FindButton;
    std::unique_ptr<ui::ListBox> CityList;
    std::unique_ptr<ui::Edit> LatitudeEdit;
    std::unique_ptr<ui::Edit> LongitudeEdit;
    std::unique_ptr<ui::Edit> TimeEdit;
    std::unique_ptr<ui::Button> OkButton;
    std::unique_ptr<ui::Button> CancelButton;

private:
    // The place the boxes give, or nothing (the user told why, the focus in
    // the box to mend).
    std::optional<TonightPlace> EnteredPlace();
    void ShowPlace(const TonightPlace& place);
    void Close();

    PanelHost& host_;
    KeyedSettings& keyed_;
    std::vector<std::unique_ptr<ui::Label>> labels_;
    std::vector<sky::City> found_;
    // The place the boxes were last filled with, and their texts then: OK keeps
    // it while the user has not typed over them.
    std::optional<TonightPlace> shown_;
    std::string shownLatitude_, shownLongitude_;
};

}  // namespace ardow
