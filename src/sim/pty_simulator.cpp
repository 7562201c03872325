/*
 * Carries bytes between a simulated instrument and the program at the other end of a
 * pseudo-terminal. Input read from the master goes straight to the instrument, and its answer
 * enters a queue written either as fast as the master accepts it or in portions set by a timer.
 * Once the queue runs empty, onQueueWritten() decides what follows: a pause before the held-back
 * rest, a hang-up after the client has read, or nothing. Descriptors, notifiers, timers and queues
 * belong to one open line, and closeFds() ends them together.
 */
#include "sim/pty_simulator.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/native_path.h"

namespace corvane {

namespace {

constexpr int kReadChunk = 4096;
constexpr int kPaceTickMs = 5;
constexpr int kDrainPollMs = 5;
constexpr int kDrainWaitLimitMs = 1000;  // hang up at the latest this long after the last byte

// Reads errno, so it has to run right after the call that failed, before another call can change
// it.
QString systemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

}  // namespace

// Members are initialised in the order the header declares them; m_clock stands before the timers
// and stopwatches because they are bound to it.
PtySimulator::PtySimulator(const SimConfig& config, const PtyOptions& options, QObject* parent)
    : QObject(parent),
      m_instrument(config),
      m_options(options),
      m_clock(options.clock ? *options.clock : Clock::system()),
      m_paceTimer(m_clock),
      m_idleTimer(m_clock),
      m_drainTimer(m_clock),
      m_pauseTimer(m_clock),
      m_drainClock(m_clock),
      m_paceClock(m_clock) {
    m_paceTimer.setInterval(kPaceTickMs);
    connect(&m_paceTimer, &Timer::timeout, this, &PtySimulator::onPaceTick);
    m_idleTimer.setSingleShot(true);
    connect(&m_idleTimer, &Timer::timeout, this, [this] { m_instrument.resetParser(); });
    m_drainTimer.setInterval(kDrainPollMs);
    connect(&m_drainTimer, &Timer::timeout, this, &PtySimulator::onDrainPoll);
    m_pauseTimer.setSingleShot(true);
    connect(&m_pauseTimer, &Timer::timeout, this, &PtySimulator::onPauseOver);
}

PtySimulator::~PtySimulator() {
    closeFds();
    if (!m_options.linkPath.isEmpty() && m_linkCreated) {
        const QByteArray link = nativePath(m_options.linkPath);
        struct stat st {};
        // lstat() examines the link itself, where stat() would follow it to the slave; a regular
        // file that has since taken the path is left in place.
        if (::lstat(link.constData(), &st) == 0 && S_ISLNK(st.st_mode)) ::unlink(link.constData());
    }
}

bool PtySimulator::start(QString* error) {
    if (m_masterFd >= 0) return true;
    if (!openPty(error)) return false;
    if (!updateLink(error)) {
        closeFds();
        return false;
    }
    m_instrument.lineReopened();
    return true;
}

// The first failure ends up in `problem` and skips the later steps. Members are set only after the
// last step has succeeded, so a failure leaves them as they were.
bool PtySimulator::openPty(QString* error) {
    QString problem;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        if (error) *error = systemError("posix_openpt");
        return false;
    }
    char name[128] = {};
    int slave = -1;
    if (::grantpt(master) != 0)
        problem = systemError("grantpt");
    else if (::unlockpt(master) != 0)
        problem = systemError("unlockpt");
    else if (::ptsname_r(master, name, sizeof name) != 0)
        problem = systemError("ptsname_r");
    else if ((slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK)) < 0)
        problem = systemError("open slave");
    // Without raw mode the terminal layer would echo answers back to the master as if the client
    // had typed them, and would alter some bytes of the binary data.
    if (problem.isEmpty()) {
        // Raw 8-bit line at 115200 baud, as the instrument's USB serial port.
        struct termios tio {};
        if (::tcgetattr(slave, &tio) != 0) {
            problem = systemError("tcgetattr");
        } else {
            ::cfmakeraw(&tio);
            ::cfsetispeed(&tio, B115200);
            ::cfsetospeed(&tio, B115200);
            if (::tcsetattr(slave, TCSANOW, &tio) != 0) problem = systemError("tcsetattr");
        }
    }
    // onReadable() reads until EAGAIN; on a blocking master its last read would stop the event
    // loop.
    if (problem.isEmpty() && ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK) != 0)
        problem = systemError("fcntl");
    if (!problem.isEmpty()) {
        if (slave >= 0) ::close(slave);
        ::close(master);
        if (error) *error = problem;
        return false;
    }
    m_masterFd = master;
    m_slaveFd = slave;
    m_slavePath = QString::fromLocal8Bit(name);
    m_readNotifier = new QSocketNotifier(m_masterFd, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtySimulator::onReadable);
    m_writeNotifier = new QSocketNotifier(m_masterFd, QSocketNotifier::Write, this);
    // A master with room is writable nearly all the time, so this notifier would fire without end.
    // writePending() enables it only after a write was refused.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &PtySimulator::onWritable);
    return true;
}

