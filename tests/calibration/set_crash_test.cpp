// Writers killed at random points: a child process appends, deletes, chooses and purges reflection
// sets (cal_set_writer churn) and is killed with SIGKILL after a random time; then start-up runs as
// both programs run it, and every set that was live must be there and readable, the remembered set
// must be the one the child last chose (or, when it was killed while deleting that very set, the
// default set with the message that says so), and no temporary file may be left beside the set file.
//
// 50 trials here; CORVANE_CRASH_TRIALS sets another number (scripts/crash-sets.sh TRIALS), and
// CORVANE_CRASH_SEED another sequence of delays. The figures are printed at the end.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <climits>
#include <csignal>
#include <cstdio>
#include <map>
#include <random>

#include "calibration/cal_files.h"
#include "calibration/cal_startup.h"
#include "calibration/default_cal_sets.h"
#include "core/messages.h"
#include "core/startup_settings.h"
#include "set_churn.h"
#include "support/cal_test_support.h"
#include "support/qt_test_env.h"

namespace corvane {
namespace {

using testing::JournalOp;
using testing::SetsState;

const auto* const kQtEnv = ::testing::AddGlobalTestEnvironment(new corvane::testing::QtCoreEnvironment);
const QString kWriter = QStringLiteral(CORVANE_SET_WRITER);

int envNumber(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

// What the journal of one child says: the state it started from, its last announced change and
// whether that change was finished.
struct JournalRead {
    std::optional<SetsState> start;
    std::optional<JournalOp> last;
    bool lastDone = false;
    int done = 0;
};

JournalRead readJournal(const QString& path) {
    JournalRead j;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return j;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1String("start "))) {
            j.start = SetsState::fromText(line.mid(6));
        } else if (line == QLatin1String("done")) {
            j.lastDone = true;
            ++j.done;
        } else if (const std::optional<JournalOp> op = testing::parseJournalOp(line)) {
            j.last = op;
            j.lastDone = false;
        }
    }
    return j;
}

int opLines(const QString& journalPath) {
    QFile f(journalPath);
    return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count("\nop ")) : 0;
}

struct Figures {
    int trials = 0;
    int changesDone = 0;
    std::map<QString, int> killedDuring;  // change -> trials killed while it was being made
    int temporariesSwept = 0;
    int setsMoved = 0;     // start-up found the remembered set under another number
    int setsReported = 0;  // start-up reported the remembered set as gone
    int setsLost = 0;
    int wrongRemembered = 0;
    int temporariesLeft = 0;
    int journalMismatches = 0;
};

