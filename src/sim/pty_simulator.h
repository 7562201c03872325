#pragma once

// Serves a SimInstrument on a pseudo-terminal, inside the current Qt event loop.
//
// start() opens a pseudo-terminal master (posix_openpt, grantpt, unlockpt), puts the slave side in
// raw mode and keeps one slave descriptor open itself, so the master never sees a hang-up while no
// client is connected. A client (QSerialPort, or any program) opens portName() (e.g. /dev/pts/5).
// Bytes the client writes reach SimInstrument::feed() through a QSocketNotifier; answers go back
// without blocking (a queue drained as the pseudo-terminal accepts bytes). Because it runs in the
// caller's event loop, a test can run the simulator and a QSerialPort client in one thread.
//
// Hanging up: closeLine() closes the master; the client's next read or write fails (the device
// went away) and the client has to open the port again. A new pseudo-terminal gets whatever number
// the kernel hands out (the old one, or another), so "the device comes back" is made dependable by
// a symbolic link: with PtyOptions::linkPath set, start() creates a link at that path to the slave
// and reopen() opens a new pseudo-terminal and re-points the link to it (atomically). A client that
// opens linkPath() finds the instrument again after reopen(). The link is removed on destruction.
//
// Real-time pacing (PtyOptions::realTime): answers leave at the rate of 115200 baud 8N1
// (11520 bytes per second) instead of as fast as the pseudo-terminal takes them.
//
// The close-after fault of SimInstrument is acted on here: once the cut answer has been written,
// the line is closed (closeLine()); the simulator stays closed until reopen(). So is the pause fault:
// the rest of an answer is held back for the pause and written after it.
//
// Its timers (pacing, the pause, the hang-up's wait for the client to read, the reset of a command
// left half-sent) run on PtyOptions::clock: a test that keeps its time on a manual clock moves the
// simulator's time with it.

#include <QByteArray>
#include <QObject>
#include <QString>

#include "core/clock.h"
#include "sim/sim_instrument.h"

class QSocketNotifier;

namespace corvane {

constexpr int kSimBaudRate = 115200;
constexpr int kSimBytesPerSecond = kSimBaudRate / 10;  // 8N1: ten bits per byte

struct PtyOptions {
    QString linkPath;        // optional symbolic link to the slave, re-pointed by reopen()
    bool realTime = false;   // pace answers at 115200 baud
    int idleResetMs = 2000;  // a command left half-sent this long is forgotten (0 = never)
    Clock* clock = nullptr;  // the timers' clock; nullptr: the system clock
};

class PtySimulator : public QObject {
    Q_OBJECT
public:
    explicit PtySimulator(const SimConfig& config = SimConfig(), const PtyOptions& options = PtyOptions(),
                          QObject* parent = nullptr);
    ~PtySimulator() override;

    // Opens the pseudo-terminal (and the link). False with *error when that fails.
    bool start(QString* error);
    bool isOpen() const { return m_masterFd >= 0; }

    // The slave device path of the current pseudo-terminal (empty before start()).
    QString portName() const { return m_slavePath; }
    // The symbolic link's path (empty when none was asked for).
    QString linkPath() const { return m_options.linkPath; }
    // What a client should open: the link when there is one, else the slave path.
    QString clientPath() const { return m_options.linkPath.isEmpty() ? m_slavePath : m_options.linkPath; }

    SimInstrument& instrument() { return m_instrument; }
    const SimInstrument& instrument() const { return m_instrument; }

    void setRealTime(bool on);

    // Hangs up: closes the master; pending answer bytes are dropped.
    void closeLine();
    // Opens a fresh pseudo-terminal (closing the old one if still open), re-points the link, and
    // resets the instrument's line state. portName() changes. False with *error on failure.
    bool reopen(QString* error);

    // Bytes received from / sent to the client since construction.
    qint64 bytesReceived() const { return m_bytesReceived; }
    qint64 bytesSent() const { return m_bytesSent; }
    // Bytes of answers waiting for the pseudo-terminal to take them; not those that wait for a timer
    // (paced out at the instrument's rate, or held back by a pause).
    qint64 bytesAwaitingLine() const { return m_options.realTime ? 0 : m_outQueue.size(); }

signals:
    void linesReceived();  // the instrument has taken bytes (its log may have grown)
    void lineClosed();     // closeLine() ran (by request or by the close-after fault)
    void reopened(const QString& portName);

private:
    bool openPty(QString* error);
    void closeFds();
    bool updateLink(QString* error);
    void onReadable();
    void onWritable();
    void onPaceTick();
    void queueAnswer(const QByteArray& bytes);
    void writePending(qint64 budget);  // budget < 0: no limit
    void onDrainPoll();
    void onQueueWritten();
    void onPauseOver();

    SimInstrument m_instrument;
    PtyOptions m_options;
    Clock& m_clock;
    int m_masterFd = -1;
    int m_slaveFd = -1;
    QString m_slavePath;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    Timer m_paceTimer;
    Timer m_idleTimer;
    Timer m_drainTimer;  // waits for the client to read the last bytes before a hang-up
    Timer m_pauseTimer;
    Stopwatch m_drainClock;
    Stopwatch m_paceClock;
    qint64 m_pacedBytes = 0;  // bytes written since m_paceClock started
    QByteArray m_outQueue;
    QByteArray m_heldBack;           // the rest of an answer, written when the pause is over
    bool m_closeAfterQueue = false;  // hang up once m_outQueue has been written
    qint64 m_bytesReceived = 0;
    qint64 m_bytesSent = 0;
    bool m_linkCreated = false;
};

}  // namespace corvane