void PtySimulator::closeFds() {
    m_paceTimer.stop();
    m_idleTimer.stop();
    m_drainTimer.stop();
    m_pauseTimer.stop();
    m_outQueue.clear();
    m_heldBack.clear();
    m_closeAfterQueue = false;
    m_pacedBytes = 0;
    // The notifiers go before the descriptors are closed, since the kernel may hand the same
    // number to the next file opened.
    delete m_readNotifier;
    m_readNotifier = nullptr;
    delete m_writeNotifier;
    m_writeNotifier = nullptr;
    if (m_masterFd >= 0) ::close(m_masterFd);
    if (m_slaveFd >= 0) ::close(m_slaveFd);
    m_masterFd = -1;
    m_slaveFd = -1;
}

bool PtySimulator::updateLink(QString* error) {
    if (m_options.linkPath.isEmpty()) return true;
    // A new link beside the old one, renamed over it: a client never finds the path missing.
    const QByteArray link = nativePath(m_options.linkPath);
    // The temporary name lies in the link's own directory because rename() cannot cross file
    // systems. With process id 1234, "/tmp/dut" is prepared as "/tmp/dut.new-1234".
    const QByteArray temp = link + ".new-" + QByteArray::number(qint64(::getpid()));
    const QByteArray target = QFile::encodeName(m_slavePath);
    ::unlink(temp.constData());
    if (::symlink(target.constData(), temp.constData()) != 0 || ::rename(temp.constData(), link.constData()) != 0) {
        if (error) *error = systemError("symlink") + QStringLiteral(" (%1)").arg(shownPath(m_options.linkPath));
        ::unlink(temp.constData());
        return false;
    }
    m_linkCreated = true;
    return true;
}

void PtySimulator::setRealTime(bool on) {
    m_options.realTime = on;
    if (!on) {
        m_paceTimer.stop();
        writePending(-1);
    } else if (!m_outQueue.isEmpty()) {
        // Pacing starts from zero here, so bytes written earlier without a limit do not count
        // against the rate.
        m_paceClock.start();
        m_pacedBytes = 0;
        m_paceTimer.start();
    }
}

void PtySimulator::closeLine() {
    if (m_masterFd < 0) return;
    closeFds();
    emit lineClosed();
}

bool PtySimulator::reopen(QString* error) {
    closeFds();
    if (!openPty(error)) return false;
    if (!updateLink(error)) {
        closeFds();
        return false;
    }
    m_instrument.lineReopened();
    // Emitted after the link has been moved, so a slot can open linkPath() and reach the new line.
    emit reopened(m_slavePath);
    return true;
}

