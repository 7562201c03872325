#include "files/output_file.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/native_path.h"
#include "core/quit_signals.h"

namespace corvane {

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

Status failure(const QString& path, int error) {
    return Status::failure(QStringLiteral("Cannot write %1: %2").arg(shownPath(path), systemError(error)));
}

// SIGPIPE held back for the life of the object on this thread, so a reader that goes away makes the
// write fail with EPIPE instead of ending the process. A SIGPIPE this thread caused is taken back
// before the mask is restored; one that was pending before is left pending.
class SigpipeHeld {
public:
    SigpipeHeld() {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
    }
    ~SigpipeHeld() {
        if (m_raised && !m_wasPending) {
            const timespec none{0, 0};
            while (sigtimedwait(&m_pipe, nullptr, &none) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;
    void raised() { m_raised = true; }

private:
    sigset_t m_pipe{};
    sigset_t m_old{};
    bool m_wasPending = false;
    bool m_raised = false;
};

// Writes every byte to fd with SIGPIPE held back; 0, or the errno of the write that failed.
int writeAll(int fd, const QByteArray& bytes) {
    SigpipeHeld held;
    const int error = writeAllBytes(fd, bytes);
    if (error == EPIPE) held.raised();
    return error;
}

// How often a wait for a FIFO's reader, or for room in it, looks whether the user asked to stop.
constexpr int kStopLookMs = 50;

// Writes every byte to a descriptor opened non-blocking, waiting for room as long as the user does
// not stop the program (Ctrl+C reaches the program's own handler, which a blocked write would never
// see); 0, the errno of the write that failed, or EINTR when stopped.
int writeAllUnlessStopped(int fd, const QByteArray& bytes) {
    SigpipeHeld held;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            if (quitSignalArrived()) return EINTR;
            pollfd room{fd, POLLOUT, 0};
            ::poll(&room, 1, kStopLookMs);
            continue;
        }
        const int error = n < 0 ? errno : EIO;
        if (error == EPIPE) held.raised();
        return error;
    }
    return 0;
}

Status writeDirectly(const QString& path, const QByteArray& bytes) {
    const QByteArray target = nativePath(path);
    struct stat st {};
    const bool fifo = ::stat(target.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    int fd = -1;
    // A FIFO is written once a reader has opened it, as a shell's redirection waits for one; until
    // then a non-blocking open fails with ENXIO.
    for (;;) {
        fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0 || errno == EINTR) {
            if (fd >= 0) break;
            continue;
        }
        if (!(fifo && errno == ENXIO)) return failure(path, errno);
        if (quitSignalArrived())
            return Status::failure(
                QStringLiteral("Cannot write %1: stopped while waiting for a reader.").arg(shownPath(path)));
        ::poll(nullptr, 0, kStopLookMs);
    }
    const int error = writeAllUnlessStopped(fd, bytes);
    if (::close(fd) != 0 && error == 0 && errno != EINTR) return failure(path, errno);
    if (error == EINTR)
        return Status::failure(QStringLiteral("Cannot write %1: stopped before the end.").arg(shownPath(path)));
    return error == 0 ? Status::success() : failure(path, error);
}

Status writeStandardOutput(const QByteArray& bytes) {
    // Lines printed through stdio before come first.
    std::fflush(stdout);
    if (const int error = writeAll(STDOUT_FILENO, bytes); error != 0)
        return Status::failure(QStringLiteral("Cannot write to standard output: %1").arg(systemError(error)));
    return Status::success();
}

}  // namespace

bool isStandardOutput(const QString& path, DashName dash) {
    return dash == DashName::StandardOutput && path == QLatin1String("-");
}

Result<OutputKind> outputKindOf(const QString& path, DashName dash) {
    if (isStandardOutput(path, dash)) return OutputKind::StandardOutput;
    const QByteArray native = nativePath(path);
    const QString shown = shownPath(path);
    struct stat st {};
    if (::stat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return Result<OutputKind>::failure(QStringLiteral("Cannot write %1: it is a folder.").arg(shown));
        return S_ISREG(st.st_mode) ? OutputKind::ReplacedFile : OutputKind::DirectWrite;
    }
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : native.left(std::max<qsizetype>(slash, 1));
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Result<OutputKind>::failure(QStringLiteral("Cannot write %1: the folder %2 does not exist.")
                                               .arg(shown, QDir::toNativeSeparators(QFileInfo(shown).absolutePath())));
    return OutputKind::ReplacedFile;
}

Status writeOutputFile(const QString& path, const QByteArray& bytes, DashName dash) {
    const Result<OutputKind> kind = outputKindOf(path, dash);
    if (!kind) return Status::failure(kind.error());
    switch (*kind) {
        case OutputKind::StandardOutput:
            return writeStandardOutput(bytes);
        case OutputKind::DirectWrite:
            return writeDirectly(path, bytes);
        case OutputKind::ReplacedFile:
            break;
    }
    return saveFileAtomically(path, bytes);
}

}  // namespace corvane
