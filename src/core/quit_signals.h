#pragma once

// Turns SIGINT and SIGTERM (Ctrl+C in a terminal, a desktop logout) into a Qt signal delivered on the
// event loop, so the program ends through its normal exit path with the settings saved. Further
// signals while that runs are absorbed: the exit path runs once.

#include <QObject>

class QSocketNotifier;

namespace corvane {

// True once SIGINT or SIGTERM has arrived while a QuitSignals is installed, before the event loop has
// delivered it: a wait outside the event loop (a write to a FIFO nobody reads) looks at it to give up.
bool quitSignalArrived();

class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;
    bool installed() const { return m_notifier != nullptr; }

signals:
    void quitRequested(int signalNumber);

private:
    void onReadable();
    QSocketNotifier* m_notifier = nullptr;
    bool m_fired = false;
};

}  // namespace corvane
