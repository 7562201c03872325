#pragma once

// "&Scheduler" (Scheduler1) of the configuration menu opens "Scheduler", not modal and on top. Each
// tick starts a single sweep; once it has been drawn, the tick's file goes into the folder
// "Scheduled": the cartesian chart as shown (".bmp" or ".png", only while the cartesian view is on
// screen) or the sweep's 'all' CSV export of the current mode (".csv"). A file that cannot be
// written stops the schedule with a message. "Close" stops the schedule and switches "Keep traces"
// off on both charts.

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>

#include "core/messages.h"

namespace corvane {

// The sweep cycle's message boxes pass through here: a failure the scheduler has put into its log is
// not shown again as a box.
class SweepMessages : public Messages {
public:
    explicit SweepMessages(Messages& inner) : m_inner(inner) {}
    // drop(text): true when the message is not to be shown; none: every message is shown.
    void setFilter(std::function<bool(const QString&)> drop) { m_drop = std::move(drop); }
    void show(const QString& text, MessageKind kind = MessageKind::Information) override {
        if (m_drop && m_drop(text)) return;
        m_inner.show(text, kind);
    }
    bool askYesNo(const QString& text) override { return m_inner.askYesNo(text); }

private:
    Messages& m_inner;
    std::function<bool(const QString&)> m_drop;
};

class CartesianView;
class Clock;
class GuiSweepControl;
class Scheduler;
class SweepCycle;
class TfrmMain;
class TfrmScheduler;

class GuiSchedulerFeature : public QObject {
    Q_OBJECT
public:
    GuiSchedulerFeature(TfrmMain& main, Clock& clock, SweepCycle& cycle, GuiSweepControl& sweep,
                        CartesianView& cartesian);
    ~GuiSchedulerFeature() override;

    // sweepMessages: the sweep cycle's messages; a failed sweep of a tick is logged, not shown.
    void install(SweepMessages* sweepMessages = nullptr);

    TfrmScheduler* frmScheduler() const { return m_frmScheduler; }
    Scheduler& scheduler() { return *m_scheduler; }
    // The local date and time the file names are made of (tests move it with their clock).
    void setWallClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    void Scheduler1Click();

private:
    bool startSweep();

    TfrmMain& m_main;
    SweepCycle& m_cycle;
    GuiSweepControl& m_sweep;
    CartesianView& m_cartesian;
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };
    std::unique_ptr<Scheduler> m_scheduler;
    TfrmScheduler* m_frmScheduler = nullptr;  // a child of the main window
    SweepMessages* m_sweepMessages = nullptr;
};

}  // namespace corvane
