#pragma once

// The save dialog of the tool windows, as a replaceable function: the windows call it, tests put a
// chooser in its place that answers without a dialog.

#include <QString>
#include <functional>

class QWidget;

namespace corvane {

struct SaveFileRequest {
    QString caption;
    QString folder;         // where the dialog starts
    QString fileName;       // the name it proposes
    QString filter;         // "All files|*.*|All csv-files|*.csv" style, '|' between name and pattern
    int selectedEntry = 0;  // which filter entry is chosen at first
    QString defaultSuffix;  // added when the name has none
};

// The chosen path, or an empty text when the user cancelled.
using SaveFileChooser = std::function<QString(QWidget* parent, const SaveFileRequest& request)>;

// The standard file dialog.
QString chooseSaveFileWithDialog(QWidget* parent, const SaveFileRequest& request);

}  // namespace corvane
