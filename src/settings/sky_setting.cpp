#include "settings/sky_setting.h"

namespace ardow {

namespace {
SkySetting g_setting;
}

SkySetting ReadSkySetting(std::vector<std::string>&) { return g_setting; }

ui::WriteResult WriteSkySetting(const SkySetting& setting) {
    g_setting = setting;
    return {};
}

}  // namespace ardow
