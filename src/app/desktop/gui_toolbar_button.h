#pragma once

// The button that shows a command on one of a window's toolbars, for views that anchor a popup or a
// hint to it; null where no toolbar shows the command.

#include <QAction>
#include <QToolBar>
#include <QWidget>

namespace corvane {

inline QWidget* toolbarButtonFor(const QWidget& window, QAction* a) {
    if (!a) return nullptr;
    for (QToolBar* tb : window.findChildren<QToolBar*>())
        if (QWidget* w = tb->widgetForAction(a)) return w;
    return nullptr;
}

}  // namespace corvane
