#pragma once

// Small builders shared by the calibration file and window tests.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "calibration/cal_files.h"
#include "calibration/cal_record.h"
#include "core/data_folder_lock.h"
#include "core/session.h"

namespace corvane::testing {

// The lock of a test's folder, taken at once, for set files the test writes itself:
// appendRefSet(lockFor(folder), ...). A lock this process already holds cannot be taken again.
inline DataFolderLock lockFor(const QString& folder) {
    Result<DataFolderLock> lock = DataFolderLock::acquire(folder, 0);
    if (!lock) qFatal("%s", qPrintable(lock.error()));
    return std::move(lock).value();
}

// A reflection set whose readings identify it: open real row = tag + k.
inline std::unique_ptr<RefCalibType> makeRefSet(const QString& comment, float tag, int mode = kModeReflection,
                                                int steps = 10, Extended start = 1, Extended stop = 30) {
    auto cal = std::make_unique<RefCalibType>();
    cal->Header.Comment = comment;
    cal->Header.Mode = mode;
    cal->Header.Steps = steps;
    cal->Header.Start = start;
    cal->Header.Stop = stop;
    for (int k = 0; k <= steps; ++k) {
        cal->OpenReIm[0][k] = tag + static_cast<float>(k);
        cal->ShortReIm[0][k] = -tag;
        cal->Freq[k] = static_cast<float>(start + k * (stop - start) / steps);
    }
    return cal;
}

inline std::unique_ptr<TraCalibType> makeTraSet(const QString& comment, float tag, int mode = kModeTransmission) {
    auto cal = std::make_unique<TraCalibType>();
    cal->Header.Comment = comment;
    cal->Header.Mode = mode;
    cal->Header.Steps = 10;
    cal->Header.Start = 1;
    cal->Header.Stop = 30;
    for (int k = 0; k <= 10; ++k) {
        cal->ThroughReIm[0][k] = tag;
        cal->Freq[k] = static_cast<float>(1 + k * 2.9);
    }
    return cal;
}

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace corvane::testing
