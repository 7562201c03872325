#include "core/data_folder_lock.h"

#include <QDir>
#include <QLockFile>

namespace corvane {

DataFolderLock::DataFolderLock(std::unique_ptr<QLockFile> file) : m_file(std::move(file)) {}
DataFolderLock::DataFolderLock(DataFolderLock&&) noexcept = default;
DataFolderLock& DataFolderLock::operator=(DataFolderLock&&) noexcept = default;
DataFolderLock::~DataFolderLock() { release(); }

Result<DataFolderLock> DataFolderLock::acquire(const QString& dataDir, int waitMs) {
    auto file = std::make_unique<QLockFile>(QDir(dataDir).filePath(QString::fromLatin1(kFileName)));
    if (file->tryLock(waitMs)) return DataFolderLock(std::move(file));
    if (file->error() != QLockFile::LockFailedError) return DataFolderLock(nullptr);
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
