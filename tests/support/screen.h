#pragma once
// What a window shows: its client area as last painted into the window's own
// surface, without processing any pending event first.
#include <QImage>
#include <QScreen>
#include <QWidget>

#include "ui/controls.h"

namespace ardow::test {

inline QImage ClientScreen(ui::MainWindow& window) {
    QWidget* top = window.widget();
    const QPoint at = window.client()->mapTo(top, QPoint(0, 0));
    const QImage all = top->screen()->grabWindow(top->winId()).toImage();
    return all.copy(QRect(at, window.client()->size())).convertToFormat(QImage::Format_RGB32);
}

}  // namespace ardow::test
