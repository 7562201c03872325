#pragma once

// The composition of the desktop program: the shared state, the message boxes, the main window and
// every feature installed into it, in the order the windows are created.

#include <QObject>
#include <QString>

#include <memory>

#include "core/gui_message_box.h"

namespace corvane {

class Session;
class TfrmMain;
class QuitSignals;

struct GuiOptions {
    QString dataDir;          // --data-dir
    QString port;             // --port
    bool simulate = false;    // --simulate
    QString simulatedDevice;  // --simulate=DEVICE
    QString screenshot;       // --screenshot FILE: save the main window and exit
};

class GuiApp : public QObject {
    Q_OBJECT
public:
    explicit GuiApp(GuiOptions options, QObject* parent = nullptr);
    ~GuiApp() override;

    // Builds and shows the main window; false with an error text when the program cannot start.
    bool start(QString* error);
    TfrmMain* mainWindow() const { return m_main.get(); }
    Session& session() { return *m_session; }

private:
    GuiOptions m_options;
    std::unique_ptr<Session> m_session;
    MessageBoxMessages m_messages;
    std::unique_ptr<TfrmMain> m_main;
    QuitSignals* m_quitSignals = nullptr;
};

}  // namespace corvane
