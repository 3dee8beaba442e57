// Tonight's sky in the chart image: the place and time it is worked out for,
// its keys, identification on it, and the What's Up list.
#include "interact/tonight_chart.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "chart/catalogue.h"
#include "chart/renderer.h"
#include "settings/sky_setting.h"
#include "sky/zones.h"
#include "ui/dialogs.h"
#include "ui/panel_parts.h"

namespace ardow {

namespace {

constexpr const char* kCaption = "Tonight's Sky";

void Tell(const std::string& text) { ui::Dialogs().MessageBox(text, kCaption, ui::Buttons::Ok, ui::Icon::Warning); }

}  // namespace

TTonightChart::TTonightChart(ChartHost& host, const ChartScene& scene, TInfoPanel& info, const KeyedSettings& keyed)
    : host_(host), scene_(scene), info_(info), keyed_(keyed) {
    view_.CurrentConst = kNoConstellation;
    WhatsUpGroup = ui::MakeGroup(scene_.window, "What's Up", 8, 5, 321, 413);
    WhatsUpList = std::make_unique<ui::ListBox>(*WhatsUpGroup);
    WhatsUpList->SetBounds(8, 22, 305, 345);
    WhatsUpList->OnClick = [this](int index) { WhatsUpListClick(index); };
    WhatsUpList->OnEscape = [this] { WhatsUpCloseClick(); };
    WhatsUpCloseButton = std::make_unique<ui::Button>(*WhatsUpGroup, "Close", ui::Glyph::Cancel);
    WhatsUpCloseButton->SetBounds(118, 374, 85, 29);
    WhatsUpCloseButton->SetCancel(true);
    WhatsUpCloseButton->OnClick = [this] { WhatsUpCloseClick(); };
}

bool TTonightChart::TakeSetting() {
    std::vector<std::string> problems;
    const SkySetting setting = SkySettingOf(keyed_, problems);
    const TonightPlace place = PlaceShown(setting, "choose your place in File > Options > Location...", problems);
    const sky::UtcInstant when = InstantShown(setting, place, problems);
    std::string told;
    for (const std::string& p : problems) told += (told.empty() ? "" : "\n") + p;
    if (!told.empty()) Tell(told);
    const auto tonight = TonightSkyAt(place, when);
    if (!tonight.Ok()) {
        Tell(sky::SkyErrorText(tonight.Error));
        return false;
    }
    sky_ = tonight.Value;
    return true;
}

bool TTonightChart::StepTo(sky::UtcInstant when) {
    const auto tonight = TonightSkyAt(sky_.Place, when);
    if (!tonight.Ok()) {
        ui::Dialogs().ShowMessage(sky::SkyErrorText(tonight.Error));
        return false;
    }
    sky_ = tonight.Value;
    return true;
}

void TTonightChart::ChartTonightClick() {
    if (!TakeSetting()) return;
    scene_.mode.StarChartShown = false;
    scene_.mode.TonightShown = true;
    facing_ = HorizonView{};
    view_.CurrentConst = kNoConstellation;
    host_.LoadOptions(4);
    Redraw();
}

void TTonightChart::SettingChanged() {
    if (scene_.mode.TonightShown && TakeSetting()) Redraw();
}

void TTonightChart::Redraw() { host_.DrawChart(); }

void TTonightChart::Draw(ui::Canvas& canvas, const OptionRecord& options, PlottedTable& plotted) {
    drawn_ = DrawTonightChart(canvas, sky_, facing_, view_, scene_.geometry, options, scene_.colors, plotted,
                              ChartExtrasFrom(keyed_));
}

void TTonightChart::KeyDown(int key) {
    if (!scene_.mode.TonightShown) return;
    if (const auto step = TimeStepOf(ui::KeyText())) {
        const auto next = Stepped(sky_.Sky.Frame.When(), *step, sky_.Place.Zone);
        if (!next.Ok()) {
            ui::Dialogs().ShowMessage(sky::SkyErrorText(next.Error));
            return;
        }
        if (StepTo(next.Value)) Redraw();
        return;
    }
    if (key == 'N') {
        if (StepTo(sky::UtcNow())) Redraw();
        return;
    }
    if (!StepFacing(facing_, key)) return;
    if (facing_.IsZenithView()) view_.CurrentConst = kNoConstellation;
    Redraw();
}

void TTonightChart::IdentifyObject(int x, int y) {
    if (host_.OtherPanelOpen()) return;
    const Pixel c = ChartPixel(scene_.chart, x, y);
    std::optional<InfoText> lines;
    std::string commonName;
    sky::Target target;
    sky::Horizontal seen;
    // A star or Messier object as on the star chart, else the disk of a body
    // (the one drawn last, on top, first).
    const auto pixel = FindObjectPixel(scene_.chart.picture(), c.X, c.Y, ui::RedOf(scene_.colors.StarsColor.get()),
                                       ui::RedOf(scene_.colors.MObjectColor.get()));
    if (const auto entry = pixel ? FindPlottedObject(scene_.plotted, *pixel) : std::nullopt) {
        if (const auto facts = info_.FactsOf(*entry)) {
            lines = facts->lines;
            commonName = facts->commonName;
            target = facts->place;
            seen = sky_.Sky.Frame.SeeStar(facts->place).Observed;
        }
    }
    for (auto o = drawn_.rbegin(); !lines && o != drawn_.rend(); ++o) {
        const int dx = o->At.X - c.X, dy = o->At.Y - c.Y, reach = o->Radius + 2;
        if (!o->Body || dx * dx + dy * dy > reach * reach) continue;
        lines = BodyInfo(*o->Body, sky_.Sky);
        target = *o->Body;
        seen = o->Seen;
    }
    if (lines) ShowFacts(*lines, commonName, target, seen, c.X);
}

void TTonightChart::ShowFacts(const InfoText& lines, const std::string& commonName, const sky::Target& target,
                              const sky::Horizontal& seen, int x) {
    scene_.window.SetBusyCursor(true);
    const SkyText sky = SkyLines(target, seen, sky_);
    scene_.window.SetBusyCursor(false);
    info_.ShowLines(lines, commonName, {sky.begin(), sky.end()}, info_.LeftAwayFrom(x));
    scene_.mode.InfoShown = true;
}

// ---- the mouse ----

bool TTonightChart::MouseTurns() const {
    return scene_.mode.TonightShown && !scene_.mode.QuizActive && !host_.OtherPanelOpen();
}

void TTonightChart::ChartMouseDown(int x, int y) {
    drag_.reset();
    if (MouseTurns()) drag_ = Drag{ChartPixel(scene_.chart, x, y), facing_};
}

void TTonightChart::ChartMouseMove(int x, int y) {
    if (!drag_ || !MouseTurns()) return;
    const auto turned =
        DraggedFacing(drag_->start, sky_.Sky.Frame, scene_.geometry, drag_->from, ChartPixel(scene_.chart, x, y));
    if (!turned) return;
    facing_ = *turned;
    Redraw();
}

void TTonightChart::ChartMouseUp() { drag_.reset(); }

void TTonightChart::ChartMouseWheel(int x, int y, int notches) {
    if (!MouseTurns() || drag_) return;
    if (WheelFacing(facing_, sky_.Sky.Frame, scene_.geometry, ChartPixel(scene_.chart, x, y), notches)) Redraw();
}

// ---- Find ----

void TTonightChart::NameBodies(NameIndex& names) const {
    names.Remove(NamedKind::SkyOfTheMoment);
    if (!scene_.mode.TonightShown) return;
    for (const sky::Body body : sky::kBodies) {
        const std::string name = sky::BodyName(body);
        names.Add({NamedKind::SkyOfTheMoment, int(sky::BodyIndex(body)), name, sky::IsPlanet(body) ? "planet" : ""},
                  {name});
    }
}

bool TTonightChart::ShowFound(const NamedObject& object) {
    if (!scene_.mode.TonightShown) return false;
    sky::Target target;
    sky::Horizontal seen;
    std::string name = object.title;
    int16_t picked = kNoConstellation;
    if (object.kind == NamedKind::SkyOfTheMoment) {
        if (object.number < 0 || std::size_t(object.number) >= sky::kBodies.size()) return false;
        const sky::Body body = sky::kBodies[std::size_t(object.number)];
        target = body;
        seen = sky_.Sky.Of(body).Seen.Observed;
        if (!sky::IsPlanet(body)) name = "The " + name;
    } else if (object.kind != NamedKind::LunarFeature && object.placed) {
        const sky::Equatorial place{double(object.raHours), double(object.decDegrees)};
        target = place;
        seen = sky_.Sky.Frame.SeeStar(place).Observed;
        picked = int16_t(object.con);
    } else {
        return false;
    }
    if (seen.AltDeg < 0) {
        scene_.window.SetBusyCursor(true);
        const std::string text = BelowHorizonText(name, target, sky_);
        scene_.window.SetBusyCursor(false);
        ui::Dialogs().MessageBox(text, "Find", ui::Buttons::Ok, ui::Icon::Information);
        return true;
    }
    // Faced at the field the user has zoomed to, or the facing view's own from the zenith view.
    const int field = facing_.IsZenithView() ? kDefaultFacingField : facing_.FieldDeg;
    facing_ = FacingOn(seen);
    facing_.FieldDeg = field;
    view_.CurrentConst = picked;
    Redraw();
    if (object.kind == NamedKind::Constellation) return true;

    // The ring of the centring panel, round the disk of a body; then the panel.
    if (const auto* body = std::get_if<sky::Body>(&target)) {
        for (const TonightObject& o : drawn_)
            if (o.Body == *body) {
                DrawRing(scene_.chart.picture().canvas(), o.At, std::max(kMessierRingRadius, o.Radius + 2),
                         scene_.colors.MObjectColor.get());
                scene_.chart.PictureChanged();
                ShowFacts(BodyInfo(*body, sky_.Sky), "", target, o.Seen, o.At.X);
            }
        return true;
    }
    const auto entry = info_.PlottedEntry(object.kind == NamedKind::Star ? 'S' : 'M', object.number);
    const Pixel at = entry ? Pixel{scene_.plotted.PlottedObjects[std::size_t(*entry)].X,
                                   scene_.plotted.PlottedObjects[std::size_t(*entry)].Y}
                           : HorizonProjection(sky_.Sky.Frame, facing_, scene_.geometry)
                                 .Project(object.raHours, object.decDegrees);
    DrawRing(scene_.chart.picture().canvas(), at, kMessierRingRadius, scene_.colors.MObjectColor.get());
    scene_.chart.PictureChanged();
    if (const auto facts = entry ? info_.FactsOf(*entry) : std::nullopt)
        ShowFacts(facts->lines, facts->commonName, facts->place, seen, at.X);
    return true;
}

void TTonightChart::WhatsUpClick() {
    if (!scene_.mode.TonightShown) ChartTonightClick();
    if (!scene_.mode.TonightShown) return;
    std::vector<std::string> names;
    // The 88 constellations: every code below the second part of Serpens.
    for (int code = 0; code < kSerpensCauda; ++code) {
        std::string name = ConstellationFromLine(scene_.constList.Item(code)).Name;
        names.push_back(name.empty() ? ConstAbbrev[code] : name);
    }
    whatsUp_ = WhatsUp(sky_.Sky, ReadConstRecords(), names,
                       LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount));
    WhatsUpList->Clear();
    for (const WhatsUpEntry& e : whatsUp_) WhatsUpList->AddItem(e.Text);
    WhatsUpGroup->Show();
    WhatsUpList->SetFocus();
    host_.DisableMenus();
}

void TTonightChart::WhatsUpListClick(int index) {
    WhatsUpCloseClick();
    if (index < 0 || std::size_t(index) >= whatsUp_.size()) return;
    facing_ = FacingOn(whatsUp_[std::size_t(index)].Seen);
    view_.CurrentConst = whatsUp_[std::size_t(index)].Constellation;
    Redraw();
}

void TTonightChart::WhatsUpCloseClick() {
    host_.HideAndRepaint(*WhatsUpGroup);
    host_.EnableMenus();
}

}  // namespace ardow
