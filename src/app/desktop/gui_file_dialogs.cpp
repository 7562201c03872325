/*
 * Turns a dialog request into a modal QFileDialog and gives back the chosen path, or nothing when
 * the user cancels. Opening and saving share run() and differ only in accept mode and in whether
 * the file must exist.
 */
#include "app/desktop/gui_file_dialogs.h"

#include <QDir>
#include <QFileDialog>

namespace corvane {

std::optional<QString> FileDialogBoxes::getSaveFileName(const FileDialogRequest& request) { return run(request, true); }

std::optional<QString> FileDialogBoxes::getOpenFileName(const FileDialogRequest& request) {
    return run(request, false);
}

std::optional<QString> FileDialogBoxes::run(const FileDialogRequest& request, bool save) {
    // A window named in the request goes before the general parent, which reads as null once that
    // widget is destroyed.
    QWidget* parent = request.over ? request.over : m_parent.data();
    QFileDialog dialog(parent, request.title.isEmpty() ? QStringLiteral("Corvane") : request.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
    if (!request.filters.isEmpty()) {
        dialog.setNameFilters(request.filters);
        // Index 0 needs no call, as the first filter is preselected; an index outside the list is
        // ignored.
        if (request.selectedFilter > 0 && request.selectedFilter < request.filters.size())
            dialog.selectNameFilter(request.filters[request.selectedFilter]);
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    // Blocks in a nested event loop, so timers and queued signals still run meanwhile.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
    return chosen.first();
}

}  // namespace corvane
