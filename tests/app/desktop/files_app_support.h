#pragma once

// The whole desktop program on its simulated instrument, for the tests of saved data, exports,
// memories, Touchstone files and chart pictures: message boxes recorded, file dialogs answered by
// the test, a real sweep through the serial stack, the program's timers on a manual clock.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/sweep_cycle.h"
#include "program_on_manual_clock.h"
#include "sim/pty_simulator.h"
#include "support/fake_main_actions.h"
#include "ui/display/rchart_widget.h"

namespace corvane::testing {

struct RunningProgram {
    QTemporaryDir dir;
    RecordingMessages messages;
    RecordingFileDialogs dialogs;
    ProgramOnManualClock program;
    GuiApp* app;

    explicit RunningProgram(const char* device, QSize size = QSize(1000, 700))
        : program(ProgramOnManualClock::optionsFor(dir.path(), true, QString::fromLatin1(device)), messages, &dialogs),
          app(program.app.get()) {
        main().resize(size);
        main().show();
        QApplication::setActiveWindow(&main());
    }
    TfrmMain& main() { return *app->mainWindow(); }
    Session& session() { return app->session(); }
    SimInstrument& instrument() { return app->simulator()->instrument(); }
    QAction* act(MainActionMember command) { return main().actions().*command; }
    // The same by name, for tables of names; items that features add are found too.
    QAction* act(const char* name) {
        QAction* a = corvane::testing::commandNamed(main().actions(), name);
        return a ? a : main().findChild<QAction*>(QString::fromLatin1(name));
    }
    chart::RChart* rc() { return main().findChild<chart::RChart*>(QStringLiteral("rc")); }
    template <typename T>
    T* window(const char* name) {
        return main().findChild<T*>(QString::fromLatin1(name));
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // The frequency axis, as the sweep entry sets it (the next sweep runs over it).
    void setAxis(double low, double high) {
        rc()->model().setRangeX(1, low, high);
        rc()->ShowGraf();
    }
    void tick(const char* curve, bool on) {
        if (act(curve)->isChecked() != on) act(curve)->trigger();
    }
    bool sweep() {
        QSignalSpy done(app->sweepCycle(), &SweepCycle::sweepCompleted);
        act(&MainActions::Singlesweep1)->trigger();
        return runUntil([&] { return done.count() > 0; });
    }
    // Runs the program, moving its clock on whenever the line is at rest, until done() holds.
    bool runUntil(const std::function<bool()>& done) { return program.drive->runUntil(done); }
    void setDevice(const char* device) {
        QString error;
        QVERIFY2(instrument().setDevice(QString::fromLatin1(device), &error), qPrintable(error));
    }
    void type(char key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &main();
        QTest::keyClick(target, key);
    }
    void reflectionMode() { act(&MainActions::Reflection2)->trigger(); }
    void transmissionMode() { act(&MainActions::ransmission2)->trigger(); }
};

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace corvane::testing
