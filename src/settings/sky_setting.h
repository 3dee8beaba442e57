#pragma once
// Where and when tonight's sky is seen from, as the user chose it in the
// Location panel: the place, and a fixed date and time instead of now.
#include <optional>
#include <string>
#include <vector>

#include "chart/tonight.h"
#include "sky/time.h"
#include "ui/files.h"

namespace ardow {

struct SkySetting {
    std::optional<TonightPlace> Place;        // none: never chosen
    std::optional<sky::CivilTime> FixedTime;  // on the place's clocks; none: now
};

// `problems` gets a line for each stored value that could not be taken.
SkySetting ReadSkySetting(std::vector<std::string>& problems);
ui::WriteResult WriteSkySetting(const SkySetting& setting);

}  // namespace ardow
