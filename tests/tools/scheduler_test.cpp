// The scheduler on a manual clock: the interval and its ticks, the file names of the locales, the
// files of each kind written after the tick's sweep, a refused or failed sweep skipped with one log
// line while the schedule goes on, and a file that cannot be written stopping it.

#include "tools/scheduler.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/manual_clock.h"

using namespace corvane;

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads have to sit in the
// namespace of the Qt types: the global one in a plain Qt build, Qt's own where Qt is configured
// with one.
QT_BEGIN_NAMESPACE
// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(", ")).toStdString(); }
QT_END_NAMESPACE

namespace {

// The wall-clock time at which each Fixture begins. The expected file names count from it: a first
// tick after 20 s gives 09_40_32.
const QDateTime kMorning(QDate(2026, 12, 26), QTime(9, 40, 12));

TEST(SchedulerNames, DateAndTimeOfTheLocaleWithSeparatorsReplaced) {
    struct Case {
        QLocale locale;
        QDateTime moment;
        const char* expected;
    };
    // Each locale is spelled out, so the host's regional settings cannot change the result. Dots,
    // colons, slashes and spaces all come out as "_", while the locale's own form is kept, such as
    // the unpadded hour and the AM of the United States.
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), kMorning, "26_12_2026_09_40_12"},
        // Exactly midnight: the date alone.
        {QLocale(QLocale::German, QLocale::Germany), QDateTime(QDate(2026, 12, 26), QTime(0, 0)), "26_12_2026"},
        {QLocale(QLocale::German, QLocale::Germany), QDateTime(QDate(2026, 12, 26), QTime(0, 0, 1)),
         "26_12_2026_00_00_01"},
        // "-" between the date's parts stays as it is, and nothing is added.
        {QLocale(QLocale::Swedish, QLocale::Sweden), kMorning, "2026-12-26_09_40_12"},
        // "/" would point into folders that do not exist: it is replaced too.
        {QLocale(QLocale::English, QLocale::UnitedStates), kMorning, "12_26_2026_9_40_12_AM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scheduledFileStem(c.moment, c.locale), QString::fromLatin1(c.expected)) << c.expected;
}

// The program around the scheduler: sweeps that end when the test says, files in a temporary folder.
struct Fixture {
    corvane::testing::ManualClock clock;
    QTemporaryDir dir;
    // Initialised from dir, so it must stay declared after it. The trailing slash lets file names
    // be appended directly.
    QString folder = dir.path() + QStringLiteral("/Scheduled/");
    int sweepsStarted = 0;
    bool refuseSweep = false;
    bool cartesian = true;
    QStringList log;
    QStringList stopMessages;
    // Declared last and therefore destroyed first, while the clock, the folder and the lists that
    // its hooks and connections reach through `this` still exist.
    std::unique_ptr<Scheduler> scheduler;

    Fixture() {
        QDir().mkpath(folder);
        ScheduleHooks h;
        // Only accepted sweeps are counted. Nothing here ends a sweep: a test does that by calling
        // sweepCompleted() or sweepFailed() on the scheduler.
        h.startSweep = [this] {
            if (refuseSweep) return false;
            ++sweepsStarted;
            return true;
        };
        h.cartesianShown = [this] { return cartesian; };
        h.saveChart = [](const QString& path) { return writeText(path, "picture"); };
        h.saveCsv = [](const QString& path) { return writeText(path, "Freq;SWR\r\n"); };
        // The wall clock moves with the manual clock.
        h.now = [this, start = clock.nowMs()] { return kMorning.addMSecs(clock.nowMs() - start); };
        scheduler = std::make_unique<Scheduler>(clock, h, folder);
        scheduler->setLocale(QLocale(QLocale::German, QLocale::Germany));
        QObject::connect(scheduler.get(), &Scheduler::logLine, [this](const QString& l) { log << l; });
        QObject::connect(scheduler.get(), &Scheduler::stoppedOnError, [this](const QString& m) { stopMessages << m; });
    }
    // Opening a file for writing does not create a missing folder, so this fails once the folder
    // is gone. The failure text carries the path, which the last test looks for.
    static Status writeText(const QString& path, const QByteArray& text) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return Status::failure(QStringLiteral("Cannot write %1").arg(path));
        return Status::success();
    }
    QStringList files() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
};

