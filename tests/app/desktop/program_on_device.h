#pragma once

// The whole program in a temporary data folder, started on one simulated device with its timers on a
// manual clock, and what the tests that use it through its commands share: the commands by member or
// by name, a single sweep run to its end, and a sweep range typed into the sweep entry window.

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <utility>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/sweep_cycle.h"
#include "program_on_manual_clock.h"
#include "sim/pty_simulator.h"
#include "support/fake_main_actions.h"
#include "ui/setup/frm_num_entry.h"

namespace corvane::testing {

struct ProgramOnDevice {
    QTemporaryDir dir;
    RecordingMessages messages;
    ProgramOnManualClock program;
    GuiApp* app;

    explicit ProgramOnDevice(const QString& device)
        : program(ProgramOnManualClock::optionsFor(dir.path(), true, device), messages), app(program.app.get()) {
        if (!app->mainWindow() || !program.drive) qFatal("the program did not start");
        messages.clear();
    }
    TfrmMain& main() { return *app->mainWindow(); }
    Session& session() { return app->session(); }
    QAction* act(MainActionMember command) { return main().actions().*command; }
    // The same by name, for tables of names; items that features add are found too.
    QAction* act(const char* name) {
        QAction* a = commandNamed(main().actions(), name);
        return a ? a : main().findChild<QAction*>(QString::fromLatin1(name));
    }
    // Switches the simulated device under test.
    void connect(const QString& device) {
        QString error;
        if (!app->simulator()->instrument().setDevice(device, &error)) qFatal("%s", qPrintable(error));
    }
    // Runs start, then the program until a sweep has completed.
    bool waitForSweep(const std::function<void()>& start) {
        QSignalSpy done(app->sweepCycle(), &SweepCycle::sweepCompleted);
        start();
        return program.drive->runUntil([&] { return done.count() > 0; });
    }
    bool sweep() {
        return waitForSweep([this] { act(&MainActions::Singlesweep1)->trigger(); });
    }
    // "&Enter frequency and steps": start, stop and steps typed, then "&Use" clicked; the window it
    // typed into.
    TfrmNumEntry* enterRange(double start, double stop, int steps) {
        act(&MainActions::Enterfrequencyandsteps1)->trigger();
        auto* e = main().findChild<TfrmNumEntry*>();
        if (!e) qFatal("no sweep entry window");
        for (const auto& [name, value] :
             {std::pair{"nioStart", QLocale().toString(start)}, std::pair{"nioStop", QLocale().toString(stop)},
              std::pair{"nioSteps", QString::number(steps)}}) {
            auto* field = e->findChild<QLineEdit*>(QString::fromLatin1(name));
            if (!field) qFatal("no field %s", name);
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClicks(field, value);
            QTest::keyClick(field, Qt::Key_Tab);
        }
        auto* use = e->findChild<QPushButton*>(QStringLiteral("btnUse"));
        if (!use) qFatal("no button btnUse");
        QTest::mouseClick(use, Qt::LeftButton);
        return e;
    }
};

}  // namespace corvane::testing
