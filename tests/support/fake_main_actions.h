#pragma once

// The main window's commands for hosts that stand in for the main window: the host's own action
// where it made one (named as the main window names the command), and a hidden, plain action of
// that name for every other command, so a view finds every member filled as in the program.

#include <QAction>
#include <QObject>
#include <functional>
#include <string>
#include <string_view>

#include "ui/main/main_actions.h"

namespace corvane::testing {

inline MainActions fakeMainActions(QObject* parent, const std::function<QAction*(const std::string&)>& own) {
    MainActions actions;
    for (const MainActionName& n : mainActionNames()) {
        const std::string name(n.name);
        QAction* a = own(name);
        if (!a) {
            a = new QAction(QString::fromStdString(name), parent);
            a->setObjectName(QString::fromStdString(name));
            a->setVisible(false);
        }
        actions.*n.member = a;
    }
    return actions;
}

// A command by the name the main window gives it, for tests that walk tables of names; nullptr
// for a name that is no command.
inline QAction* commandNamed(const MainActions& actions, std::string_view name) {
    for (const MainActionName& n : mainActionNames())
        if (n.name == name) return actions.*n.member;
    return nullptr;
}

}  // namespace corvane::testing