TEST(Scheduler, TicksAtTheIntervalAndTakesANewIntervalAtOnce) {
    Fixture f;
    f.scheduler->setIntervalSeconds(5);  // held to 20 ... 86400 s
    EXPECT_EQ(f.scheduler->intervalMs(), 20000);
    f.scheduler->setIntervalSeconds(100000);
    EXPECT_EQ(f.scheduler->intervalMs(), 86400000);
    f.scheduler->setIntervalSeconds(20);
    // Time that passes before start() must not count towards the first tick, which comes a full 20
    // s after start().
    f.clock.advance(60000);
    EXPECT_EQ(f.sweepsStarted, 0);  // stopped until started

    f.scheduler->start();
    EXPECT_TRUE(f.scheduler->running());
    f.clock.advance(19999);
    EXPECT_EQ(f.sweepsStarted, 0);
    f.clock.advance(1);
    EXPECT_EQ(f.sweepsStarted, 1);
    // Changed right at the 20 s tick, so the next one is due 30 s later, not 20. The first sweep
    // was never reported as ended, and the second tick starts another all the same.
    f.scheduler->setIntervalSeconds(30);
    f.clock.advance(29999);
    EXPECT_EQ(f.sweepsStarted, 1);
    f.clock.advance(1);
    EXPECT_EQ(f.sweepsStarted, 2);
    f.scheduler->stop();
    EXPECT_FALSE(f.scheduler->running());
    f.clock.advance(600000);
    EXPECT_EQ(f.sweepsStarted, 2);
}

TEST(Scheduler, EachKindWritesItsFileAfterTheTicksSweep) {
    struct Case {
        ScheduledWork work;
        const char* suffix;  // nullptr: no file
    };
    for (const Case c : {Case{ScheduledWork::SaveBmp, ".bmp"}, Case{ScheduledWork::SavePng, ".png"},
                         Case{ScheduledWork::SaveCsv, ".csv"}, Case{ScheduledWork::ShowAll, nullptr}}) {
        // A new fixture for each kind resets the clock and the folder, so the same three times are
        // expected of every kind that writes.
        Fixture f;
        f.scheduler->setWork(c.work);
        f.scheduler->start();
        for (int i = 0; i < 3; ++i) {
            f.clock.advance(20000);
            // In round i the files of the i earlier rounds exist and this tick's does not yet,
            // since its sweep is still running.
            EXPECT_TRUE(f.files().size() == static_cast<qsizetype>(c.suffix ? i : 0));  // not before the sweep
            f.scheduler->sweepCompleted();
        }
        EXPECT_EQ(f.sweepsStarted, 3);
        if (!c.suffix) {
            EXPECT_TRUE(f.files().isEmpty());
            continue;
        }
        const QString s = QString::fromLatin1(c.suffix);
        // The ticks come 20, 40 and 60 s after 09:40:12.
        EXPECT_EQ(f.files(),
                  QStringList({"26_12_2026_09_40_32" + s, "26_12_2026_09_40_52" + s, "26_12_2026_09_41_12" + s}));
        EXPECT_EQ(f.log.size(), 3);
        // A sweep nobody scheduled writes nothing.
        f.scheduler->sweepCompleted();
        EXPECT_EQ(f.files().size(), 3);
    }
}

