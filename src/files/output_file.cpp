#include "files/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/native_path.h"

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

Status writeDirectly(const QString& path, const QByteArray& bytes) {
    const QByteArray target = nativePath(path);
    int fd = -1;
    // A FIFO opens once a reader has opened it, as it does for a shell's redirection.
    do {
        fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return failure(path, errno);
    const int error = writeAll(fd, bytes);
    if (::close(fd) != 0 && error == 0 && errno != EINTR) return failure(path, errno);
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
