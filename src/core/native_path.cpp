/*
 * Converts names between bytes and QStrings and makes the system calls that need the bytes.
 * argumentFromBytes and nativePath are inverse walks: both copy runs of text whole and treat the
 * odd bytes between them one at a time. Folders with carried bytes and files to be saved pass
 * through nativePath before the system sees them, and through shownPath before the user does. The
 * table of opened folders and the counter for temporary names last from call to call.
 */
#include "core/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "core/utf8_bytes.h"

namespace corvane {

namespace {

constexpr char16_t kFirstCarried = 0xDC80;  // U+DC00 + 0x80: bytes below 0x80 are always text
constexpr char16_t kLastCarried = 0xDCFF;

// For example, DCFF alone carries the byte FF, while the pair D83D DCFF is the character U+1F4FF
// and stays text.
bool isCarriedAt(const QString& s, qsizetype i) {
    const char16_t u = s[i].unicode();
    // A low surrogate after a high one is half of a real character, not a carried byte.
    return u >= kFirstCarried && u <= kLastCarried && !(i > 0 && s[i - 1].isHighSurrogate());
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

#ifdef O_PATH
constexpr int kFolderOpenFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;  // needs no read permission
#else
constexpr int kFolderOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// Makes the folder and its parents, by their bytes; a part that exists or cannot be made is left
// to the open that follows to report.
void makeFolders(const QByteArray& native) {
    // Runs up to size() itself so that the last part is made too: "a/b" makes "a" at i = 1 and
    // "a/b" at i = 3. Starting at 1 skips the empty part before a leading slash.
    for (qsizetype i = 1; i <= native.size(); ++i) {
        if (i < native.size() && native[i] != '/') continue;
        const QByteArray part = native.left(i);
        // A doubled slash gives a part such as "a/", whose folder the step before has already
        // tried.
        if (!part.endsWith('/')) ::mkdir(part.constData(), 0777);
    }
}

}  // namespace

QString argumentFromBytes(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < n;) {
        const int length = utf8SequenceAt(p + i, n - i);
        if (length > 0) {
            i += length;
            continue;
        }
        // The pending text goes out first to keep the order: in 61 FF 62, "a" is flushed at i = 1,
        // FF becomes U+DCFF, and the next run starts at 2.
        out += QString::fromUtf8(bytes.constData() + runStart, i - runStart);
        out += QChar(char16_t(0xDC00 + p[i]));
        runStart = ++i;
    }
    out += QString::fromUtf8(bytes.constData() + runStart, n - runStart);
    return out;
}

QStringList argumentsFromArgv(int argc, const char* const* argv) {
    QStringList out;
    for (int i = 1; i < argc; ++i) out << argumentFromBytes(QByteArray(argv[i]));
    return out;
}

QByteArray nativePath(const QString& path) {
    QByteArray out;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isCarriedAt(path, i)) continue;
        out += QStringView(path).mid(runStart, i - runStart).toUtf8();
        out += char(path[i].unicode() - 0xDC00);
        runStart = i + 1;
    }
    out += QStringView(path).mid(runStart).toUtf8();
    return out;
}

bool holdsRawBytes(const QString& path) {
    for (qsizetype i = 0; i < path.size(); ++i)
        if (isCarriedAt(path, i)) return true;
    return false;
}

QString shownPath(const QString& path) {
    QString out = path;
    // One unit replaces one unit, so the same index fits both strings.
    for (qsizetype i = 0; i < out.size(); ++i)
        if (isCarriedAt(path, i)) out[i] = QChar::ReplacementCharacter;
    return out;
}

Result<QString> usableFolder(const QString& path, bool create) {
    if (!holdsRawBytes(path)) {
        if (create) QDir().mkpath(path);
        return path;
    }
    static QMutex mutex;
    static QHash<QByteArray, QString> opened;  // bytes of the name -> its /proc/self/fd name
    const QByteArray native = nativePath(path);
    // Held from the lookup to the insert, so two threads asking for the same name cannot both open
    // it.
    const QMutexLocker lock(&mutex);
    if (const auto it = opened.constFind(native); it != opened.constEnd()) return *it;
    if (create) makeFolders(native);
    const int fd = ::open(native.constData(), kFolderOpenFlags);
    if (fd < 0)
        return Result<QString>::failure(
            QStringLiteral("The folder %1 cannot be opened: %2").arg(shownPath(path), systemError(errno)));
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(fd);
    // Without a usable /proc the name leads nowhere. Nothing is in the table yet, so the
    // descriptor is closed and a later call starts afresh.
    if (!QFileInfo(name).isDir()) {
        ::close(fd);
        return Result<QString>::failure(
            QStringLiteral("The folder %1 cannot be used: its name is not UTF-8 text.").arg(shownPath(path)));
    }
    // From here on the descriptor must stay open: the stored name is valid only as long as it is.
    opened.insert(native, name);
    return name;
}

Status saveFileAtomically(const QString& path, const QByteArray& bytes) {
    const QByteArray target = nativePath(path);
    const auto failure = [&path](int error) {
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(shownPath(path), systemError(error)));
    };
    const qsizetype slash = target.lastIndexOf('/');
    // "d/f" gives "d", "f" gives "." and "/f" gives "/", which the minimum of 1 keeps from
    // becoming empty. The temporary file must share the target's folder because rename() cannot
    // cross file systems.
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(std::max<qsizetype>(slash, 1));

    static std::atomic<unsigned> counter{0};
    QByteArray temp;
    int fd = -1;
    // The process id and the counter keep running writers apart. O_EXCL refuses a name left by an
    // earlier process, and the next number is tried; any other error ends the save at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "/.corvane-" + QByteArray::number(qint64(::getpid())) + '-' +
               QByteArray::number(counter.fetch_add(1)) + ".tmp";
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return failure(errno);
    }
    if (fd < 0) return failure(EEXIST);

    // The replacement keeps the permissions of the file it replaces.
    struct stat old {};
    // With no old file, the mode stays 0666 less the umask.
    if (::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    // Takes the error by value, since close() and unlink() may change errno before the message is
    // built.
    const auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temp.constData());
        return failure(error);
    };
    if (const int error = writeAllBytes(fd, bytes); error != 0) return abandon(error);
    // Flushed before the rename; otherwise a crash could leave the new name on a file whose data
    // never reached the disk.
    if (::fsync(fd) != 0) return abandon(errno);
    // abandon() is not used from here on, because it would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        return failure(error);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        return failure(error);
    }
    return Status::success();
}

int writeAllBytes(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A write may take only part: if 4 of 10 bytes go out, the next one starts at offset 4
        // with 6 left.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        done += n;
    }
    return 0;
}

}  // namespace corvane
