#include "app/desktop/gui_view_group.h"

#include <QAction>

#include "app/desktop/frm_main.h"

namespace corvane {

namespace {

struct ViewCommands {
    const char* panel;  // the central area's name of the view
    MainActionMember button;
    MainActionMember menuItem;
};

// One view to a line.
// clang-format off
constexpr ViewCommands kViews[] = {
    {"cartesian", &MainActions::tbCartesian, &MainActions::Cartesian1},
    {"smith", &MainActions::tbSmith, &MainActions::Smith1},
    {"single", &MainActions::tbSingleFreqView, &MainActions::Singlefrequency1},
    {"fsm", &MainActions::tbFSM, &MainActions::FSM1},
    {"timedomain", &MainActions::tbTimeDomain, &MainActions::Timedomain1},
};
// clang-format on

}  // namespace

ViewGroup::ViewGroup(TfrmMain& main) : QObject(&main), m_main(main) {}

void ViewGroup::install() {
    connect(&m_main, &TfrmMain::viewChanged, this, &ViewGroup::sync);
    for (int v = 0; v < static_cast<int>(std::size(kViews)); ++v) {
        // Connected after the views' own handlers, so these run once those are done.
        if (QAction* b = (m_main.actions().*kViews[v].button)) connect(b, &QAction::triggered, this, &ViewGroup::sync);
        if (QAction* item = (m_main.actions().*kViews[v].menuItem))
            connect(item, &QAction::triggered, this, [this, v] { menuItemTriggered(v); });
    }
    sync();
}

void ViewGroup::menuItemTriggered(int v) {
    const ViewCommands& view = kViews[v];
    const QAction* button = (m_main.actions().*view.button);
    if (m_main.currentView() == QLatin1String(view.panel) && button && !button->isChecked()) {
        if (QAction* cartesian = m_main.actions().tbCartesian) cartesian->trigger();
    }
    sync();
}

void ViewGroup::sync() {
    const QString shown = m_main.currentView();
    for (const ViewCommands& view : kViews) {
        const bool on = shown == QLatin1String(view.panel);
        QAction* button = (m_main.actions().*view.button);
        // The shown view's button first: the exclusive group then releases the others.
        if (button && on) button->setChecked(true);
    }
    for (const ViewCommands& view : kViews) {
        const bool on = shown == QLatin1String(view.panel);
        if (QAction* button = (m_main.actions().*view.button); button && !on) button->setChecked(false);
        if (QAction* item = (m_main.actions().*view.menuItem)) item->setChecked(on);
    }
}

}  // namespace corvane
