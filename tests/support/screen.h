#pragma once
// What a window shows: its client area as last painted into the window's own
// surface, without processing any pending event first; how a button is drawn.
#include <optional>

#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include "ui/controls.h"
#include "support/qt_access.h"

namespace ardow::test {

inline QImage ClientScreen(ui::MainWindow& window) {
    QWidget* top = ui::test::WidgetOf(window);
    const QPoint at = ui::test::ClientOf(window)->mapTo(top, QPoint(0, 0));
    const QImage all = top->screen()->grabWindow(top->winId()).toImage();
    return all.copy(QRect(at, ui::test::ClientOf(window)->size())).convertToFormat(QImage::Format_RGB32);
}

// Whether the button is drawn with the default frame: its pixels against those
// of the same button drawn both ways; nothing when it matches neither.
inline std::optional<bool> DrawnAsDefault(const ui::Button& button) {
    auto* b = static_cast<QPushButton*>(ui::test::WidgetOf(button));
    const QImage shown = b->grab().toImage();
    for (const bool framed : {true, false}) {
        QPushButton same(b->icon(), b->text(), b->parentWidget());
        same.setFont(b->font());
        same.setPalette(b->palette());
        same.setIconSize(b->iconSize());
        same.setGeometry(b->geometry());
        same.setEnabled(b->isEnabled());
        same.setAutoDefault(false);
        same.setDefault(framed);
        if (same.grab().toImage() == shown) return framed;
    }
    return std::nullopt;
}

}  // namespace ardow::test
