// Identifying a clicked star or Messier object.
#include "interact/identify.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "app/ardo_main_form.h"
#include "chart/catalogue.h"
#include "chart/real48.h"
#include "ui/platform.h"

namespace ardow {

// ---- the lines ----

std::string MessierTypeName(const std::string& code) {
    struct Type {
        const char* code;
        const char* name;
    };
    static constexpr Type kTypes[] = {{"GAL", "galaxy"},       {"PLN", "planetary nebula"}, {"DFN", "diffuse nebula"},
                                      {"OCL", "open cluster"}, {"GCL", "globular cluster"}, {"DBL", "double star"}};
    for (const Type& t : kTypes)
        if (code == t.code) return t.name;
    return {};
}

// A damaged catalogue may hold any number at all: outside the sky's ranges a
// position is not shown rather than shown as nonsense.
std::string RightAscensionLine(long double raHours) {
    if (!(raHours >= 0 && raHours < 24)) return "RA:  ";
    const long hours = long(std::trunc(raHours));
    const long minutes = RoundHalfEven((raHours - hours) * 60);
    return "RA:  " + std::to_string(hours) + "h " + std::to_string(minutes) + "m";
}

std::string DeclinationLine(long double decDeg) {
    if (!(decDeg >= -90 && decDeg <= 90)) return "Dec: ";
    const long degrees = long(std::trunc(decDeg));
    const long minutes = RoundHalfEven((std::fabs(decDeg) - std::labs(degrees)) * 60);
    return "Dec: " + std::to_string(degrees) + "d " + std::to_string(minutes) + "'";
}

namespace {

// Columns 2 to 22 of a constellation list line: the name field and the first
// two letters of the abbreviation, as the panel's line has room for.
std::string ConstLine(const std::string& constLine) {
    return "Const:" + (constLine.size() > 1 ? constLine.substr(1, 21) : std::string());
}

std::string Capitalised(std::string text) {
    if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

InfoText NamedStarInfo(const NamedStarRecord& star, const std::string& constLine) {
    return {"Star: " + star.Name.str(),
            ConstLine(constLine),
            RightAscensionLine(star.RA.get()),
            DeclinationLine(star.Dec.get()),
            "Mag: " + ui::FormatFixed1(star.Mag.get()),
            "Greek ID: " + star.GreekId.str(),
            ""};
}

InfoText MessierInfo(int number, const MessierRecord& object, const std::string& constLine) {
    // A bare catalogue number is an NGC number.
    const std::size_t idLength = object.OtherId.size();
    const char* ngc = idLength >= 1 && idLength <= 4 ? "NGC " : "";
    return {"M" + std::to_string(number) + ", " + Capitalised(MessierTypeName(object.ObjType.str())),
            ConstLine(constLine),
            RightAscensionLine(object.RA.get()),
            DeclinationLine(object.Dec.get()),
            "Mag: " + ui::FormatFixed1(object.MagTenths / 10.0L),
            "Size: " + object.Size.str(),
            "Other ID: " + std::string(ngc) + object.OtherId.str()};
}

// ---- the hit test ----

std::optional<Pixel> FindObjectPixel(const ui::Picture& chart, int cx, int cy, uint8_t starRed, uint8_t objectRed) {
    for (const Pixel& d : ProbeOffsets) {
        const int x = cx + d.X, y = cy + d.Y;
        if (x < 0 || y < 0 || x >= chart.Width() || y >= chart.Height()) continue;
        const uint8_t red = ui::RedOf(chart.Pixel(x, y));
        if (red == starRed || red == objectRed) return Pixel{int16_t(x), int16_t(y)};
    }
    return std::nullopt;
}

std::optional<int> FindPlottedObject(const PlottedTable& table, Pixel p) {
    for (int i = 0; i < table.PlottedCount; ++i) {
        const PlottedObject& o = table.PlottedObjects[std::size_t(i)];
        if (std::abs(o.X - p.X) <= 2 && std::abs(o.Y - p.Y) <= 2) return i;
    }
    return std::nullopt;
}

// ---- the panel ----

void TArdoMainForm::CreateInfoPanel() {
    ui::Panel& panel = *ObjInfoPanel;
    Bevel8 = std::make_unique<ui::Bevel>(panel);
    Bevel8->SetBounds(6, 6, 237, 174);
    for (std::size_t i = 0; i < InfoLines.size(); ++i) {
        InfoLines[i] = std::make_unique<ui::Label>(panel);
        InfoLines[i]->SetBounds(12, 12 + 24 * int(i), 224, 15);
    }
    ObjInfoButton = std::make_unique<ui::Button>(panel, "OK", ui::Glyph::Ok);
    ObjInfoButton->SetBounds(82, 188, 85, 29);
    ObjInfoButton->SetDefault(true);
    ObjInfoButton->OnClick = [this] { ObjInfoButtonClick(); };
}

void TArdoMainForm::IdentifyObject(int x, int y) {
    // A panel waiting for input keeps the chart under it out of play.
    if (OtherPanelOpen()) return;
    // The chart bitmap is shown centred in Image1: the pixel under the mouse.
    const ui::Picture& chart = Image1->picture();
    const int cx = x - Image1->Left() - (Image1->Width() - chart.Width()) / 2;
    const int cy = y - Image1->Top() - (Image1->Height() - chart.Height()) / 2;
    const auto pixel = FindObjectPixel(chart, cx, cy, ui::RedOf(ColorSettings.StarsColor.get()),
                                       ui::RedOf(ColorSettings.MObjectColor.get()));
    if (!pixel) return;
    const auto entry = FindPlottedObject(Plotted, *pixel);
    if (!entry) return;
    // The panel goes to the half away from the click.
    const int left = cx < Geometry.MidX ? Window().ClientWidth() - (ObjInfoPanel->Width() + 5) : 5;
    if (ShowObjectInfo(*entry, left)) Mode.InfoShown = true;
}

bool TArdoMainForm::ShowObjectInfo(int entry, int left) {
    const PlottedObject& o = Plotted.PlottedObjects[std::size_t(entry)];
    // The constellation list has one line per constellation; the second part of
    // Serpens is Serpens.
    const auto constLine = [this](int con) { return ConHlp->Item(con == kSerpensCauda ? kSerpens : con); };
    InfoText lines;
    if (o.Kind == 'S') {
        const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
        if (o.Number < 1 || std::size_t(o.Number) > stars.size()) return false;
        const NamedStarRecord& star = stars[std::size_t(o.Number - 1)];
        lines = NamedStarInfo(star, constLine(star.Con));
    } else {
        const auto objects = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
        if (o.Number < 1 || std::size_t(o.Number) > objects.size()) return false;
        const MessierRecord& object = objects[std::size_t(o.Number - 1)];
        lines = MessierInfo(o.Number, object, constLine(object.Con));
    }
    DisableMenus();
    for (std::size_t i = 0; i < lines.size(); ++i) InfoLines[i]->SetCaption(lines[i]);
    ObjInfoPanel->SetLeft(left);
    ObjInfoPanel->SetTop(10);
    ObjInfoPanel->Show();
    return true;
}

void TArdoMainForm::ObjInfoButtonClick() {
    ObjInfoPanel->Hide();
    Mode.InfoShown = false;
    if (!NavGroupBox->Visible()) EnableMenus();  // the pad keeps its lock
}

}  // namespace ardow
