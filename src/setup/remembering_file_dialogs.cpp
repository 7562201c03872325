/*
 * Wraps another FileDialogs and steers each request to the folder last used for its kind. Both
 * dialog calls follow the same path: redirect the request, show the wrapped dialog, then record
 * the folder of the result.
 */
#include "setup/remembering_file_dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace corvane {

QString RememberingFileDialogs::kindOf(const QString& folder) {
    if (folder.isEmpty()) return QString();
    // cleanPath drops a trailing slash, after which fileName() would be empty: "data/Saved/"
    // becomes "data/Saved" and gives "Saved".
    return QFileInfo(QDir::cleanPath(folder)).fileName();
}

std::optional<QString> RememberingFileDialogs::getSaveFileName(const FileDialogRequest& request) {
    const std::optional<QString> chosen = m_dialogs.getSaveFileName(redirected(request));
    // The original request is passed, not the redirected one, so the kind is still derived from
    // the default folder. Otherwise the choice would be filed under the remembered folder's name.
    remember(request, chosen);
    return chosen;
}

std::optional<QString> RememberingFileDialogs::getOpenFileName(const FileDialogRequest& request) {
    const std::optional<QString> chosen = m_dialogs.getOpenFileName(redirected(request));
    remember(request, chosen);
    return chosen;
}

FileDialogRequest RememberingFileDialogs::redirected(const FileDialogRequest& request) const {
    const auto it = m_lastFolders.find(kindOf(request.folder));
    if (it == m_lastFolders.end() || !QFileInfo(it->second).isDir()) return request;
    FileDialogRequest moved = request;
    moved.folder = it->second;
    // A full path offered in the default folder keeps its name in the remembered one.
    const QFileInfo offered(request.fileName);
    if (!request.fileName.isEmpty() && offered.isAbsolute() &&
        QDir::cleanPath(offered.absolutePath()) == QDir::cleanPath(request.folder))
        moved.fileName = QDir(it->second).filePath(offered.fileName());
    return moved;
}

void RememberingFileDialogs::remember(const FileDialogRequest& request, const std::optional<QString>& chosen) {
    const QString kind = kindOf(request.folder);
    // A cancelled dialog keeps the folder remembered earlier.
    if (!chosen || kind.isEmpty()) return;
    m_lastFolders[kind] = QFileInfo(*chosen).absolutePath();
}

}  // namespace corvane
