#pragma once

// The scheduler: unattended measurements at a fixed interval (20 ... 86400 s). Each tick starts a
// single sweep; once that sweep has been corrected and drawn, the tick's files are written in the
// folder "Scheduled", named after the moment of the tick: the chart as a bitmap (".bmp") or PNG
// picture (".png") while the cartesian view is shown, or the sweep's 'all' CSV export of the current
// mode (".csv"). "Show all in same graph" only sweeps (the traces pile up while "Keep traces" is on).
//
// A tick whose sweep is refused (one is still running) or fails (no answer, a refused range) writes
// nothing, adds one line to the log and the schedule goes on. A file that cannot be written stops
// the schedule (stoppedOnError with the message).
//
// File names: the date in the locale's short format (with a four-digit year) and the time in its
// long format without a time-zone name, separated by a blank; the time is left out at exactly
// midnight. Every ".", " " and ":" becomes "_", and so does every character a file name cannot
// hold on any system ('/', '\', '<', '>', '"', '|', '?', '*'), so that no locale gives a name that
// points into another folder or cannot be created. "26.12.2026 09:40:12" gives 26_12_2026_09_40_12.
// When the same local time comes twice (the clocks going back), the later file gets "_1" and so on
// before its extension, so no file of the schedule is overwritten.

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "core/clock.h"
#include "core/result.h"

namespace corvane {

enum class ScheduledWork { SaveBmp, SavePng, ShowAll, SaveCsv };

// The name of a tick's files without the extension.
QString scheduledFileStem(const QDateTime& moment, const QLocale& locale);

// What the scheduler needs from the program.
struct ScheduleHooks {
    std::function<bool()> startSweep;                      // a single sweep; false when none was started
    std::function<bool()> cartesianShown;                  // the cartesian view is on screen
    std::function<Status(const QString& path)> saveChart;  // the cartesian chart as shown, format by suffix
    std::function<Status(const QString& path)> saveCsv;    // the 'all' export of the current mode
    std::function<QDateTime()> now;                        // the local date and time
};

class Scheduler : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinSeconds = 20;
    static constexpr int kMaxSeconds = 86400;

    // folder: where the files go (with a trailing '/').
    Scheduler(Clock& clock, ScheduleHooks hooks, QString folder, QObject* parent = nullptr);

    // Held to 20 ... 86400 s; a running schedule takes the new interval at once.
    void setIntervalSeconds(int seconds);
    int intervalMs() const { return m_timer.interval(); }
    void setWork(ScheduledWork work) { m_work = work; }
    ScheduledWork work() const { return m_work; }
    void setLocale(const QLocale& locale) { m_locale = locale; }

    void start();
    void stop();
    bool running() const { return m_timer.isActive(); }

    // One tick (the timer's, or a test's).
    void tick();
    // The end of a sweep (every sweep of the program; only the one a tick started counts).
    void sweepCompleted();
    void sweepFailed(const QString& reason);
    // Whether text is the failure of a tick's sweep that the log has just taken (true once): the
    // program need not show it in a message box as well, which an unattended schedule would pile up
    // at every tick.
    bool takeLoggedFailure(const QString& text);

signals:
    void logLine(const QString& line);
    void runningChanged(bool running);
    void stoppedOnError(const QString& message);

private:
    bool write(const QString& path, const std::function<Status(const QString&)>& writer);

    Timer m_timer;
    ScheduleHooks m_hooks;
    QString m_folder;
    QLocale m_locale;
    ScheduledWork m_work = ScheduledWork::SaveBmp;
    std::optional<QString> m_awaited;  // the file name of the tick whose sweep is under way
    QString m_loggedFailure;
};

}  // namespace corvane
