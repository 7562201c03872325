#pragma once

// Every file dialog of the program goes through this interface, as message boxes go through
// Messages: tests answer the dialogs with a file name (or a cancel) and see what each one offered,
// and no nested event loop is left for a test to reach.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace corvane {

// What a dialog offers when it opens.
struct FileDialogRequest {
    QString title;
    QString folder;           // where it starts
    QString fileName;         // the name filled in (a full path or a bare name; empty: none)
    QString defaultSuffix;    // added to a typed name without an extension ("csv", no dot)
    QStringList filters;      // "CSV files(*.csv)", "All files(*.*)"
    int selectedFilter = 0;   // the entry of `filters` chosen at first
    QWidget* over = nullptr;  // the window the dialog opens over (a tool window that stays on top);
                              // nullptr: the main window
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<QString> getSaveFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> getOpenFileName(const FileDialogRequest& request) = 0;
};

// Records every request; answers with the queued names in turn (an empty name is a cancel), then
// with a cancel.
class RecordingFileDialogs : public FileDialogs {
public:
    std::optional<QString> getSaveFileName(const FileDialogRequest& request) override { return answer(request); }
    std::optional<QString> getOpenFileName(const FileDialogRequest& request) override { return answer(request); }

    std::vector<FileDialogRequest> asked;
    QStringList answers;

private:
    std::optional<QString> answer(const FileDialogRequest& request) {
        asked.push_back(request);
        const QString name = answers.isEmpty() ? QString() : answers.takeFirst();
        if (name.isEmpty()) return std::nullopt;
        return name;
    }
};

}  // namespace corvane