TEST(SetCrash, KilledWritersLoseNoSetAndLeaveTheRightRememberedSet) {
    const int trials = envNumber("CORVANE_CRASH_TRIALS", 50);
    std::mt19937 random(static_cast<unsigned>(envNumber("CORVANE_CRASH_SEED", 20261101)));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dataDir = dir.filePath(QStringLiteral("data"));
    const AppPaths paths = AppPaths::inDirectory(dataDir);
    paths.createFolders();
    const QString file = calFilePath(paths.calibrationDir(), CalKind::Reflection);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(appendRefSet(testing::lockFor(dataDir), file,
                                 *testing::makeRefSet(QStringLiteral("first-%1").arg(i), float(i)))
                        .ok());
    SetsState known = testing::readSetsState(paths);
    Figures fig;

    for (int t = 1; t <= trials; ++t) {
        const QString journalPath = dir.filePath(QStringLiteral("journal-%1.txt").arg(t));
        QProcess child;
        child.start(kWriter, {QStringLiteral("churn"), dataDir, QString::number(t), journalPath});
        ASSERT_TRUE(child.waitForStarted(20000));
        // Once it has announced a random number of changes, a real process is killed at a random point
        // of what follows (counted in changes, so a slow disk does not move the kills out of them).
        const int announced = 1 + static_cast<int>(random() % 4);
        testing::runUntil([&] { return opLines(journalPath) >= announced || child.state() != QProcess::Running; },
                          60000);
        ASSERT_EQ(child.state(), QProcess::Running)
            << "trial " << t << ": the child ended on its own: " << child.readAllStandardError().toStdString();
        QThread::msleep(random() % 120);
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(20000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit)
            << "trial " << t << ": the child ended on its own: " << child.readAllStandardError().toStdString();
        ++fig.trials;

        const JournalRead journal = readJournal(journalPath);
        fig.changesDone += journal.done;
        if (journal.start && !(*journal.start == known)) ++fig.journalMismatches;
        // The states the folder may be in: before or after the change being made when the child died.
        std::vector<SetsState> allowed;
        bool mayBeGone = false;
        if (!journal.last) {
            allowed.push_back(known);
        } else if (journal.lastDone) {
            allowed.push_back(journal.last->after);
        } else {
            allowed = {journal.last->before, journal.last->after};
            ++fig.killedDuring[journal.last->name];
            // Killed between the purge and the new number of the remembered set it deleted.
            mayBeGone =
                journal.last->name == QLatin1String("delete") && journal.last->before.remembered == journal.last->arg;
        }

        // Start-up, as the desktop program and corvane-cli run it.
        const bool tmpThere = QFile::exists(QDir(paths.calibrationDir()).filePath(kPurgeTempFileName));
        auto session = Session::create();
        const IniFile ini = IniFile::load(paths.iniPath());
        applyStartupSettings(readStartupSettings(ini), *session);
        const RememberedSets remembered = prepareCalibrationAtStartup(*session, ini, paths);
        RecordingMessages messages;
        loadCalibrationAtStartup(*session, messages, paths.calibrationDir(), true, remembered);
        if (tmpThere) ++fig.temporariesSwept;
        if (remembered.ref.state == RememberedState::Moved) ++fig.setsMoved;
        if (remembered.ref.state == RememberedState::NotFound) ++fig.setsReported;
        if (QDir(paths.calibrationDir()).entryList(QDir::Files) != QStringList{kRefCalFileName}) ++fig.temporariesLeft;

        // Every set that was live is there, and every record reads as a calibration set.
        const SetsState actual = testing::readSetsState(paths);
        const std::vector<CalSetHeader> headers = readHeaders(file, CalKind::Reflection);
        int unreadable = 0;
        auto scratch = std::make_unique<RefCalibType>();
        for (const CalSetHeader& h : headers) unreadable += LoadCalibRef(file, h.number, *scratch).ok() ? 0 : 1;
        int lost = INT_MAX;
        for (const SetsState& s : allowed) {
            int missing = 0;
            for (const QString& c : s.live) missing += actual.live.contains(c) ? 0 : 1;
            if (actual.live == s.live)
                missing = 0;
            else if (missing == 0)
                missing = 1;  // an extra or reordered set is as wrong as a lost one
            lost = std::min(lost, missing);
        }
        fig.setsLost += lost + unreadable;

        // The active set is the remembered one.
        const QString active = session->RefCal.Header.Comment;
        const QString firstComment = headers.empty() ? kDefaultCalComment : headers.front().header.Comment;
        bool right = false;
        for (const SetsState& s : allowed) {
            const QString want = s.remembered == testing::kFirstSet  ? firstComment
                                 : s.remembered == testing::kGoneSet ? kDefaultCalComment
                                                                     : s.remembered;
            right = right || active == want;
        }
        if (mayBeGone && active == kDefaultCalComment && remembered.ref.state == RememberedState::NotFound)
            right = true;
        if (!right) {
            ++fig.wrongRemembered;
            ADD_FAILURE() << "trial " << t << ": active set \"" << active.toStdString() << "\", remembered "
                          << actual.remembered.toStdString();
        }
        known = actual;
    }

    QString during;
    for (const auto& [name, n] : fig.killedDuring) during += QStringLiteral(" %1 %2,").arg(name).arg(n);
    std::printf(
        "crash-sets: %d trials, %d changes made, killed during a change:%s %d temporary files swept at start-up, "
        "%d remembered sets followed to their new number, %d reported as gone; %d sets lost, %d wrong remembered "
        "sets, %d temporary files left, %d journal mismatches\n",
        fig.trials, fig.changesDone, qPrintable(during), fig.temporariesSwept, fig.setsMoved, fig.setsReported,
        fig.setsLost, fig.wrongRemembered, fig.temporariesLeft, fig.journalMismatches);
    std::fflush(stdout);
    EXPECT_EQ(fig.setsLost, 0);
    EXPECT_EQ(fig.wrongRemembered, 0);
    EXPECT_EQ(fig.temporariesLeft, 0);
    EXPECT_EQ(fig.journalMismatches, 0);
}

}  // namespace
}  // namespace corvane
