#pragma once

// The serial port an instrument window owns while it is open (the generators, the DDS calibration):
// commands of command lines, sent one after the other on timers so the interface keeps running.
//
// A command opens the port on the window's device if it is not open, waits paDelay ms after opening
// (the port assignment delay), sends its lines and then either leaves the port open (the generator
// window) or closes it (the simple generator and the DDS window). A port is never reopened sooner
// than paDelay ms after it was closed. The instrument sends no acknowledgement and none is read.
//
// A command that is still waiting its turn is replaced by a newer one of the same `coalesce` key, so
// a slider dragged across many positions sends only the latest state instead of a queue of stale ones.
//
// Failures: a port that cannot be opened reports the port's text (failed), and the commands still
// waiting are dropped; a line that cannot be written, or a port lost while open, reports
// `lostMessage` followed by the port's text. The next command tries again.
//
// The waits run on the clock given (Clock::system() in the program).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>

#include "core/clock.h"

namespace corvane {

class LinkTransport;
class Session;

class WindowPort : public QObject {
    Q_OBJECT
public:
    enum class After { KeepOpen, Close };
    static constexpr int kNoCoalescing = -1;

    WindowPort(Session& session, LinkTransport& transport, Clock& clock, QObject* parent = nullptr);
    ~WindowPort() override;

    void setPortName(const QString& name) { m_portName = name; }
    QString portName() const { return m_portName; }
    // The text that leads a message about a port lost or a line not written.
    void setLostMessage(const QString& text) { m_lostMessage = text; }

    // Queues a command. `note` travels with it to `sent` (the window's log of what it sent).
    void send(const QList<QByteArray>& lines, After after, int coalesce = kNoCoalescing,
              const QStringList& note = QStringList());
    // Commands are queued or being sent.
    bool busy() const { return m_active || !m_queue.empty(); }
    bool isOpen() const;
    // Drops every command not yet sent and closes the port now (the window closes).
    void closeNow();

signals:
    // A command's lines have all been written.
    void sent(const QList<QByteArray>& lines, const QStringList& note);
    void failed(const QString& message);
    // Nothing is left to send.
    void idle();

private:
    enum class Stage { BeforeOpen, AfterOpen };
    struct Command {
        QList<QByteArray> lines;
        After after = After::Close;
        int coalesce = kNoCoalescing;
        QStringList note;
    };

    void next();
    void sendActive();
    void fail(const QString& message);
    void onTransportFailed(const QString& error);
    void markClosed();

    Session& m_session;
    LinkTransport& m_transport;
    QPointer<LinkTransport> m_transportAlive;  // the owner may destroy the transport first
    QString m_portName;
    QString m_lostMessage;
    std::deque<Command> m_queue;
    Command m_current;
    bool m_active = false;
    Timer m_wait;
    Stage m_stage = Stage::BeforeOpen;
    Stopwatch m_sinceClosed;
};

}  // namespace corvane
