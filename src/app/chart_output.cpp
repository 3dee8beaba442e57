// File > Export Chart... and File > Print Chart...: the chart on the screen,
// as it is shown (a quiz's chart with its question, never its answer), as the
// screen's pixels or again in vectors on paper.
#include <optional>
#include <string>

#include <strings.h>

#include "app/ardo_main_form.h"
#include "app/file_locations.h"
#include "chart/chart_page.h"
#include "settings/keyed_settings.h"
#include "ui/dialogs.h"
#include "ui/files.h"
#include "ui/print_document.h"

namespace ardow {

namespace {

constexpr const char* kExportCaption = "Export Chart";
constexpr const char* kPrintCaption = "Print Chart";
// The title of the document, as ardow-chart gives it.
constexpr const char* kDocumentTitle = "Ardo Night Tutor chart";

void Warn(const std::string& text, const char* caption) {
    ui::Dialogs().MessageBox(text, caption, ui::Buttons::Ok, ui::Icon::Warning);
}

// A wide chart goes on landscape paper.
bool Landscape(const ui::Picture& shown) { return shown.Width() >= shown.Height(); }

// The picture as a quiz asked its question: a quiz shows the right answer on
// it after a miss, and that stays on the screen, but a chart for a class must
// not give it away. Drawn again without those marks, the pixels are exactly
// the question's.
const ui::Picture& QuestionOf(const ui::Picture& shown, ui::Picture& question) {
    if (!shown.ShowsAnswer()) return shown;
    question.Create(shown.Width(), shown.Height());
    shown.Redraw(question.canvas(), {}, {}, ui::Picture::Marks::Question);
    return question;
}

}  // namespace

std::optional<ChartFileKind> ChartFileKindOf(const std::string& path) {
    const auto endsWith = [&path](const char* end) {
        const std::size_t n = std::char_traits<char>::length(end);
        return path.size() > n && strcasecmp(path.c_str() + path.size() - n, end) == 0;
    };
    if (endsWith(".png")) return ChartFileKind::Png;
    if (endsWith(".svg")) return ChartFileKind::Svg;
    if (endsWith(".pdf")) return ChartFileKind::Pdf;
    return std::nullopt;
}

ui::Image* TArdoMainForm::ShownChart() const {
    // Image2 lies over the chart. A picture there with marks drawn on it is a
    // chart: the labelled Moon, the lunar quiz's Moon with its mark; the title
    // and the Greek quiz's background are none.
    if (Image2->Visible()) return Image2->picture().HasMarks() ? Image2.get() : nullptr;
    return Image1->Visible() ? Image1.get() : nullptr;
}

std::string TArdoMainForm::ShownChartCaption(const ui::Image& shown) const {
    // A browsed star chart says where it is; a quiz's chart says nothing that
    // could give its question away, nor does the Moon need it.
    return Mode.StarChartShown && &shown == Image1.get() ? ChartCaption(View) : std::string();
}

void TArdoMainForm::ExportChartClick() {
    ui::Image* shown = ShownChart();
    if (!shown) {
        Warn("There is no chart on the screen to export.", kExportCaption);
        return;
    }
    const std::optional<std::string> path = ui::Dialogs().AskSaveFile(
        kExportCaption, "chart.png",
        {{"PNG picture", "png"}, {"SVG drawing", "svg"}, {"PDF document", "pdf"}});
    if (!path) return;
    if (const std::optional<std::string> own = ProgramFileAt(*path)) {
        Warn("The chart was not saved: \"" + *path + "\" would replace " + *own + ", one of the program's own files.",
             kExportCaption);
        return;
    }
    const std::optional<ChartFileKind> kind = ChartFileKindOf(*path);
    if (!kind) {
        Warn("A chart is exported as a PNG picture (.png), an SVG drawing (.svg) or a PDF document (.pdf): \"" +
                 *path + "\" is none of them.",
             kExportCaption);
        return;
    }
    ui::RemoveStaleTemporaries(*path);
    window_.SetBusyCursor(true);
    ui::Picture question;
    const ui::Picture& picture = QuestionOf(shown->picture(), question);
    ui::WriteResult saved;
    if (*kind == ChartFileKind::Png) {
        saved = picture.SavePng(*path);
    } else {
        ui::PrintDocument document(*kind == ChartFileKind::Pdf ? ui::DocumentFormat::Pdf : ui::DocumentFormat::Svg,
                                   kDocumentTitle, ui::Paper::A4, Landscape(picture));
        DrawShownPage(document, picture, ColorSettings, PrintPaletteOf(Keyed), ShownChartCaption(*shown));
        saved = ui::WriteFileAtomic(*path, document.Finish());
    }
    window_.SetBusyCursor(false);
    if (!saved) Warn(saved.message, kExportCaption);
}

void TArdoMainForm::PrintChartClick() {
    ui::Image* shown = ShownChart();
    if (!shown) {
        Warn("There is no chart on the screen to print.", kPrintCaption);
        return;
    }
    ui::Picture question;
    const ui::Picture& picture = QuestionOf(shown->picture(), question);
    ui::Dialogs().Print(kDocumentTitle, Landscape(picture), [&](ui::PrintDocument& document) {
        DrawShownPage(document, picture, ColorSettings, PrintPaletteOf(Keyed), ShownChartCaption(*shown));
    });
}

}  // namespace ardow
