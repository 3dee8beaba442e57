#pragma once
// Where and when tonight's sky is seen from, as the user chose it in the
// Location panel, kept in settings.ini: place.name, place.lat, place.lon,
// place.zone and time.fixed.
#include <optional>
#include <string>
#include <vector>

#include "chart/tonight.h"
#include "settings/keyed_settings.h"
#include "sky/time.h"
#include "ui/files.h"

namespace ardow {

struct SkySetting {
    std::optional<TonightPlace> Place;        // none: never chosen
    std::optional<sky::CivilTime> FixedTime;  // on the place's clocks; none: now
};

// A place is chosen when settings.ini gives its latitude and longitude; a
// name it does not give is none (the place of those degrees), a zone it does
// not give, or one this computer does not know, is UTC (`problems` says so).
SkySetting SkySettingOf(const KeyedSettings& keyed, std::vector<std::string>& problems);
// The place the sky is shown from: the setting's, else the system time zone's
// principal city, else Greenwich, and then `problems` says why, ending in
// `howToChoose` ("choose your place in ...").
TonightPlace PlaceShown(const SkySetting& setting, const std::string& howToChoose, std::vector<std::string>& problems);
// The instant the sky is shown at: the setting's fixed time on the place's
// clocks, else now; a fixed time those clocks cannot show is a problem, and now.
sky::UtcInstant InstantShown(const SkySetting& setting, const TonightPlace& place, std::vector<std::string>& problems);
// The sky of PlaceShown at InstantShown, for the Tonight only quizzes; the
// error when it cannot be worked out.
sky::Checked<TonightSky> StoredSky(const KeyedSettings& keyed, std::vector<std::string>& problems);
// Sets the keys and saves settings.ini; `keyed` changes only when the save was made.
ui::WriteResult StoreSkySetting(KeyedSettings& keyed, const SkySetting& setting);

// "YYYY-MM-DD HH:MM" (a T for the blank is read too); whether the day exists
// is for the clock to say. Nothing for other text.
std::optional<sky::CivilTime> ReadClockTime(const std::string& text);
// The same, written.
std::string ClockTimeText(const sky::CivilTime& t);

}  // namespace ardow
