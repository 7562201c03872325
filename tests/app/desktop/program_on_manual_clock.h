#pragma once

// The desktop program put together as corvane_main does, its timers (the engine's and the built-in
// simulator's) on a manual clock. On the simulator, a drive over every port the program opens moves
// the clock on whenever the line is at rest (support/pty_drive.h), so no test waits for a port delay,
// a poll or a time-out to pass.

#include <QString>
#include <QtDebug>
#include <memory>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "core/file_dialogs.h"
#include "core/messages.h"
#include "link/serial_transport.h"
#include "sim/pty_simulator.h"
#include "support/manual_clock.h"
#include "support/pty_drive.h"

namespace corvane::testing {

struct ProgramOnManualClock {
    ManualClock clock;
    std::unique_ptr<GuiApp> app;
    std::unique_ptr<PtyDrive> drive;  // with the simulator only

    // dialogs: where the program's file dialogs go (the test answers them); real dialogs without.
    ProgramOnManualClock(const GuiOptions& options, Messages& messages, FileDialogs* dialogs = nullptr) {
        app = std::make_unique<GuiApp>(options, &messages, clock);
        if (dialogs) app->setFileDialogs(dialogs);
        QString error;
        if (!app->start(&error)) qWarning() << error;
        if (PtySimulator* sim = app->simulator()) {
            drive = std::make_unique<PtyDrive>(clock, *sim, *app->transport());
            // The calibration windows' own ports.
            for (SerialTransport* t : app->mainWindow()->findChildren<SerialTransport*>()) drive->addClient(*t);
        }
    }
    ProgramOnManualClock(const QString& dataDir, Messages& messages, bool simulate, const QString& device = {})
        : ProgramOnManualClock(optionsFor(dataDir, simulate, device), messages) {}

    GuiApp* operator->() const { return app.get(); }

    static GuiOptions optionsFor(const QString& dataDir, bool simulate, const QString& device) {
        GuiOptions o;
        o.dataDir = dataDir;
        o.simulate = simulate;
        o.simulatedDevice = device;
        return o;
    }
};

}  // namespace corvane::testing
