#include "core/data_folder_lock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>

namespace corvane {

DataFolderLock::DataFolderLock(std::unique_ptr<QLockFile> file) : m_file(std::move(file)) {}
DataFolderLock::DataFolderLock(DataFolderLock&&) noexcept = default;
DataFolderLock& DataFolderLock::operator=(DataFolderLock&&) noexcept = default;
DataFolderLock::~DataFolderLock() { release(); }

namespace {

// A lock file is created empty and its holder written into it a moment later: one that still names no
// holder a second after it was made belongs to a writer that died in between. QLockFile would wait for
// its stale time (30 s) before taking it over; it is removed at once instead. The removal fails while
// a live process holds the file, so a lock in use is never broken.
bool removeLockOfDeadCreator(QLockFile& file, const QString& path) {
    qint64 pid = 0;
    QString host, app;
    if (file.getLockInfo(&pid, &host, &app)) return false;
    const QFileInfo info(path);
    if (!info.exists() || info.lastModified().msecsTo(QDateTime::currentDateTime()) < 1000) return false;
    return file.removeStaleLockFile();
}

}  // namespace

Result<DataFolderLock> DataFolderLock::acquire(const QString& dataDir, int waitMs) {
    const QString path = QDir(dataDir).filePath(QString::fromLatin1(kFileName));
    auto file = std::make_unique<QLockFile>(path);
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    int removed = 0;
    for (;;) {
        const int slice = static_cast<int>(std::min<qint64>(100, deadline.remainingTime()));
        if (file->tryLock(slice)) return DataFolderLock(std::move(file));
        if (file->error() != QLockFile::LockFailedError) return DataFolderLock(nullptr);
        if (removed < 3 && removeLockOfDeadCreator(*file, path)) {
            ++removed;
            continue;
        }
        if (deadline.hasExpired()) break;
    }
    qint64 pid = 0;
    QString host;
    QString holder;
    if (!file->getLockInfo(&pid, &host, &holder)) pid = 0;
    return Result<DataFolderLock>::failure(lockBusyMessage(dataDir, holder, pid));
}

bool DataFolderLock::held() const { return m_file && m_file->isLocked(); }

void DataFolderLock::release() {
    if (m_file) m_file->unlock();
    m_file.reset();
}

QString lockBusyMessage(const QString& dataDir, const QString& holder, qint64 pid) {
    QString who = holder.isEmpty() ? QStringLiteral("another program") : holder;
    if (pid > 0) who += QStringLiteral(" (process %1)").arg(pid);
    return QStringLiteral(
               "The data folder \"%1\" is in use by %2: nothing was written. Try again when it has finished.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(dataDir)), who);
}

}  // namespace corvane
