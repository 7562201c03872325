#pragma once

#include <QPointer>
#include <QWidget>

#include "core/messages.h"

namespace corvane {

// The GUI's message boxes: modal QMessageBox dialogs over the given parent window.
class MessageBoxMessages : public Messages {
public:
    explicit MessageBoxMessages(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    void show(const QString& text, MessageKind kind = MessageKind::Information) override;
    bool askYesNo(const QString& text) override;

private:
    QPointer<QWidget> m_parent;
};

}  // namespace corvane
