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

namespace corvane {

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

    void install();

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
};

}  // namespace corvane
