// corvane-cli runs sharing one data folder: calibrate runs side by side keep every set, a writer that
// cannot have the data folder's lock gives up and writes nothing, and the remembered set is found
// where it is after its number was left behind by a purge.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "calibration/cal_files.h"
#include "calibration/remembered_set.h"
#include "core/app_paths.h"
#include "core/data_folder_lock.h"
#include "core/ini_file.h"
#include "support/cal_test_support.h"
#include "support/qt_test_env.h"

namespace corvane {
namespace {

using corvane::testing::runUntil;

// Set up before main() runs, so the environment is registered by the time the tests start. The
// pointer is kept just for that side effect; googletest owns the object and deletes it.
const auto* const kQtEnv = ::testing::AddGlobalTestEnvironment(new corvane::testing::QtCoreEnvironment);

const QString kCli = QStringLiteral(CORVANE_BIN_DIR "/corvane-cli");
const QString kWriter = QStringLiteral(CORVANE_SET_WRITER);
constexpr int kProcessLimitMs = 180000;  // a guard against a hung process, not a timing requirement

// An exit code of -1 means that the process crashed, or that run() gave up waiting and returned a
// default result.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// corvane-cli runs one after another, started from this test's event loop.
class CliLane {
public:
    // The lane is driven by the process's finished signal: next() collects a run and starts the
    // following one, so nothing moves on unless the event loop runs. The lambda holds `this`, so
    // the lane must stay where it is while the process exists.
    CliLane(const QString& dataDir, std::vector<QStringList> runs) : m_dataDir(dataDir), m_runs(std::move(runs)) {
        QObject::connect(&m_process, &QProcess::finished, [this] { next(); });
    }
    // Needs at least one run in the list, because startRun() indexes m_runs with m_done, which is
    // still 0 here.
    void start() { startRun(); }
    bool finished() const { return m_done == m_runs.size(); }
    const std::vector<CliRun>& results() const { return m_results; }

private:
    void startRun() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        m_process.setProcessEnvironment(env);
        m_process.start(
            kCli, QStringList{QStringLiteral("--data-dir"), m_dataDir, QStringLiteral("--delay"), QStringLiteral("5")} +
                      m_runs[m_done]);
        // Closes the tool's standard input at once, so a prompt would read end of file instead of
        // waiting for an answer.
        m_process.closeWriteChannel();
    }
    // The output has to be read before startRun() reuses the same QProcess, since starting it
    // again discards what is still buffered. The result is stored before m_done is raised, so once
    // finished() is true results() holds one entry per run.
    void next() {
        CliRun r;
        // exitCode() means nothing after a crash, so a crash is turned into -1, which no expected
        // code equals.
        r.exitCode = m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
        r.out = QString::fromLocal8Bit(m_process.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(m_process.readAllStandardError());
        m_results.push_back(r);
        if (++m_done < m_runs.size()) startRun();
    }

    QString m_dataDir;
    std::vector<QStringList> m_runs;
    std::vector<CliRun> m_results;
    size_t m_done = 0;
    // Declared last and therefore destroyed first, while the members that next() uses still exist.
    QProcess m_process;
};

struct CliDataFolder : ::testing::Test {
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    QString refFile() const { return path("Calibration/CalibReflection.dat"); }

