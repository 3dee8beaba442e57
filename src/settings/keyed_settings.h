#pragma once
// "settings.ini": the settings that the fixed records of config.dat and
// color.dat have no room for, one "key = value" line each, beside them in the
// user's folder. The table below is every key with its kind, its default and
// what it accepts; a key missing from the file has its default.
//
// Reading never fails: a missing file gives every default silently; a line
// that is not "key = value", a key given twice, or a value its key does not
// accept is reported (file and line) and its key keeps its default. Saving
// rewrites only the lines of keys that were changed and appends the changed
// keys the file did not have: comments, blank lines, keys this program does not
// know and the lines it reported stay exactly as they were.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "chart/print_palette.h"
#include "chart/renderer.h"
#include "ui/files.h"
#include "ui/types.h"

namespace ardow {

constexpr const char* kKeyedSettingsFile = "settings.ini";

struct SettingKey {
    enum Kind {
        Bool,    // true or false (yes/no, on/off and 1/0 are read too)
        Number,  // a decimal number from `lowest` to `highest`
        Text,    // `lowest` to `highest` characters, no control characters
        Choice,  // one of `choices`, separated by '|'
        Colour,  // #RRGGBB
        Moment,  // empty, or a local date and time YYYY-MM-DD HH:MM
    };
    std::string_view key;
    Kind kind;
    std::string_view defaultValue;  // as the file writes it
    double lowest = 0, highest = 0;
    std::string_view choices = {};
    // A key that switches or colours a chart layer of our own says which.
    bool ChartExtras::*chartSwitch = nullptr;
    ui::Color ChartExtras::*chartColour = nullptr;
};

inline constexpr SettingKey kSettingKeys[] = {
    // Where and when the sky of tonight is seen: the observer's place (degrees,
    // north and east positive), its time zone, and a fixed moment instead of now.
    // An empty name is a place given by its degrees alone.
    {.key = "place.name", .kind = SettingKey::Text, .defaultValue = "Greenwich", .lowest = 0, .highest = 64},
    {.key = "place.lat", .kind = SettingKey::Number, .defaultValue = "51.4779", .lowest = -90, .highest = 90},
    {.key = "place.lon", .kind = SettingKey::Number, .defaultValue = "-0.0015", .lowest = -180, .highest = 180},
    {.key = "place.zone", .kind = SettingKey::Text, .defaultValue = "Europe/London", .lowest = 1, .highest = 64},
    {.key = "time.fixed", .kind = SettingKey::Moment, .defaultValue = ""},
    // Red on black, to keep the eyes dark-adapted.
    {.key = "night.vision", .kind = SettingKey::Bool, .defaultValue = "false"},
    // Worksheets in the chart's colours turned to ink, or all in black.
    {.key = "print.palette", .kind = SettingKey::Choice, .defaultValue = "colours", .choices = "colours|black"},
    // How many questions a quiz run asks before its score, chosen in the Quiz menu.
    {.key = "quiz.length", .kind = SettingKey::Choice, .defaultValue = "unlimited", .choices = "unlimited|10|20"},
    // The share of reviewed items the review schedule aims to have remembered.
    {.key = "review.retention", .kind = SettingKey::Number, .defaultValue = "0.90", .lowest = 0.70, .highest = 0.99},
    // The ecliptic on star charts, and its colour.
    {.key = "chart.ecliptic", .kind = SettingKey::Bool, .defaultValue = "false", .chartSwitch = &ChartExtras::ecliptic},
    {.key = "color.ecliptic", .kind = SettingKey::Colour, .defaultValue = "#CD8C28",
     .chartColour = &ChartExtras::eclipticColor},
};
constexpr std::size_t kSettingKeyCount = std::size(kSettingKeys);

// A key of the table, named by its text and found when the program is
// compiled: a name that is not in the table does not compile.
class SettingId {
public:
    consteval SettingId(const char* key) : index_(IndexOf(key)) {}
    static constexpr SettingId At(std::size_t index) { return SettingId(index, 0); }
    constexpr std::size_t index() const { return index_; }
    constexpr const SettingKey& info() const { return kSettingKeys[index_]; }

private:
    constexpr SettingId(std::size_t index, int) : index_(index) {}
    static consteval std::size_t IndexOf(std::string_view key) {
        for (std::size_t i = 0; i < kSettingKeyCount; ++i)
            if (kSettingKeys[i].key == key) return i;
        throw "there is no such key in kSettingKeys";
    }
    std::size_t index_;
};

class KeyedSettings {
public:
    // Every key at its default.
    KeyedSettings();

    // The settings of settings.ini, found as every settings file is. `problems`
    // gets one line for each line reported, and for a file that could not be read.
    static KeyedSettings Load(std::vector<std::string>& problems);
    // The file's text as it is read: `problems` name lines by number.
    static KeyedSettings FromText(std::string_view text, std::vector<std::string>& problems);

    bool Bool(SettingId id) const;
    double Number(SettingId id) const;
    ui::Color Colour(SettingId id) const;
    // A Text, Choice or Moment value as the file holds it.
    const std::string& Text(SettingId id) const { return values_[id.index()]; }
    // The value is the file's or one set since, not the default.
    bool Given(SettingId id) const { return given_[id.index()]; }

    // Sets a value written as the file writes it; false, leaving the value as
    // it was, when the key does not accept it (`why` says what it accepts).
    bool Set(SettingId id, std::string_view value, std::string* why = nullptr);
    void SetBool(SettingId id, bool value);
    void SetColour(SettingId id, ui::Color value);

    // The text a save writes.
    std::string ToText() const;
    // False when the file is there but could not be read whole: it is never replaced.
    bool Replaceable() const { return replaceable_; }

private:
    std::array<std::string, kSettingKeyCount> values_;
    std::array<bool, kSettingKeyCount> changed_{};
    std::array<bool, kSettingKeyCount> given_{};
    std::array<int, kSettingKeyCount> lineOf_;  // the line that set the key, -1 for none
    std::vector<std::string> lines_;            // the file as read, without line ends
    bool replaceable_ = true;
};

// Through a temporary file and a rename, into the user's folder; refused when
// the file that was loaded could not be read.
ui::WriteResult SaveKeyedSettings(const KeyedSettings& settings);

// What the chart draws beyond the option set, from the keyed settings.
ChartExtras ChartExtrasFrom(const KeyedSettings& settings);
// The print palette settings.ini chooses.
PrintPalette PrintPaletteOf(const KeyedSettings& settings);
// The settings with every colour as the palette prints it.
KeyedSettings OnPaper(KeyedSettings settings, PrintPalette palette);

}  // namespace ardow
