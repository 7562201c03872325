#pragma once

// TfrmLimitLines, "Limit lines": the limit tables of the chart's curves. A curve chosen at the top
// shows its segments in a table of start and stop frequency (MHz) and upper and lower value (an empty
// field: no limit on that side); segments are added and removed with the buttons below, limit files
// loaded and saved, and "&Apply" hands the checked tables over (the program stores them, draws them
// and tests the sweeps against them while "Test the limits after each sweep" is ticked). A field
// that holds no number, or a segment the rules refuse, is named in a message and nothing is applied.
// A tool window, opened modeless from the Tools menu.

#include <QWidget>
#include <array>
#include <vector>

#include "tools/limit_lines.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace corvane {

class FileDialogs;
class Messages;

class TfrmLimitLines : public QWidget {
    Q_OBJECT
public:
    // dialogs: where "Load file..." and "Save file..." ask for a file (nullptr: the buttons are
    // hidden); folder: where they start.
    TfrmLimitLines(Messages& messages, FileDialogs* dialogs, QString folder, QWidget* parent = nullptr);

    // Shows the tables as stored.
    void setTables(const LimitTables& tables);
    // The tables as edited, checked; the message names the curve, the row and the problem.
    Result<LimitTables> editedTables() const;

    // Brings the window up on the first curve of the mode that has segments (else the mode's first
    // curve).
    void open(bool reflection);

    // The buttons.
    void btnAddClick();
    void btnRemoveClick();
    void btnLoadClick();
    void btnSaveClick();
    bool btnApplyClick();

    // The curve shown (its index in the chart's trace table) and choosing another.
    int currentCurve() const;
    void showCurve(int curve);
    QTableWidget* table() const { return m_table; }
    QCheckBox* cbTest() const { return m_cbTest; }

signals:
    void applied(const LimitTables& tables);

private:
    using Row = std::array<QString, 4>;  // start, stop, upper, lower as typed
    void storeShownRows();
    void fillTable();
    void addRow(const Row& row);
    void loadRows(const LimitTables& tables);

    Messages& m_messages;
    FileDialogs* m_dialogs;
    QString m_folder;
    std::array<std::vector<Row>, kLimitCurveCount> m_rows;
    int m_shown = 0;

    QComboBox* m_cbCurve = nullptr;
    QCheckBox* m_cbTest = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_lblUnit = nullptr;
};

}  // namespace corvane
