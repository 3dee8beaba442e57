#pragma once
// What a quiz asks, apart from any window: the items it can ask with the
// choices of a run (its pool), and the chart of the question on one item.
// A run on the screen and the worksheet on paper both go through these
// rules; each quiz defines its own in its file (RulesOf), and the quiz table
// finds them by its row.
#include <optional>
#include <string>
#include <vector>

#include "chart/catalogue.h"
#include "chart/moon.h"
#include "chart/plotted.h"
#include "chart/renderer.h"
#include "chart/tonight.h"
#include "chart/view.h"
#include "formats/settings_records.h"
#include "quiz/answers.h"
#include "quiz/quiz_table.h"
#include "ui/canvas.h"

namespace ardow {

// The caption of the choice a quiz start offers.
inline constexpr const char* kTonightOnlyCaption = "Tonight only";
// Tonight only asks what stands higher than this, refraction included.
constexpr double kTonightAltitudeDeg = 15;

// The choices a run's pool follows.
struct PoolChoice {
    const OptionRecord& options;            // the quiz's option set: its southern limit
    long double magLimit = kStartMagLimit;  // the star quiz's faintest magnitude
    const TonightSky* tonight = nullptr;    // Tonight only: what is above kTonightAltitudeDeg there and then
};

// One item as its question shows it and the answer key names it.
struct QuizItem {
    std::string answer;                        // the answer key's line
    int16_t constellation = kNoConstellation;  // the chart's current constellation
    long double ra = 0, dec = 0;               // the object asked, or the constellation's centre
    LunarPosition onMoon;                      // a lunar feature, on moon.bmp
};

struct QuizPool {
    int first = 0;  // the item number of items[0]
    std::vector<bool> askable;
    std::vector<QuizItem> items;
};

// Where a question's chart is drawn, and with what.
struct QuestionChart {
    ui::Canvas& canvas;
    ViewState& view;
    const WindowGeometry& geometry;
    const OptionRecord& options;
    const ColorRecord& colors;
    PlottedTable& plotted;
    const ChartExtras& extras;
    const TonightSky* tonight = nullptr;  // Tonight only: the facing view from there and then
};

// How a quiz is printed on a worksheet.
struct QuizSheetLayout {
    const char* instruction = nullptr;  // above each question; none: the quiz is not printed
    bool moon = false;                  // one Moon picture with every feature asked numbered on it
};

class QuizRules {
public:
    // The pool from the quiz's files; nullopt, with `error`, when they are
    // missing or incomplete.
    virtual std::optional<QuizPool> ReadPool(const PoolChoice& choice, std::string& error) const = 0;
    // Draws the chart of the question on `item`; gives the pixel of what it asks.
    virtual Pixel DrawQuestion(const QuestionChart& chart, const QuizItem& item) const = 0;
    virtual QuizSheetLayout Sheet() const { return {}; }

protected:
    ~QuizRules() = default;
};

// The pool of the first `count` records of a catalogue file, made by `pool`;
// nullopt, with "<file> is missing or incomplete", for a missing or short file.
template <class Record, class MakePool>
std::optional<QuizPool> CataloguePool(const char* file, int count, std::string& error, MakePool pool) {
    const auto records = LoadCatalogue<Record>(file, count);
    if (records.size() < std::size_t(count)) {
        error = std::string(file) + " is missing or incomplete";
        return std::nullopt;
    }
    return pool(records);
}

// Whether a catalogue position stands above kTonightAltitudeDeg in `sky`.
bool UpTonight(const TonightSky& sky, long double raHours, long double decDeg);
// Clears what is not up tonight from `pool` when the choice is Tonight only.
void KeepUpTonight(QuizPool& pool, const PoolChoice& choice);

// The chart of a question centred on a position: the star chart projected on
// it (the home view untouched), or, Tonight only, the facing view of it in
// the option set's field. Gives the position's pixel.
Pixel DrawChartCentredOn(const QuestionChart& chart, long double raHours, long double decDeg);
// The same with the object circled in `ring`.
Pixel DrawCircledQuestion(const QuestionChart& chart, const QuizItem& item, ui::Color ring);
// Tonight's facing view of a position, in a field of `fieldDeg` (kept within
// the horizon view's fields).
HorizonView FacingViewOf(const TonightSky& sky, long double raHours, long double decDeg, int fieldDeg);

// What a Tonight only run that cannot start says: `count` of the `items`
// (a plural: "constellation centres") are up, fewer than a run needs.
std::string TonightTooFewText(const std::string& items, int count, const TonightSky& sky);

}  // namespace ardow
