#include "tools/scheduler.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "core/native_path.h"

namespace corvane {

namespace {

// The locale's long time format without its time-zone part ("t", "tt", ...).
QString timeFormatOf(const QLocale& locale) {
    QString f = locale.timeFormat(QLocale::LongFormat);
    f.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return f.trimmed();
}

// The short date format with the year written in full.
QString dateFormatOf(const QLocale& locale) {
    QString f = locale.dateFormat(QLocale::ShortFormat);
    if (!f.contains(QStringLiteral("yyyy"))) f.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return f;
}

// base + suffix, or base + "_1" + suffix, ... when a file of that name is there already (the same
// local time comes twice when the clocks go back in autumn): no earlier measurement is overwritten.
QString freeName(const QString& base, const QString& suffix) {
    QString path = base + suffix;
    for (int n = 1; QFileInfo::exists(path); ++n) path = base + QLatin1Char('_') + QString::number(n) + suffix;
    return path;
}

}  // namespace

QString scheduledFileStem(const QDateTime& moment, const QLocale& locale) {
    QString text = locale.toString(moment.date(), dateFormatOf(locale));
    if (moment.time() != QTime(0, 0)) text += QLatin1Char(' ') + locale.toString(moment.time(), timeFormatOf(locale));
    for (QChar& c : text)
        if (QStringLiteral(". :/\\<>\"|?*").contains(c) || c.unicode() < 0x20) c = QLatin1Char('_');
    return text;
}

Scheduler::Scheduler(Clock& clock, ScheduleHooks hooks, QString folder, QObject* parent)
    : QObject(parent), m_timer(clock, this), m_hooks(std::move(hooks)), m_folder(std::move(folder)) {
    m_timer.setInterval(kMinSeconds * 1000);
    connect(&m_timer, &Timer::timeout, this, &Scheduler::tick);
}

void Scheduler::setIntervalSeconds(int seconds) {
    const int ms = std::clamp(seconds, kMinSeconds, kMaxSeconds) * 1000;
    if (m_timer.isActive())
        m_timer.start(ms);
    else
        m_timer.setInterval(ms);
}

void Scheduler::start() {
    if (m_timer.isActive()) return;
    m_timer.start();
    emit runningChanged(true);
}

void Scheduler::stop() {
    m_awaited.reset();
    if (!m_timer.isActive()) return;
    m_timer.stop();
    emit runningChanged(false);
}

void Scheduler::tick() {
    const QString stem = scheduledFileStem(m_hooks.now(), m_locale);
    m_loggedFailure.clear();
    // Awaited before the sweep starts: a sweep refused at once (a range the instrument cannot take)
    // reports its failure from inside startSweep.
    m_awaited = stem;
    if (m_hooks.startSweep()) return;
    // A tick that falls into a running sweep starts none (the single sweep refuses) and writes nothing.
    if (m_awaited)
        emit logLine(QStringLiteral("%1: skipped, no sweep could be started (one is still running)").arg(stem));
    m_awaited.reset();
}

bool Scheduler::write(const QString& path, const std::function<Status(const QString&)>& writer) {
    const Status written = writer(path);
    if (written) {
        emit logLine(QStringLiteral("%1 written").arg(shownPath(QFileInfo(path).fileName())));
        return true;
    }
    stop();
    const QString message = QStringLiteral("The scheduler has stopped: %1").arg(written.error());
    emit logLine(message);
    emit stoppedOnError(message);
    return false;
}

void Scheduler::sweepCompleted() {
    m_loggedFailure.clear();
    if (!m_awaited) return;
    const QString stem = *m_awaited;
    const QString base = m_folder + stem;
    m_awaited.reset();
    switch (m_work) {
        case ScheduledWork::SaveBmp:
        case ScheduledWork::SavePng:
            // Only the cartesian chart is saved; in the other views the tick writes nothing.
            if (!m_hooks.cartesianShown())
                emit logLine(QStringLiteral("%1: no picture, the cartesian chart is not on screen").arg(stem));
            else
                write(
                    freeName(base, m_work == ScheduledWork::SaveBmp ? QStringLiteral(".bmp") : QStringLiteral(".png")),
                    m_hooks.saveChart);
            break;
        case ScheduledWork::SaveCsv:
            write(freeName(base, QStringLiteral(".csv")), m_hooks.saveCsv);
            break;
        case ScheduledWork::ShowAll:
            break;
    }
}

void Scheduler::sweepFailed(const QString& reason) {
    if (!m_awaited) return;
    const QString stem = *m_awaited;
    m_awaited.reset();
    m_loggedFailure = reason;
    emit logLine(QStringLiteral("%1: skipped, the sweep failed (%2)")
                     .arg(stem, reason.isEmpty() ? QStringLiteral("stopped") : reason.simplified()));
}

bool Scheduler::takeLoggedFailure(const QString& text) {
    if (m_loggedFailure.isEmpty() || text != m_loggedFailure) return false;
    m_loggedFailure.clear();
    return true;
}

}  // namespace corvane
