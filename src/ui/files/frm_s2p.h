#pragma once

// TfrmS2p, caption "Making s2p file": the two-port Touchstone file from two passes of a reflection
// and a transmission sweep (two_port_procedure.h), in a tool window without border icons.
//
//   "Project", "Device", "Comment"         emptied whenever shown
//   lblWait (red, bold) "Please be patient and wait while measuring/calculating!"  while a pass runs
//   "Get S11/S21" (btnGetS11_S21)          first pass, device connected normally
//   "Get s22/s12" (btnGetS22_S12)          second pass, device turned around; enabled once the first
//                                          pass is in
//   "How-to-do" (Button2)                  the how-to window
//   "&Save" (Button1)                      the file (refused with a message until both passes are in),
//                                          then the window closes
//   "&Close" (btnClose)
//
// After the first pass: "Please remember to "mirror" the device under test before continuing!".
// The window keeps what it measured only while it is open: opening it starts a new procedure.
// A file that cannot be written is named in a message and the measurements stay, so the user can
// save again; a cancelled save dialog discards them with the window.
//
// With a simulated instrument the program turns the simulated device around for the second pass
// (setDeviceTurner), as the user turns a real one.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "core/file_dialogs.h"
#include "files/two_port_procedure.h"

class QLabel;
class QPushButton;

namespace corvane {

class Messages;
class TouchstoneFieldsWidget;

class TfrmS2p : public QWidget {
    Q_OBJECT
public:
    TfrmS2p(TwoPortSweeps& sweeps, Messages& messages, FileDialogs& dialogs, QString exportFolder,
            QWidget* parent = nullptr);

    TwoPortProcedure& procedure() { return *m_procedure; }
    TouchstoneFieldsWidget* fields() const { return m_fields; }
    QLabel* lblWait() const { return m_wait; }
    QPushButton* btnGetS11_S21() const { return m_first; }
    QPushButton* btnGetS22_S12() const { return m_second; }
    QPushButton* howToButton() const { return m_howTo; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* btnClose() const { return m_close; }
    bool fileSaved() const { return m_fileSaved; }
    // What the file should say about how the sweeps were processed (one comment line per text).
    void setDataNotes(std::function<QStringList()> notes) { m_dataNotes = std::move(notes); }

    // Called with true before the second pass and false when it ends or the window closes.
    void setDeviceTurner(std::function<void(bool turned)> turner) { m_turnDevice = std::move(turner); }
    // Who shows the how-to window.
    void setHowToHandler(std::function<void()> handler) { m_showHowTo = std::move(handler); }

    // The end of a sweep (completed or failed), while a pass waits for one.
    void sweepEnded(bool completed) { m_procedure->sweepEnded(completed); }

    // ---- Handlers ----
    void btnGetS11_S21Click();
    void btnGetS22_S12Click();
    void Button2Click();
    void Button1Click();
    void btnCloseClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void passFinished(int pass);
    void passAbandoned(int pass, const QString& reason);
    void showWait(bool on);
    void turnDevice(bool turned);

    std::function<QStringList()> m_dataNotes;

    Messages& m_messages;
    FileDialogs& m_dialogs;
    QString m_exportFolder;
    TwoPortProcedure* m_procedure = nullptr;
    TouchstoneFieldsWidget* m_fields = nullptr;
    QLabel* m_wait = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_second = nullptr;
    QPushButton* m_howTo = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
    bool m_fileSaved = false;
    bool m_deviceTurned = false;
    std::function<void(bool)> m_turnDevice;
    std::function<void()> m_showHowTo;
};

inline const QString kMirrorReminder =
    QStringLiteral("Please remember to \"mirror\" the device under test before continuing!");
inline const QString kBothPassesFirst =
    QStringLiteral("Measure both passes (Get S11/S21, then Get s22/s12) before saving the file.");

}  // namespace corvane
