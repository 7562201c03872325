#pragma once

#include <QPointer>
#include <QWidget>

#include "core/file_dialogs.h"

namespace corvane {

// The GUI's file dialogs: modal QFileDialog windows over the given parent window.
class FileDialogBoxes : public FileDialogs {
public:
    explicit FileDialogBoxes(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    std::optional<QString> getSaveFileName(const FileDialogRequest& request) override;
    std::optional<QString> getOpenFileName(const FileDialogRequest& request) override;

private:
    std::optional<QString> run(const FileDialogRequest& request, bool save);
    QPointer<QWidget> m_parent;
};

}  // namespace corvane
