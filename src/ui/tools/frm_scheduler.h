#pragma once

// "Scheduler" (frmScheduler): a tool window that stays on top. "Interval" (nioInterval, 20 ... 86400
// sec), "What to do with the measurements?" (rgWhatToDo: "Save to BMP-files", "Save to PNG-files",
// "Show all in same graph", "Save as csv-files"), the log of the schedule (one line per file written
// or tick skipped), "Start"/"Stop" (btnRun) and "Close" (Button1). The close box only hides the
// window: a running schedule goes on. "Close" stops it, and closeClicked() lets the main window
// switch "Keep traces" off.

#include <QDialog>

class QButtonGroup;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace corvane {

class Messages;
class NumIOWidget;
class Scheduler;

class TfrmScheduler : public QDialog {
    Q_OBJECT
public:
    TfrmScheduler(Scheduler& scheduler, Messages& messages, QWidget* parent = nullptr);

    NumIOWidget* nioInterval() const { return m_nioInterval; }
    QRadioButton* choice(int index) const;  // in the group's order
    QPushButton* btnRun() const { return m_btnRun; }
    QPushButton* Button1() const { return m_button1; }
    QPlainTextEdit* log() const { return m_log; }

    void btnRunClick();
    void Button1Click();

signals:
    void closeClicked();

private:
    void rgWhatToDoClick();

    Scheduler& m_scheduler;
    NumIOWidget* m_nioInterval = nullptr;
    QButtonGroup* m_rgWhatToDo = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QPushButton* m_btnRun = nullptr;
    QPushButton* m_button1 = nullptr;
};

}  // namespace corvane
