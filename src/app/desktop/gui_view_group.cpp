#include "app/desktop/gui_view_group.h"

#include <QAction>

#include "app/desktop/frm_main.h"

namespace corvane {

namespace {

struct ViewCommands {
    const char* panel;  // the central area's name of the view
    const char* button;
    const char* menuItem;
};

// One view to a line.
// clang-format off
constexpr ViewCommands kViews[] = {
    {"cartesian", "tbCartesian", "Cartesian1"},
    {"smith", "tbSmith", "Smith1"},
    {"single", "tbSingleFreqView", "Singlefrequency1"},
    {"fsm", "tbFSM", "FSM1"},
    {"timedomain", "tbTimeDomain", "Timedomain1"},
};
// clang-format on

}  // namespace

ViewGroup::ViewGroup(TfrmMain& main) : QObject(&main), m_main(main) {}

void ViewGroup::install() {
    connect(&m_main, &TfrmMain::viewChanged, this, &ViewGroup::sync);
    for (int v = 0; v < static_cast<int>(std::size(kViews)); ++v) {
        // Connected after the views' own handlers, so these run once those are done.
        if (QAction* b = m_main.action(QString::fromLatin1(kViews[v].button)))
            connect(b, &QAction::triggered, this, &ViewGroup::sync);
        if (QAction* item = m_main.action(QString::fromLatin1(kViews[v].menuItem)))
            connect(item, &QAction::triggered, this, [this, v] { menuItemTriggered(v); });
    }
    sync();
}

void ViewGroup::menuItemTriggered(int v) {
    const ViewCommands& view = kViews[v];
    const QAction* button = m_main.action(QString::fromLatin1(view.button));
    if (m_main.currentView() == QLatin1String(view.panel) && button && !button->isChecked()) {
        if (QAction* cartesian = m_main.action(QStringLiteral("tbCartesian"))) cartesian->trigger();
    }
    sync();
}

void ViewGroup::sync() {
    const QString shown = m_main.currentView();
    for (const ViewCommands& view : kViews) {
        const bool on = shown == QLatin1String(view.panel);
        QAction* button = m_main.action(QString::fromLatin1(view.button));
        // The shown view's button first: the exclusive group then releases the others.
        if (button && on) button->setChecked(true);
    }
    for (const ViewCommands& view : kViews) {
        const bool on = shown == QLatin1String(view.panel);
        if (QAction* button = m_main.action(QString::fromLatin1(view.button)); button && !on) button->setChecked(false);
        if (QAction* item = m_main.action(QString::fromLatin1(view.menuItem))) item->setChecked(on);
    }
}

}  // namespace corvane
