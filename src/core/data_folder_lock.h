#pragma once

// The lock of a data folder: held around every read-modify-write of a calibration set file and of the
// settings file, so that the program and corvane-cli (or two runs of either) never interleave their
// changes and lose one. It is the lock file "corvane.lock" in the data folder (a QLockFile), which
// names the process holding it; one left behind by a process that died is taken over.
//
// A writer waits up to kWaitMs for the lock and, when another process holds it all that time, gives
// up with lockBusyMessage and writes nothing. The lock is not recursive: a change takes it once and
// hands the held lock to the calls that need it (they take a const DataFolderLock&, so none of them
// can run without it). It is never held while a message is shown.
//
// When the lock file cannot be created at all (a data folder that is missing or read-only), the
// change goes ahead without it: it then fails with its own message, as it did before there was a lock.

#include <QString>
#include <memory>

#include "core/result.h"

class QLockFile;

namespace corvane {

class DataFolderLock {
public:
    static constexpr int kWaitMs = 5000;
    static constexpr const char* kFileName = "corvane.lock";

    // Waits up to waitMs for the lock of the data folder dataDir.
    static Result<DataFolderLock> acquire(const QString& dataDir, int waitMs = kWaitMs);

    DataFolderLock(DataFolderLock&&) noexcept;
    DataFolderLock& operator=(DataFolderLock&&) noexcept;
    ~DataFolderLock();

    // False when the lock file could not be created and the change goes ahead without it.
    bool held() const;
    // Lets go before the object ends (before a message is shown, for example).
    void release();

private:
    explicit DataFolderLock(std::unique_ptr<QLockFile> file);
    std::unique_ptr<QLockFile> m_file;
};

// "The data folder "DIR" is in use by corvane-cli (process 4711): nothing was written. Try again when it
// has finished."
QString lockBusyMessage(const QString& dataDir, const QString& holder, qint64 pid);

}  // namespace corvane
