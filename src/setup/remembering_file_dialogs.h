#pragma once

// File dialogs that start where the user last went. Each kind of dialog is named by the folder it
// starts in by default (the last part of its name: "Saved", "Export", ...); once a file has been
// chosen in another folder, the next dialog of that kind opens there instead, with the offered
// file name moved along. A remembered folder that no longer exists is passed over.

#include <map>

#include "core/file_dialogs.h"

namespace corvane {

class RememberingFileDialogs : public FileDialogs {
public:
    explicit RememberingFileDialogs(FileDialogs& dialogs) : m_dialogs(dialogs) {}

    std::optional<QString> getSaveFileName(const FileDialogRequest& request) override;
    std::optional<QString> getOpenFileName(const FileDialogRequest& request) override;

    // Kind of dialog -> folder of the last chosen file (kept in the settings file between runs).
    const std::map<QString, QString>& lastFolders() const { return m_lastFolders; }
    void setLastFolders(std::map<QString, QString> folders) { m_lastFolders = std::move(folders); }

    // The kind of a dialog that starts in `folder` (empty: a dialog without a folder of its own).
    static QString kindOf(const QString& folder);

private:
    FileDialogRequest redirected(const FileDialogRequest& request) const;
    void remember(const FileDialogRequest& request, const std::optional<QString>& chosen);

    FileDialogs& m_dialogs;
    std::map<QString, QString> m_lastFolders;
};

}  // namespace corvane
