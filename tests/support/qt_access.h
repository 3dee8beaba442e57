#pragma once
// The Qt objects behind the program's controls and menus, for tests and
// benchmarks that look at what Qt shows (fonts, cursors, geometry, events).
#include "ui/controls.h"
#include "ui/qt_bridge.h"

namespace ui::test {

inline QWidget* WidgetOf(const Control& c) { return QtAccess::Widget(c); }
inline QWidget* ClientOf(const Container& c) { return QtAccess::Client(c); }
inline QMenu* MenuOf(const Menu& m) { return QtAccess::MenuOf(m); }
inline QAction* ActionOf(const MenuItem& item) { return QtAccess::Action(item); }

}  // namespace ui::test
