// The data folder's lock between real processes: a second writer waits for the first, gives up with a
// message when it is held too long, takes over the lock of a writer that was killed, and two writers
// hammering one folder lose no set.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "calibration/cal_files.h"
#include "core/app_paths.h"
#include "core/data_folder_lock.h"
#include "support/qt_test_env.h"

namespace corvane {
namespace {

const auto* const kQtEnv = ::testing::AddGlobalTestEnvironment(new corvane::testing::QtCoreEnvironment);
const QString kWriter = QStringLiteral(CORVANE_SET_WRITER);

struct SetWriters : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        paths.createFolders();
    }
    // A writer holding the lock for ms milliseconds, started once it says so.
    void startHolder(QProcess& holder, int ms) {
        holder.start(kWriter, {QStringLiteral("hold"), dir.path(), QString::number(ms)});
        ASSERT_TRUE(holder.waitForStarted(20000));
        ASSERT_TRUE(holder.waitForReadyRead(20000));
        ASSERT_EQ(holder.readLine().trimmed(), "locked");
    }

    QTemporaryDir dir;
    AppPaths paths = AppPaths::inDirectory(dir.path());
};

TEST_F(SetWriters, ASecondWriterGivesUpWithAMessageWhileTheLockIsHeldAndTakesItAfterwards) {
    QProcess holder;
    startHolder(holder, 30000);
    const Result<DataFolderLock> busy = DataFolderLock::acquire(paths.dataDir(), 300);
    ASSERT_FALSE(busy.ok());
    EXPECT_EQ(busy.error(), lockBusyMessage(paths.dataDir(), QStringLiteral("cal_set_writer"), holder.processId()));
    EXPECT_TRUE(busy.error().contains(QStringLiteral("cal_set_writer (process %1)").arg(holder.processId())))
        << busy.error().toStdString();
    EXPECT_TRUE(busy.error().contains("nothing was written"));

    // A writer that was killed leaves its lock file behind; the next writer takes the lock over.
    ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished(20000));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(DataFolderLock::kFileName)));
    Result<DataFolderLock> taken = DataFolderLock::acquire(paths.dataDir(), 0);
    ASSERT_TRUE(taken.ok()) << taken.error().toStdString();
    EXPECT_TRUE(taken->held());
    taken->release();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(DataFolderLock::kFileName)));
}

TEST_F(SetWriters, ALockFileLeftEmptyByAWriterKilledWhileMakingItIsTakenOverAfterASecond) {
    const QString lockPath = dir.filePath(DataFolderLock::kFileName);
    QFile empty(lockPath);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    // Just made: its writer may be about to fill it in.
    const Result<DataFolderLock> young = DataFolderLock::acquire(paths.dataDir(), 0);
    ASSERT_FALSE(young.ok());
    EXPECT_EQ(young.error(), lockBusyMessage(paths.dataDir(), QString(), 0));
    ASSERT_TRUE(empty.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
    empty.close();
    const Result<DataFolderLock> taken = DataFolderLock::acquire(paths.dataDir(), 0);
    ASSERT_TRUE(taken.ok()) << taken.error().toStdString();
    EXPECT_TRUE(taken->held());
}

TEST_F(SetWriters, AWriterWaitsForTheLockToBeReleased) {
    QProcess holder;
    startHolder(holder, 300);
    const Result<DataFolderLock> waited = DataFolderLock::acquire(paths.dataDir());
    ASSERT_TRUE(waited.ok()) << waited.error().toStdString();
    EXPECT_TRUE(waited->held());
    EXPECT_TRUE(holder.waitForFinished(20000));
    EXPECT_EQ(holder.exitCode(), 0);
}

TEST_F(SetWriters, AFolderWhereNoLockCanBeMadeLetsTheWriteFailWithItsOwnMessage) {
    const QString missing = dir.filePath(QStringLiteral("no such folder"));
    Result<DataFolderLock> lock = DataFolderLock::acquire(missing, 0);
    ASSERT_TRUE(lock.ok());
    EXPECT_FALSE(lock->held());
    const Result<AppendedSet> r =
        appendRefSet(*lock, calFilePath(missing + QStringLiteral("/Calibration"), CalKind::Reflection), RefCalibType{});
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().startsWith("The calibration set could not be saved to")) << r.error().toStdString();
}

TEST_F(SetWriters, TwoWritersAppendingToOneFolderLoseNoSet) {
    QProcess a, b;
    a.start(kWriter, {QStringLiteral("append"), dir.path(), QStringLiteral("20"), QStringLiteral("A")});
    b.start(kWriter, {QStringLiteral("append"), dir.path(), QStringLiteral("20"), QStringLiteral("B")});
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QString file = calFilePath(paths.calibrationDir(), CalKind::Reflection);
    QStringList comments;
    for (const CalSetHeader& h : readHeaders(file, CalKind::Reflection)) {
        EXPECT_TRUE(h.usable) << h.number;
        comments << h.header.Comment;
    }
    ASSERT_EQ(comments.size(), 40);
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(comments.count(QStringLiteral("A %1").arg(i)), 1) << i;
        EXPECT_EQ(comments.count(QStringLiteral("B %1").arg(i)), 1) << i;
    }
    // Each writer's own sets stay in the order it appended them.
    EXPECT_LT(comments.indexOf("A 3"), comments.indexOf("A 4"));
    EXPECT_LT(comments.indexOf("B 19"), comments.indexOf("B 20"));
    EXPECT_EQ(QDir(paths.calibrationDir()).entryList(QDir::Files), QStringList{kRefCalFileName});
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(DataFolderLock::kFileName)));
}

}  // namespace
}  // namespace corvane
