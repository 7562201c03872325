/*
 * Runs a modal Qt save dialog set up from a request and returns the one chosen path, or an empty
 * string on cancel.
 */
#include "ui/tools/save_file_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace corvane {

QString chooseSaveFileWithDialog(QWidget* parent, const SaveFileRequest& request) {
    // "Name|pattern|Name|pattern" becomes the dialog's "Name (pattern)" entries.
    const QStringList parts = request.filter.split(QLatin1Char('|'));
    QStringList filters;
    // A trailing name without a pattern is dropped: "All files|*.*|x" splits into three parts, so
    // i = 0 gives "All files (*.*)" and i = 2 ends the loop.
    for (int i = 0; i + 1 < parts.size(); i += 2) filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    QFileDialog dialog(parent, request.caption, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    if (request.selectedEntry >= 0 && request.selectedEntry < filters.size())
        dialog.selectNameFilter(filters[request.selectedEntry]);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(QDir(request.folder).filePath(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

}  // namespace corvane
