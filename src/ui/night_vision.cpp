// Night vision: everything the program shows in dim red on black. Pictures are
// turned red as they are painted; widgets take a red palette in place of the
// one the program gave them, which is kept and given back when it ends.
#include <QApplication>
#include <QVariant>
#include <QWidget>

#include "ui/controls.h"
#include "ui/qt_bridge.h"
#include "ui/widgets.h"

namespace ui {

namespace {

// The property holding the palette the program gave a widget.
constexpr const char* kOwnPalette = "ardowOwnPalette";

bool g_night = false;
QPalette g_dayApplication;  // the application's palette, while night vision is on

// Dim red text and lines on black.
QPalette NightPalette() {
    const QColor text(200, 0, 0), faint(96, 0, 0), black(0, 0, 0);
    QPalette p;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor ink = disabled ? faint : text;
        p.setColor(group, QPalette::Window, black);
        p.setColor(group, QPalette::Base, black);
        p.setColor(group, QPalette::AlternateBase, QColor(16, 0, 0));
        p.setColor(group, QPalette::ToolTipBase, black);
        p.setColor(group, QPalette::Button, QColor(40, 0, 0));
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                          QPalette::Link, QPalette::LinkVisited})
            p.setColor(group, role, ink);
        p.setColor(group, QPalette::BrightText, disabled ? faint : QColor(255, 0, 0));
        p.setColor(group, QPalette::PlaceholderText, faint);
        p.setColor(group, QPalette::Light, QColor(96, 0, 0));
        p.setColor(group, QPalette::Midlight, QColor(64, 0, 0));
        p.setColor(group, QPalette::Mid, QColor(32, 0, 0));
        p.setColor(group, QPalette::Dark, QColor(24, 0, 0));
        p.setColor(group, QPalette::Shadow, black);
        p.setColor(group, QPalette::Highlight, QColor(96, 0, 0));
        p.setColor(group, QPalette::HighlightedText, disabled ? faint : QColor(230, 0, 0));
    }
    return p;
}

// The widget's own palette with each colour it sets replaced by the night one.
QPalette NightOf(const QPalette& own) {
    const QPalette night = NightPalette();
    QPalette p = own;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            if (own.isBrushSet(group, r)) p.setBrush(group, r, night.brush(group, r));
        }
    return p;
}

void ShowPalette(QWidget* w, const QPalette& own) { w->setPalette(g_night ? NightOf(own) : own); }

}  // namespace

Color NightColor(Color c) {
    // The colour's brightness (ITU-R BT.601 weights) as red, white at 200.
    const long luma = 299L * RedOf(c) + 587L * GreenOf(c) + 114L * BlueOf(c);
    return Rgb(uint8_t((luma * 200 + 127500) / 255000), 0, 0);
}

bool NightVision() { return g_night; }

QPalette DayPalette() { return g_night ? g_dayApplication : QApplication::palette(); }

void ChangePalette(QWidget* w, const std::function<void(QPalette&)>& change) {
    QPalette own;
    if (const QVariant kept = w->property(kOwnPalette); kept.isValid()) {
        own = kept.value<QPalette>();
    } else if (!g_night || w->testAttribute(Qt::WA_SetPalette)) {
        own = w->palette();
    } else {
        own = DayPalette();  // a widget without colours of its own: nothing of it is set yet
        own.setResolveMask(0);
    }
    change(own);
    w->setProperty(kOwnPalette, QVariant::fromValue(own));
    ShowPalette(w, own);
}

void SetNightVision(bool on) {
    if (on == g_night) return;
    const QList<QWidget*> widgets = QApplication::allWidgets();
    // Palettes given before this is first turned on are kept now.
    for (QWidget* w : widgets)
        if (w->testAttribute(Qt::WA_SetPalette) && !w->property(kOwnPalette).isValid())
            w->setProperty(kOwnPalette, QVariant::fromValue(w->palette()));
    if (on) g_dayApplication = QApplication::palette();
    g_night = on;
    QApplication::setPalette(on ? NightPalette() : g_dayApplication);
    for (QWidget* w : widgets) {
        if (const QVariant kept = w->property(kOwnPalette); kept.isValid()) ShowPalette(w, kept.value<QPalette>());
        if (auto* button = dynamic_cast<ButtonWidget*>(w); button && button->glyph != Glyph::None)
            button->setIcon(GlyphIcon(button->glyph));
        w->update();
    }
}

}  // namespace ui
