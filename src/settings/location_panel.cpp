// The Location panel: its boxes, the city search, and OK's checks.
#include "settings/location_panel.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chart/tonight.h"
#include "sky/zones.h"
#include "ui/dialogs.h"
#include "ui/panel_parts.h"

namespace ardow {

namespace {

constexpr std::size_t kCitiesListed = 20;

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string DegreesText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

void Refuse(const std::string& message, ui::Control& box) {
    ui::Dialogs().ShowMessage(message);
    box.SetFocus();
}

}  // namespace

std::optional<double> ReadDegrees(const std::string& text, char positive, char negative) {
    std::string s = Trimmed(text);
    double sign = 1;
    if (!s.empty()) {
        const char last = char(std::toupper(static_cast<unsigned char>(s.back())));
        if (last == positive || last == negative) {
            sign = last == negative ? -1 : 1;
            s = Trimmed(s.substr(0, s.size() - 1));
            // A hemisphere letter goes with a bare number.
            if (!s.empty() && (s[0] == '-' || s[0] == '+')) return std::nullopt;
        }
    }
    if (s.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    // strtod also takes hexadecimal and exponents; degrees are typed as plain decimals.
    for (char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+')) return std::nullopt;
    return sign * v;
}

std::string CityLine(const sky::City& city) {
    std::string line = city.Name;
    for (const std::string* part : {&city.Region, &city.Country})
        if (!part->empty()) line += ", " + *part;
    return line;
}

TLocationPanel::TLocationPanel(ui::Container& parent, PanelHost& host, KeyedSettings& keyed)
    : host_(host), keyed_(keyed) {
    LocationGroup = ui::MakeGroup(parent, "Location", 20, 16, 361, 345);
    ui::GroupBox& group = *LocationGroup;
    labels_.push_back(ui::MakeLabel(group, "City:", 12, 28, 60, 16));
    CityEdit = std::make_unique<ui::Edit>(group);
    CityEdit->SetBounds(72, 24, 185, 24);
    FindButton = std::make_unique<ui::Button>(group, "Find");
    FindButton->SetBounds(265, 23, 85, 26);
    FindButton->OnClick = [this] { FindButtonClick(); };
    CityList = std::make_unique<ui::ListBox>(group);
    CityList->SetBounds(12, 56, 338, 118);
    CityList->OnClick = [this](int index) { CityListClick(index); };

    labels_.push_back(ui::MakeLabel(group, "Latitude (degrees, N +):", 12, 188, 190, 16));
    LatitudeEdit = std::make_unique<ui::Edit>(group);
    LatitudeEdit->SetBounds(205, 184, 145, 24);
    labels_.push_back(ui::MakeLabel(group, "Longitude (degrees, E +):", 12, 218, 190, 16));
    LongitudeEdit = std::make_unique<ui::Edit>(group);
    LongitudeEdit->SetBounds(205, 214, 145, 24);
    labels_.push_back(ui::MakeLabel(group, "Date and time:", 12, 248, 190, 16));
    TimeEdit = std::make_unique<ui::Edit>(group);
    TimeEdit->SetBounds(205, 244, 145, 24);
    labels_.push_back(ui::MakeLabel(group, "(YYYY-MM-DD HH:MM; empty: now)", 12, 272, 338, 16));

    OkButton = std::make_unique<ui::Button>(group, "OK", ui::Glyph::Ok);
    OkButton->SetBounds(168, 304, 85, 31);
    OkButton->SetDefault(true);
    OkButton->OnClick = [this] { OkButtonClick(); };
    CancelButton = std::make_unique<ui::Button>(group, "Cancel", ui::Glyph::Cancel);
    CancelButton->SetBounds(265, 304, 85, 31);
    CancelButton->SetCancel(true);
    CancelButton->OnClick = [this] { CancelButtonClick(); };
}

void TLocationPanel::Open() {
    std::vector<std::string> problems;
    const SkySetting setting = SkySettingOf(keyed_, problems);
    CityList->Clear();
    found_.clear();
    shown_.reset();
    CityEdit->SetText("");
    LatitudeEdit->SetText("");
    LongitudeEdit->SetText("");
    if (setting.Place) {
        ShowPlace(*setting.Place);
    } else if (const auto system = PlaceOfSystemZone(); system.Ok()) {
        ShowPlace(system.Value);
    }
    TimeEdit->SetText(setting.FixedTime ? ClockTimeText(*setting.FixedTime) : "");
    LocationGroup->Show();
    CityEdit->SetFocus();
    host_.DisableMenus();
}

void TLocationPanel::ShowPlace(const TonightPlace& place) {
    shown_ = place;
    shown_->FromSystemZone = false;  // once OK is pressed, it is the user's choice
    CityEdit->SetText(place.Name);
    shownLatitude_ = DegreesText(place.Where.LatitudeDeg);
    shownLongitude_ = DegreesText(place.Where.LongitudeDeg);
    LatitudeEdit->SetText(shownLatitude_);
    LongitudeEdit->SetText(shownLongitude_);
}

void TLocationPanel::FindButtonClick() {
    const std::string name = Trimmed(CityEdit->Text());
    if (name.empty()) return;
    const auto cities = sky::FindCities(name, kCitiesListed, CityLibrary);
    if (!cities.Ok()) {
        Refuse(sky::SkyErrorText(cities.Error), *CityEdit);
        return;
    }
    found_ = cities.Value;
    CityList->Clear();
    for (const sky::City& city : found_) CityList->AddItem(CityLine(city));
    CityList->SetFocus();
}

void TLocationPanel::CityListClick(int index) {
    if (index < 0 || std::size_t(index) >= found_.size()) return;
    const sky::City& city = found_[std::size_t(index)];
    const auto where = sky::MakePlace(city.LatitudeDeg, city.LongitudeDeg);
    if (!where.Ok()) return;
    ShowPlace({city.Name, false, where.Value, city.TimeZone});
}

std::optional<TonightPlace> TLocationPanel::EnteredPlace() {
    const std::string name = Trimmed(CityEdit->Text());
    const bool typedOver = LatitudeEdit->Text() != shownLatitude_ || LongitudeEdit->Text() != shownLongitude_;
    // A name typed and not chosen from the list: its first match.
    if (!name.empty() && (!shown_ || name != shown_->Name)) {
        const auto city = PlaceOfCity(name, CityLibrary);
        if (!city.Ok()) {
            Refuse(sky::SkyErrorText(city.Error), *CityEdit);
            return std::nullopt;
        }
        return city.Value;
    }
    if (shown_ && !typedOver && name == shown_->Name) return shown_;
    const auto latitude = ReadDegrees(LatitudeEdit->Text(), 'N', 'S');
    if (!latitude) {
        Refuse("Type the latitude in degrees, such as 38.72 or -33.87, or choose a city.", *LatitudeEdit);
        return std::nullopt;
    }
    const auto longitude = ReadDegrees(LongitudeEdit->Text(), 'E', 'W');
    if (!longitude) {
        Refuse("Type the longitude in degrees, such as -9.14 or 151.21, or choose a city.", *LongitudeEdit);
        return std::nullopt;
    }
    const auto place = PlaceAt(*latitude, *longitude);
    if (!place.Ok()) {
        Refuse(sky::SkyErrorText(place.Error),
               place.Error == sky::SkyError::LongitudeOutOfRange ? *LongitudeEdit : *LatitudeEdit);
        return std::nullopt;
    }
    return place.Value;
}

void TLocationPanel::OkButtonClick() {
    const std::optional<TonightPlace> place = EnteredPlace();
    if (!place) return;
    SkySetting setting{place, std::nullopt};
    if (!Trimmed(TimeEdit->Text()).empty()) {
        setting.FixedTime = ReadClockTime(TimeEdit->Text());
        if (!setting.FixedTime) {
            Refuse("Type the date and time as YYYY-MM-DD HH:MM, or leave the box empty for now.", *TimeEdit);
            return;
        }
        if (const auto at = sky::UtcFromZoneTime(*setting.FixedTime, place->Zone); !at.Ok()) {
            Refuse(sky::SkyErrorText(at.Error), *TimeEdit);
            return;
        }
    }
    if (const ui::WriteResult written = StoreSkySetting(keyed_, setting); !written) {
        ui::Dialogs().ShowMessage(written.message);
        return;
    }
    Close();
    if (OnChanged) OnChanged();
}

void TLocationPanel::CancelButtonClick() { Close(); }

void TLocationPanel::Close() {
    host_.HideAndRepaint(*LocationGroup);
    host_.EnableMenus();
}

}  // namespace ardow
