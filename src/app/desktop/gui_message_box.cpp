/*
 * Shows messages as modal boxes over m_parent, with the icon chosen by kind. Both calls return
 * only after the user has answered, but events are still handled meanwhile, so timers can fire
 * during the wait.
 */
#include "app/desktop/gui_message_box.h"

#include <QMessageBox>

namespace corvane {

void MessageBoxMessages::show(const QString& text, MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            QMessageBox::information(m_parent, QStringLiteral("Corvane"), text);
            break;
        case MessageKind::Warning:
            QMessageBox::warning(m_parent, QStringLiteral("Corvane"), text);
            break;
        case MessageKind::Error:
            QMessageBox::critical(m_parent, QStringLiteral("Corvane"), text);
            break;
    }
}

// Only Yes gives true; No and the Escape key both give false.
bool MessageBoxMessages::askYesNo(const QString& text) {
    return QMessageBox::question(m_parent, QStringLiteral("Corvane"), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

}  // namespace corvane