    // A lane with a single run. The wait is an EXPECT because a function that returns a value
    // cannot use ASSERT; after a timeout the default result with exit code -1 makes the caller's
    // check fail too.
    CliRun run(const QStringList& args) {
        CliLane lane(dir.path(), {args});
        lane.start();
        EXPECT_TRUE(runUntil([&] { return lane.finished(); }, kProcessLimitMs)) << "still running";
        return lane.finished() ? lane.results().front() : CliRun{};
    }
    static QStringList calibrateArgs(const QString& stop, const QString& comment) {
        return {"--simulate=load", "calibrate", "--mode",    "reflection", "--start", "1", "--stop", stop,
                "--steps",         "10",        "--comment", comment,      "--yes"};
    }
    // A file that is missing reads as empty, so comparing before and after also notices a settings
    // file that was newly created.
    QByteArray settingsBytes() const {
        QFile f(path("corvane.INI"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Each lane runs its own 20 calibrations one after another, so up to two processes compete for the
// set file at a time. If one overwrote what the other had just appended, fewer than 20 + 20 = 40
// rows would be listed.
TEST_F(CliDataFolder, TwoCalibrateRunsAtATimeOnOneFolderKeepEverySet) {
    std::vector<QStringList> a, b;
    for (int i = 1; i <= 20; ++i) {
        a.push_back(calibrateArgs("30", QStringLiteral("A %1").arg(i)));
        b.push_back(calibrateArgs("30", QStringLiteral("B %1").arg(i)));
    }
    CliLane laneA(dir.path(), a), laneB(dir.path(), b);
    laneA.start();
    laneB.start();
    ASSERT_TRUE(runUntil([&] { return laneA.finished() && laneB.finished(); }, kProcessLimitMs));
    for (const CliLane* lane : {&laneA, &laneB})
        for (const CliRun& r : lane->results()) EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();

    const CliRun list = run({"cal", "list"});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    const QStringList rows = list.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 40);
    for (int i = 1; i <= 20; ++i)
        for (const char* who : {"A", "B"}) {
            // The text from "MHz" to the end of the row fixes both ends of the comment, so "A 1"
            // is not found in the row of "A 11". A count of exactly 1 rules out a lost set as well
            // as one written twice.
            const QString end = QStringLiteral("MHz  %1 %2").arg(QLatin1String(who)).arg(i);
            EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](const QString& row) { return row.endsWith(end); }), 1)
                << end.toStdString();
        }
    EXPECT_EQ(QDir(path("Calibration")).entryList(QDir::Files), QStringList{kRefCalFileName});
}

TEST_F(CliDataFolder, AWriterThatCannotHaveTheLockGivesUpAndWritesNothing) {
    // Writes one set first, so that there are real contents to compare after the refused writers.
    ASSERT_EQ(run(calibrateArgs("30", "kept")).exitCode, 0);
    const QByteArray setsBefore = testing::fileBytes(refFile());
    const QByteArray settingsBefore = settingsBytes();

    QProcess holder;
    holder.start(kWriter, {QStringLiteral("hold"), dir.path(), QStringLiteral("60000")});
    ASSERT_TRUE(holder.waitForStarted(20000));
    ASSERT_TRUE(holder.waitForReadyRead(20000));
    // The helper's line shows that it holds the lock by now. Starting the two writers earlier
    // would let one of them take the lock first.
    ASSERT_EQ(holder.readLine().trimmed(), "locked");
    // Has to be built while the holder runs: processId() is 0 once the process has ended.
    const QString busy = lockBusyMessage(dir.path(), QStringLiteral("cal_set_writer"), holder.processId());

    // Both wait the few seconds side by side.
    CliLane calibrate(dir.path(), {calibrateArgs("60", "new")});
    CliLane use(dir.path(), {{"cal", "use", "0"}});
    calibrate.start();
    use.start();
    ASSERT_TRUE(runUntil([&] { return calibrate.finished() && use.finished(); }, kProcessLimitMs));
    // The holder is killed only after both writers have ended; released sooner, the lock could
    // still go to one of them.
    holder.kill();
    holder.waitForFinished(20000);
    for (const CliLane* lane : {&calibrate, &use}) {
        const CliRun& r = lane->results().front();
        EXPECT_EQ(r.exitCode, 4) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(busy)) << r.err.toStdString();
    }
    // The measurement itself was completed, so it is the saving that the lock refused.
    EXPECT_TRUE(calibrate.results().front().err.contains("LOAD measured."));
    EXPECT_EQ(testing::fileBytes(refFile()), setsBefore);
    EXPECT_EQ(settingsBytes(), settingsBefore);
}

TEST_F(CliDataFolder, TheRememberedSetIsFoundAfterAPurgeThatLeftItsNumberBehind) {
    // The stop frequencies 30, 60 and 90 MHz tell the sets apart in the output below; they get the
    // numbers 0, 1 and 2.
    for (const auto& [stop, comment] : {std::pair{"30", "first"}, std::pair{"60", "second"}, std::pair{"90", "third"}})
        ASSERT_EQ(run(calibrateArgs(stop, comment)).exitCode, 0);
    ASSERT_EQ(run({"cal", "use", "2"}).exitCode, 0);
    // What a crash between the purge and the new number leaves: "first" gone, "Ref set #" still 2.
    const AppPaths paths = AppPaths::inDirectory(dir.path());
    ASSERT_TRUE(markDeleted(testing::lockFor(dir.path()), refFile(), CalKind::Reflection, "first").ok());
    ASSERT_TRUE(purgeSets(testing::lockFor(dir.path()), paths.calibrationDir(), CalKind::Reflection).ok());
    // Confirms the starting state: the number 2 now points past the two sets that remain, 0 and 1.
    // The default of -5 makes a missing key fail here.
    ASSERT_EQ(IniFile::load(path("corvane.INI")).readInt(kCalibrationSection, "Ref set #", -5), 2);

    const CliRun list = run({"cal", "list"});
    // The star has moved to number 1, where "third" is now, although the stored number was 2.
    EXPECT_EQ(list.out,
              "  0  reflection  10 steps  1 ... 60 MHz  second\n* 1  reflection  10 steps  1 ... 90 MHz  third\n");
    const CliRun sweep = run({"--simulate=load", "sweep", "--steps", "10"});
    ASSERT_EQ(sweep.exitCode, 0) << sweep.err.toStdString();
    // No range is given, so it comes from the set in use: 90 MHz belongs to "third", while
    // "second" would give 60. Ten steps make 11 points.
    EXPECT_TRUE(sweep.out.startsWith("11 points, 1 ... 90 MHz")) << sweep.out.toStdString();

    // "third" gone as well: no sweep with the wrong set, and the message says why.
    ASSERT_TRUE(markDeleted(testing::lockFor(dir.path()), refFile(), CalKind::Reflection, "third").ok());
    ASSERT_TRUE(purgeSets(testing::lockFor(dir.path()), paths.calibrationDir(), CalKind::Reflection).ok());
    const CliRun gone = run({"--simulate=load", "sweep", "--steps", "10"});
    EXPECT_EQ(gone.exitCode, 3);
    EXPECT_TRUE(gone.err.contains(rememberedSetNotFoundMessage(refFile(), CalKind::Reflection, "third")))
        << gone.err.toStdString();
    EXPECT_TRUE(gone.out.isEmpty());
    const CliRun listGone = run({"cal", "list"});
    // "second" is listed without a star: it does not take over as the set in use when the
    // remembered one is gone.
    EXPECT_EQ(listGone.out, "  0  reflection  10 steps  1 ... 60 MHz  second\n");
}

}  // namespace
}  // namespace corvane