void PtySimulator::onReadable() {
    char buffer[kReadChunk];
    bool took = false;
    for (;;) {
        const ssize_t n = ::read(m_masterFd, buffer, sizeof buffer);
        if (n > 0) {
            took = true;
            m_bytesReceived += n;
            queueAnswer(m_instrument.feed(QByteArray(buffer, qsizetype(n))));
            if (m_masterFd < 0) return;  // the answer closed the line
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // End of file or an error on the master: nothing more can be read from this line.
        m_readNotifier->setEnabled(false);
        break;
    }
    if (took) {
        // Checked once the input is drained. If a client sends the first lines of a sweep and
        // falls silent, the timer clears them, and its next command is not taken for the missing
        // lines.
        if (m_options.idleResetMs > 0 && m_instrument.commandInProgress())
            m_idleTimer.start(m_options.idleResetMs);
        else
            m_idleTimer.stop();
        emit linesReceived();
    }
}

void PtySimulator::queueAnswer(const QByteArray& bytes) {
    const SimFaults& faults = m_instrument.config().faults;
    // With pauseAfterBytes 10, an answer of 25 bytes is split into 10 queued and 15 held back.
    // While anything is held back, later answers join it unsplit.
    if (faults.pauseAfterBytes >= 0 && bytes.size() > faults.pauseAfterBytes && m_heldBack.isEmpty()) {
        m_outQueue.append(bytes.left(faults.pauseAfterBytes));
        m_heldBack = bytes.mid(faults.pauseAfterBytes);
    } else if (!m_heldBack.isEmpty()) {
        m_heldBack.append(bytes);  // an answer never overtakes the rest of the one before
    } else {
        m_outQueue.append(bytes);
    }
    if (m_instrument.closeRequested()) m_closeAfterQueue = true;
    // The queue can be empty although there is work left: a pause after 0 bytes holds back the
    // whole answer, and a cut to 0 bytes still has to lead to the hang-up.
    if (m_outQueue.isEmpty()) {
        onQueueWritten();
        return;
    }
    if (m_options.realTime) {
        if (!m_paceTimer.isActive()) {
            m_paceClock.start();
            m_pacedBytes = 0;
            m_paceTimer.start();
        }
    } else {
        writePending(-1);
    }
}

void PtySimulator::onPaceTick() {
    // Bytes due since the transfer began, less those already out: the rate holds on average even
    // when ticks come late.
    const qint64 due = m_paceClock.elapsed() * kSimBytesPerSecond / 1000;
    // At 11520 bytes per second, 57 bytes are due after 5 ms and 115 after 10 ms, so the second
    // tick may write 58. The lower bound of 0 matters because writePending() takes a negative
    // budget as no limit.
    writePending(std::max<qint64>(0, due - m_pacedBytes));
}

void PtySimulator::onPauseOver() {
    if (m_masterFd < 0 || m_heldBack.isEmpty()) return;
    // Emptied before writing, or onQueueWritten() would find the rest still held back and begin
    // another pause.
    const QByteArray rest = std::exchange(m_heldBack, QByteArray());
    m_outQueue.append(rest);
    if (m_options.realTime) {
        m_paceClock.start();
        m_pacedBytes = 0;
        m_paceTimer.start();
    } else {
        writePending(-1);
    }
}

void PtySimulator::onWritable() {
    m_writeNotifier->setEnabled(false);
    // In real time the next pace tick retries the write, within its budget.
    if (!m_options.realTime) writePending(-1);
}

void PtySimulator::writePending(qint64 budget) {
    while (m_masterFd >= 0 && !m_outQueue.isEmpty() && budget != 0) {
        const qint64 want = budget < 0 ? m_outQueue.size() : std::min<qint64>(budget, m_outQueue.size());
        const ssize_t n = ::write(m_masterFd, m_outQueue.constData(), size_t(want));
        if (n > 0) {
            m_outQueue.remove(0, qsizetype(n));
            m_bytesSent += n;
            // An unlimited budget stays negative and is left out of the pace count. A partial
            // write uses up only what the master accepted.
            if (budget > 0) {
                budget -= n;
                m_pacedBytes += n;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!m_options.realTime) m_writeNotifier->setEnabled(true);
        } else {
            m_outQueue.clear();  // the line is gone; nothing can be delivered
        }
        break;
    }
    if (m_outQueue.isEmpty()) onQueueWritten();
}

void PtySimulator::onQueueWritten() {
    if (m_options.realTime) m_paceTimer.stop();
    if (m_masterFd < 0) return;
    // The held-back rest comes before the hang-up, which would discard it; m_closeAfterQueue stays
    // set and is looked at again when the rest has been written.
    if (!m_heldBack.isEmpty()) {
        if (!m_pauseTimer.isActive()) m_pauseTimer.start(std::max(0, m_instrument.config().faults.pauseMs));
        return;
    }
    if (m_closeAfterQueue && !m_drainTimer.isActive()) {
        m_drainClock.start();
        m_drainTimer.start();
    }
}

void PtySimulator::onDrainPoll() {
    // Hang up once the client has read what was sent (closing the master discards unread input),
    // or after a while when nobody reads.
    int unread = 0;
    // The simulator's own slave descriptor shows how many bytes the client has yet to read. If the
    // query fails, the line is closed without waiting.
    if (m_slaveFd >= 0 && ::ioctl(m_slaveFd, FIONREAD, &unread) == 0 && unread > 0 &&
        m_drainClock.elapsed() < kDrainWaitLimitMs)
        return;
    m_drainTimer.stop();
    closeLine();
}

}  // namespace corvane
