#include "settings/keyed_settings.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace ardow {

namespace {

// Far more than every key with a long value and comments; a bigger file is not ours.
constexpr std::size_t kLargestFile = 64 * 1024;
// A damaged file (a picture saved under this name) is not reported line by line.
constexpr std::size_t kProblemsReported = 10;
constexpr std::size_t kQuotedLength = 60;
constexpr std::string_view kNewFileHeading = "# Ardo Night Tutor settings: one \"key = value\" a line.";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameWithoutCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string NumberText(double v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::optional<bool> ParseBool(std::string_view s) {
    for (std::string_view yes : {"true", "yes", "on", "1"})
        if (SameWithoutCase(s, yes)) return true;
    for (std::string_view no : {"false", "no", "off", "0"})
        if (SameWithoutCase(s, no)) return false;
    return std::nullopt;
}

std::optional<double> ParseNumber(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = LowerAscii(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::optional<ui::Color> ParseColour(std::string_view s) {
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    uint8_t rgb[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        rgb[i] = uint8_t(hi * 16 + lo);
    }
    return ui::Rgb(rgb[0], rgb[1], rgb[2]);
}

std::string ColourText(ui::Color c) {
    constexpr const char* kDigits = "0123456789ABCDEF";
    std::string text = "#";
    for (uint8_t byte : {ui::RedOf(c), ui::GreenOf(c), ui::BlueOf(c)}) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

std::optional<int> Digits(std::string_view s, int lowest, int highest) {
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < lowest || v > highest) return std::nullopt;
    return v;
}

// "YYYY-MM-DD HH:MM" (or with a T between date and time), a day the calendar has.
std::optional<std::string> ParseMoment(std::string_view s) {
    if (s.size() != 16 || s[4] != '-' || s[7] != '-' || (s[10] != ' ' && s[10] != 'T') || s[13] != ':')
        return std::nullopt;
    const auto year = Digits(s.substr(0, 4), 1, 9999), month = Digits(s.substr(5, 2), 1, 12);
    const auto hour = Digits(s.substr(11, 2), 0, 23), minute = Digits(s.substr(14, 2), 0, 59);
    if (!year || !month || !hour || !minute) return std::nullopt;
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    const int monthDays[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (!Digits(s.substr(8, 2), 1, monthDays[*month - 1])) return std::nullopt;
    std::string moment(s);
    moment[10] = ' ';
    return moment;
}

// Characters, not bytes: a UTF-8 sequence counts once. No control characters.
std::optional<std::size_t> TextLength(std::string_view s) {
    std::size_t length = 0;
    for (char c : s) {
        const auto byte = uint8_t(c);
        if (byte < 0x20 || byte == 0x7F) return std::nullopt;
        length += (byte & 0xC0) != 0x80;
    }
    return length;
}

std::vector<std::string_view> Choices(const SettingKey& key) {
    std::vector<std::string_view> choices;
    for (std::string_view rest = key.choices; !rest.empty();) {
        const std::size_t bar = rest.find('|');
        choices.push_back(rest.substr(0, bar));
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
    return choices;
}

// The value as it is kept (true/false, a choice as the table spells it, a
// colour in capitals), or nothing when the key does not accept it.
std::optional<std::string> Accepted(const SettingKey& key, std::string_view value) {
    switch (key.kind) {
    case SettingKey::Bool:
        if (const auto b = ParseBool(value)) return std::string(*b ? "true" : "false");
        return std::nullopt;
    case SettingKey::Number:
        if (const auto v = ParseNumber(value); v && *v >= key.lowest && *v <= key.highest) return std::string(value);
        return std::nullopt;
    case SettingKey::Text:
        if (const auto n = TextLength(value); n && double(*n) >= key.lowest && double(*n) <= key.highest)
            return std::string(value);
        return std::nullopt;
    case SettingKey::Choice:
        for (std::string_view choice : Choices(key))
            if (SameWithoutCase(value, choice)) return std::string(choice);
        return std::nullopt;
    case SettingKey::Colour:
        if (const auto c = ParseColour(value)) return ColourText(*c);
        return std::nullopt;
    case SettingKey::Moment:
        if (value.empty()) return std::string();
        return ParseMoment(value);
    }
    return std::nullopt;
}

// What the key accepts, for the messages.
std::string Accepts(const SettingKey& key) {
    switch (key.kind) {
    case SettingKey::Bool: return "true or false";
    case SettingKey::Number: return "a number from " + NumberText(key.lowest) + " to " + NumberText(key.highest);
    case SettingKey::Text:
        return "a text of " + NumberText(key.lowest) + " to " + NumberText(key.highest) + " characters";
    case SettingKey::Choice: {
        std::string text;
        const auto choices = Choices(key);
        for (std::size_t i = 0; i < choices.size(); ++i)
            text += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + std::string(choices[i]);
        return text;
    }
    case SettingKey::Colour: return "a colour #RRGGBB";
    case SettingKey::Moment: return "empty (now) or a date and time YYYY-MM-DD HH:MM";
    }
    return {};
}

std::string Quoted(std::string_view text) {
    if (text.size() > kQuotedLength) return "\"" + std::string(text.substr(0, kQuotedLength)) + "...\"";
    return "\"" + std::string(text) + "\"";
}

std::string LineProblem(std::size_t number, const std::string& what) {
    return std::string(kKeyedSettingsFile) + ", line " + std::to_string(number) + ": " + what;
}

std::optional<std::size_t> KeyIndex(std::string_view key) {
    for (std::size_t i = 0; i < kSettingKeyCount; ++i)
        if (kSettingKeys[i].key == key) return i;
    return std::nullopt;
}

}  // namespace

KeyedSettings::KeyedSettings() {
    for (std::size_t i = 0; i < kSettingKeyCount; ++i) values_[i] = kSettingKeys[i].defaultValue;
    lineOf_.fill(-1);
}

KeyedSettings KeyedSettings::FromText(std::string_view text, std::vector<std::string>& problems) {
    KeyedSettings s;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark some editors write
    std::vector<std::string> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        s.lines_.emplace_back(line);
        const std::size_t number = s.lines_.size();

        const std::string_view t = Trim(line);
        if (t.empty() || t.front() == '#' || t.front() == ';') continue;
        const std::size_t eq = t.find('=');
        const std::string_view key = eq == std::string_view::npos ? std::string_view() : Trim(t.substr(0, eq));
        if (key.empty()) {
            found.push_back(LineProblem(number, Quoted(t) + " is not a setting of the form key = value; "
                                                            "the line is skipped."));
            continue;
        }
        // A key of another version of the program is kept as it is.
        const auto index = KeyIndex(key);
        if (!index) continue;
        const SettingKey& info = kSettingKeys[*index];
        if (const int first = s.lineOf_[*index]; first >= 0) {
            found.push_back(LineProblem(number, std::string(key) + " is set again (first on line " +
                                                    std::to_string(first + 1) + "); the line is skipped."));
            continue;
        }
        s.lineOf_[*index] = int(number - 1);
        const std::string_view value = Trim(t.substr(eq + 1));
        if (auto accepted = Accepted(info, value)) {
            s.values_[*index] = std::move(*accepted);
            s.given_[*index] = true;
            continue;
        }
        found.push_back(LineProblem(number, std::string(key) + " is " + Quoted(value) + ", not " + Accepts(info) +
                                                "; its default " + Quoted(info.defaultValue) + " is used."));
    }
    for (std::size_t i = 0; i < found.size() && i < kProblemsReported; ++i) problems.push_back(found[i]);
    if (found.size() > kProblemsReported)
        problems.push_back(std::string(kKeyedSettingsFile) + ": " + std::to_string(found.size() - kProblemsReported) +
                           " more lines are not understood and are skipped.");
    return s;
}

KeyedSettings KeyedSettings::Load(std::vector<std::string>& problems) {
    const ui::FileRead read = ui::ReadFile(kKeyedSettingsFile, kLargestFile);
    if (read.status == ui::FileRead::Status::Missing) return KeyedSettings();
    std::string why;
    if (!read.Read()) why = "could not be read (" + read.reason + ")";
    else if (read.size > kLargestFile) why = "is larger than any settings file the program writes";
    if (!why.empty()) {
        problems.push_back(std::string(kKeyedSettingsFile) + " " + why +
                           "; the defaults are used, and the file is kept as it is.");
        KeyedSettings defaults;
        defaults.replaceable_ = false;
        return defaults;
    }
    return FromText(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()), problems);
}

bool KeyedSettings::Bool(SettingId id) const { return ParseBool(values_[id.index()]).value_or(false); }

double KeyedSettings::Number(SettingId id) const { return ParseNumber(values_[id.index()]).value_or(0); }

ui::Color KeyedSettings::Colour(SettingId id) const { return ParseColour(values_[id.index()]).value_or(0); }

bool KeyedSettings::Set(SettingId id, std::string_view value, std::string* why) {
    auto accepted = Accepted(id.info(), value);
    if (!accepted) {
        if (why) *why = std::string(id.info().key) + " takes " + Accepts(id.info()) + ", not " + Quoted(value);
        return false;
    }
    values_[id.index()] = std::move(*accepted);
    changed_[id.index()] = true;
    given_[id.index()] = true;
    return true;
}

void KeyedSettings::SetBool(SettingId id, bool value) { Set(id, value ? "true" : "false"); }

void KeyedSettings::SetColour(SettingId id, ui::Color value) { Set(id, ColourText(value)); }

std::string KeyedSettings::ToText() const {
    std::vector<std::string> lines = lines_;
    if (lines.empty()) lines.emplace_back(kNewFileHeading);
    for (std::size_t i = 0; i < kSettingKeyCount; ++i) {
        if (!changed_[i]) continue;
        std::string line = std::string(kSettingKeys[i].key) + " = " + values_[i];
        if (lineOf_[i] >= 0) lines[std::size_t(lineOf_[i])] = std::move(line);
        else lines.push_back(std::move(line));
    }
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

ui::WriteResult SaveKeyedSettings(const KeyedSettings& settings) {
    if (!settings.Replaceable())
        return ui::WriteResult::Failed(ui::ResolveFile(kKeyedSettingsFile, ui::Lookup::UserDirectoryOnly),
                                       "the file could not be read, so it is kept as it is");
    const std::string text = settings.ToText();
    return ui::WriteFileAtomic(kKeyedSettingsFile, std::vector<uint8_t>(text.begin(), text.end()));
}

ChartExtras ChartExtrasFrom(const KeyedSettings& settings) {
    ChartExtras extras;
    for (std::size_t i = 0; i < kSettingKeyCount; ++i) {
        const SettingKey& key = kSettingKeys[i];
        if (key.chartSwitch) extras.*key.chartSwitch = settings.Bool(SettingId::At(i));
        if (key.chartColour) extras.*key.chartColour = settings.Colour(SettingId::At(i));
    }
    return extras;
}

PrintPalette PrintPaletteOf(const KeyedSettings& settings) {
    return ParsePrintPalette(settings.Text("print.palette")).value_or(PrintPalette::Colours);
}

KeyedSettings OnPaper(KeyedSettings settings, PrintPalette palette) {
    for (std::size_t i = 0; i < kSettingKeyCount; ++i)
        if (kSettingKeys[i].kind == SettingKey::Colour)
            settings.SetColour(SettingId::At(i), PrintInk(settings.Colour(SettingId::At(i)), palette));
    return settings;
}

}  // namespace ardow