TEST(Scheduler, AnEarlierFileOfTheSameNameIsKept) {
    Fixture f;
    f.scheduler->setWork(ScheduledWork::SaveCsv);
    // Both the plain name and the one with _1 are taken, so the new file has to move on to _2.
    ASSERT_TRUE(Fixture::writeText(f.folder + QStringLiteral("26_12_2026_09_40_32.csv"), "earlier"));
    ASSERT_TRUE(Fixture::writeText(f.folder + QStringLiteral("26_12_2026_09_40_32_1.csv"), "earlier"));
    f.scheduler->start();
    f.clock.advance(20000);
    f.scheduler->sweepCompleted();
    EXPECT_EQ(f.files(),
              QStringList({"26_12_2026_09_40_32.csv", "26_12_2026_09_40_32_1.csv", "26_12_2026_09_40_32_2.csv"}));
    QFile first(f.folder + QStringLiteral("26_12_2026_09_40_32.csv"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("earlier"));
}

TEST(Scheduler, PicturesOnlyOfTheCartesianView) {
    Fixture f;
    f.cartesian = false;
    // No setWork() here: the work a new scheduler begins with is already one that saves a picture.
    f.scheduler->start();
    f.clock.advance(20000);
    f.scheduler->sweepCompleted();
    EXPECT_TRUE(f.files().isEmpty());
    EXPECT_EQ(f.log, QStringList({"26_12_2026_09_40_32: no picture, the cartesian chart is not on screen"}));
    EXPECT_TRUE(f.scheduler->running());
}

TEST(Scheduler, ARefusedOrFailedSweepIsSkippedAndTheScheduleGoesOn) {
    Fixture f;
    f.scheduler->setWork(ScheduledWork::SaveCsv);
    f.scheduler->start();
    f.clock.advance(20000);
    // The line break in the message becomes a space in the log, which keeps the entry on one line.
    f.scheduler->sweepFailed(QStringLiteral("No answer from the instrument.\nCheck the cable."));
    ASSERT_EQ(f.log.size(), 1);
    EXPECT_EQ(f.log[0], QStringLiteral("26_12_2026_09_40_32: skipped, the sweep failed (No answer from the "
                                       "instrument. Check the cable.)"));
    // The program does not show the logged failure once more (and only that one, once).
    EXPECT_FALSE(f.scheduler->takeLoggedFailure(QStringLiteral("Another message")));
    // The comparison uses the message as it was reported, line break included. The mismatch before
    // it did not use up the stored failure; this match does, so the same call then returns false.
    EXPECT_TRUE(f.scheduler->takeLoggedFailure(QStringLiteral("No answer from the instrument.\nCheck the cable.")));
    EXPECT_FALSE(f.scheduler->takeLoggedFailure(QStringLiteral("No answer from the instrument.\nCheck the cable.")));
    f.refuseSweep = true;
    f.clock.advance(20000);
    ASSERT_EQ(f.log.size(), 2);
    EXPECT_TRUE(f.log[1].startsWith(QStringLiteral("26_12_2026_09_40_52: skipped")));
    // The refused tick left no file waiting, so this completion writes nothing, and only the
    // 09_41_12 file exists at the end.
    f.scheduler->sweepCompleted();  // the running sweep of before: not this tick's
    f.refuseSweep = false;
    f.clock.advance(20000);
    f.scheduler->sweepCompleted();
    EXPECT_EQ(f.files(), QStringList({"26_12_2026_09_41_12.csv"}));
    EXPECT_TRUE(f.scheduler->running());
    EXPECT_TRUE(f.stopMessages.isEmpty());
}

TEST(Scheduler, AFileThatCannotBeWrittenStopsTheSchedule) {
    Fixture f;
    f.scheduler->setWork(ScheduledWork::SaveBmp);
    // Removed before the tick, so the sweep itself starts normally and only the saving after it
    // fails.
    QDir(f.folder).removeRecursively();  // the folder is gone
    f.scheduler->start();
    f.clock.advance(20000);
    f.scheduler->sweepCompleted();
    EXPECT_FALSE(f.scheduler->running());
    ASSERT_EQ(f.stopMessages.size(), 1);
    EXPECT_TRUE(f.stopMessages[0].contains(QStringLiteral("26_12_2026_09_40_32.bmp")));
    EXPECT_EQ(f.log.last(), f.stopMessages[0]);
    // Five more intervals pass, and the count stays at the one sweep made before the stop.
    f.clock.advance(100000);
    EXPECT_EQ(f.sweepsStarted, 1);
}

}  // namespace
