#pragma once
// Charts > Tonight's Sky: the sky above the user's place at the time, in the
// chart image; its keys turn and zoom the view and step the time, a click
// identifies what it shows, and Charts > What's Up lists what is up.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/name_index.h"
#include "chart/tonight.h"
#include "formats/settings_records.h"
#include "interact/chart_host.h"
#include "interact/info_panel.h"
#include "interact/tonight_facts.h"
#include "settings/keyed_settings.h"

namespace ardow {

class TTonightChart {
public:
    // The What's Up panel is made hidden in the scene's window.
    TTonightChart(ChartHost& host, const ChartScene& scene, TInfoPanel& info, const KeyedSettings& keyed);

    // Charts > Tonight's Sky: the stored place (or the system time zone's
    // city) at the stored time (or now), in the zenith view.
    void ChartTonightClick();
    // Charts > What's Up: the list for the chart on screen (opening it first).
    void WhatsUpClick();
    void WhatsUpListClick(int index);
    void WhatsUpCloseClick();
    bool WhatsUpOpen() const { return WhatsUpGroup->Visible(); }
    // The Location panel stored a new place or time.
    void SettingChanged();

    // A key while the chart is on screen.
    void KeyDown(int key);
    // A click at (x, y) in client coordinates.
    void IdentifyObject(int x, int y);
    // The mouse on the chart, in client coordinates: a drag turns the view,
    // the wheel zooms it, while the keys would.
    void ChartMouseDown(int x, int y);
    void ChartMouseMove(int x, int y);
    void ChartMouseUp();
    void ChartMouseWheel(int x, int y, int notches);
    // Find on the chart on screen: the Sun, the Moon and the planets added to
    // `names` (those of an earlier sky dropped), and the object chosen shown:
    // the view turned to face it, with the ring round it and its panel (a
    // constellation with its figure picked out, as its button centres it), or
    // the user told it is below the horizon and when it rises. False when the
    // chart is not on screen or the object is not one it shows (a lunar
    // feature, a place the catalogue lacks).
    void NameBodies(NameIndex& names) const;
    bool ShowFound(const NamedObject& object);
    // Draws the time step's sky: the form's chart drawing, while TonightShown is set.
    void Draw(ui::Canvas& canvas, const OptionRecord& options, PlottedTable& plotted);

    const TonightSky& Sky() const { return sky_; }
    const HorizonView& Facing() const { return facing_; }
    const std::vector<WhatsUpEntry>& WhatsUpEntries() const { return whatsUp_; }

    std::unique_ptr<ui::GroupBox> WhatsUpGroup;
    std::unique_ptr<ui::ListBox> WhatsUpList;
    std::unique_ptr<ui::Button> WhatsUpCloseButton;

private:
    // The sky of the stored place and time; false (the user told why) when
    // there is none, and nothing changes.
    bool TakeSetting();
    // The sky at `when` from the place of the chart; false (told why) when
    // it cannot be worked out, and the time step stays.
    bool StepTo(sky::UtcInstant when);
    void Redraw();
    bool MouseTurns() const;
    // The panel of what the chart shows at chart column x, with its place in the sky.
    void ShowFacts(const InfoText& lines, const std::string& commonName, const sky::Target& target,
                   const sky::Horizontal& seen, int x);

    ChartHost& host_;
    ChartScene scene_;
    TInfoPanel& info_;
    const KeyedSettings& keyed_;
    TonightSky sky_;
    HorizonView facing_;
    ViewState view_;  // the catalogue layers' view: its current constellation, picked out
    std::vector<TonightObject> drawn_;
    std::vector<WhatsUpEntry> whatsUp_;
    struct Drag {
        Pixel from;
        HorizonView start;
    };
    std::optional<Drag> drag_;  // the left button is held on the chart
};

}  // namespace ardow
