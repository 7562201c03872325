// A writer of calibration sets for the tests that need a second process on one data folder:
//
//   cal_set_writer hold DIR MS             takes the data folder's lock, prints "locked", holds it MS ms
//   cal_set_writer append DIR COUNT NAME   appends COUNT reflection sets "NAME 1" ... "NAME COUNT", each
//                                          under the lock as the programs take it
//   cal_set_writer churn DIR SEED JOURNAL  appends, deletes (mark, purge, the remembered set followed),
//                                          chooses ("cal use") and purges sets at random until it is
//                                          killed, announcing each change in JOURNAL before making it
//
// It writes through the same calls as the desktop program and corvane-cli. Exit code 0, or 1 with the
// reason on standard error.

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <random>

#include "calibration/cal_files.h"
#include "calibration/remembered_set.h"
#include "core/app_paths.h"
#include "core/data_folder_lock.h"
#include "set_churn.h"
#include "support/cal_test_support.h"

namespace corvane {
namespace {

int fail(const QString& why) {
    std::fprintf(stderr, "cal_set_writer: %s\n", qPrintable(why));
    return 1;
}

int hold(const AppPaths& paths, int ms) {
    Result<DataFolderLock> lock = DataFolderLock::acquire(paths.dataDir());
    if (!lock) return fail(lock.error());
    std::printf("locked\n");
    std::fflush(stdout);
    QThread::msleep(static_cast<unsigned long>(ms));
    return 0;
}

int append(const AppPaths& paths, int count, const QString& name) {
    const QString file = calFilePath(paths.calibrationDir(), CalKind::Reflection);
    for (int i = 1; i <= count; ++i) {
        Result<DataFolderLock> lock = DataFolderLock::acquire(paths.dataDir());
        if (!lock) return fail(lock.error());
        const Result<AppendedSet> r =
            appendRefSet(*lock, file, *testing::makeRefSet(QStringLiteral("%1 %2").arg(name).arg(i), float(i)));
        if (!r) return fail(r.error());
    }
    return 0;
}

class Journal {
public:
    explicit Journal(const QString& path) : m_file(path) {}
    bool open() { return m_file.open(QIODevice::WriteOnly | QIODevice::Append); }
    // On the disk before the change it announces is made.
    void line(const QString& text) {
        m_file.write(text.toUtf8() + '\n');
        m_file.flush();
        ::fsync(m_file.handle());
    }

private:
    QFile m_file;
};

int churn(const AppPaths& paths, unsigned seed, const QString& journalPath) {
    Journal journal(journalPath);
    if (!journal.open()) return fail(QStringLiteral("cannot open the journal"));
    std::mt19937 random(seed);
    const QString file = calFilePath(paths.calibrationDir(), CalKind::Reflection);
    journal.line(QStringLiteral("start ") + testing::readSetsState(paths).text());
    for (int k = 1;; ++k) {
        Result<DataFolderLock> lock = DataFolderLock::acquire(paths.dataDir());
        if (!lock) return fail(lock.error());
        testing::JournalOp op;
        op.before = testing::readSetsState(paths);
        op.after = op.before;
        const int live = static_cast<int>(op.before.live.size());
        const int dice = static_cast<int>(random() % 10);
        if (live < 3 || (live <= 10 && dice < 4)) {
            op.name = QStringLiteral("append");
            op.arg = QStringLiteral("s%1-%2").arg(seed).arg(k);
            op.after.live.append(op.arg);
        } else if (live > 10 || dice < 7) {
            op.name = QStringLiteral("delete");
            op.arg = op.before.live[static_cast<int>(random() % live)];
            op.after.live.removeAll(op.arg);
            if (op.before.remembered == op.arg) op.after.remembered = testing::kFirstSet;
        } else if (dice < 9) {
            op.name = QStringLiteral("use");
            op.arg = op.before.live[static_cast<int>(random() % live)];
            op.after.remembered = op.arg;
        } else {
            op.name = QStringLiteral("purge");
            op.arg = QStringLiteral("-");
        }
        journal.line(testing::journalOpLine(op));

        if (op.name == QLatin1String("append")) {
            const Result<AppendedSet> r = appendRefSet(*lock, file, *testing::makeRefSet(op.arg, float(k)));
            if (!r) return fail(r.error());
        } else if (op.name == QLatin1String("delete")) {
            if (const Status marked = markDeleted(*lock, file, CalKind::Reflection, op.arg); !marked)
                return fail(marked.error());
            if (const auto purged = purgeFollowingRememberedSet(*lock, paths, CalKind::Reflection); !purged)
                return fail(purged.error());
        } else if (op.name == QLatin1String("use")) {
            int number = -1;
            for (const CalSetHeader& h : readHeaders(file, CalKind::Reflection))
                if (!h.header.Deleted && h.header.Comment == op.arg) number = h.number;
            IniFile ini = IniFile::load(paths.iniPath());
            writeRememberedSet(ini, CalKind::Reflection, number, paths.calibrationDir());
            if (const Status saved = ini.save(); !saved) return fail(saved.error());
        } else {
            if (const auto purged = purgeFollowingRememberedSet(*lock, paths, CalKind::Reflection); !purged)
                return fail(purged.error());
        }
        journal.line(QStringLiteral("done"));
    }
}

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
    // The lock file names this program; another process takes it for stale only when it has ended.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 5) return corvane::fail(QStringLiteral("wrong arguments"));
    const corvane::AppPaths paths = corvane::AppPaths::inDirectory(args[2]);
    paths.createFolders();
    if (args[1] == QLatin1String("hold") && args.size() == 4) return corvane::hold(paths, args[3].toInt());
    if (args[1] == QLatin1String("append") && args.size() == 5) return corvane::append(paths, args[3].toInt(), args[4]);
    if (args[1] == QLatin1String("churn") && args.size() == 5) return corvane::churn(paths, args[3].toUInt(), args[4]);
    return corvane::fail(QStringLiteral("wrong arguments"));
}
