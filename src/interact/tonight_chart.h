#pragma once
// Charts > Tonight's Sky: the sky above the user's place at the time, in the
// chart image; its keys turn and zoom the view and step the time, a click
// identifies what it shows, and Charts > What's Up lists what is up.
#include <memory>
#include <string>
#include <vector>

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

    ChartHost& host_;
    ChartScene scene_;
    TInfoPanel& info_;
    const KeyedSettings& keyed_;
    TonightSky sky_;
    HorizonView facing_;
    ViewState view_;  // the catalogue layers' view: its current constellation, picked out
    std::vector<TonightObject> drawn_;
    std::vector<WhatsUpEntry> whatsUp_;
};

}  // namespace ardow
