/*
 * Shows, stores, computes and emits with the DDS clock, and lists the serial devices or stores the
 * port choice. The dds command first settles on one clock, the one given for this run or else the
 * session's, then takes the first branch whose option is present; without one it only shows the
 * session's clock. A failed step reports its error and hands its exit code straight back. The port
 * command works on the settings and the device list and leaves the transport alone.
 */
#include "app/cli/cli_dds.h"

#include <QLocale>
#include <cmath>

#include "app/cli/cli_output.h"
#include "core/data_folder_lock.h"
#include "core/ini_file.h"
#include "link/dds_calibration.h"
#include "link/device_watcher.h"
#include "link/port_choice.h"
#include "link/serial_transport.h"

namespace corvane {

namespace {

QString clockLine(Extended clock, const QString& how) {
    return QStringLiteral("DDS clock: %1 MHz%2")
        .arg(ddsClockText(clock), how.isEmpty() ? QString() : QLatin1Char(' ') + how);
}

// Callers use the result as a condition, so kExitOk has to stay zero.
int store(CliRuntime& rt, Extended clock) {
    const Status stored = storeDdsClock(rt.session(), rt.iniPath(), clock);
    if (!stored) {
        rt.error(stored.error());
        // The failed status carries only a text, so the bounds are tested again to pick the exit
        // code: a clock within them, ends included, counts as a file error, one outside as a usage
        // error.
        return clock >= kDdsClockLowestMHz && clock <= kDdsClockHighestMHz ? kExitFile : kExitUsage;
    }
    return kExitOk;
}

// The lines are formed before the port is opened, so a frequency that cannot be set ends as a
// usage error without touching the instrument.
int emitTestFrequency(CliRuntime& rt, double freqMHz, Extended clock) {
    const Result<QList<QByteArray>> lines = ddsTestFrequencyLines(freqMHz, clock);
    if (!lines) {
        rt.error(lines.error());
        return kExitUsage;
    }
    const Status opened = rt.transport().open(rt.portName());
    if (!opened.ok()) {
        rt.messages().show(opened.error(), MessageKind::Error);
        return kExitInstrument;
    }
    // The port assignment delay has to pass between opening the port and the first line.
    if (!rt.wait(rt.session().paDelay)) return kExitInterrupted;
    for (const QByteArray& line : *lines) {
        const Status sent = rt.transport().sendLine(line);
        if (!sent.ok()) {
            rt.messages().show(sent.error(), MessageKind::Error);
            return kExitInstrument;
        }
    }
    rt.transport().close();
    // The tuning word is worked out again from the same frequency and clock, for this message
    // only.
    rt.print(QStringLiteral("test frequency %1 MHz on DUT and DET: tuning word %2 with a clock of %3 MHz")
                 .arg(QLocale::c().toString(freqMHz, 'g', 12))
                 .arg(ddsSentWord(freqMHz, clock).value_or(0))
                 .arg(ddsClockText(clock)));
    return kExitOk;
}

}  // namespace

int runDdsCommand(CliRuntime& rt) {
    const CliOptions& o = rt.options();
    const Extended clock = o.ddsClock ? Extended(*o.ddsClock) : rt.session().DDSClockMain;
    if (o.ddsSet) {
        // As the Simple tab's field holds it: three decimals.
        const Extended value = std::round(*o.ddsSet * 1000.0) / 1000.0;
        // A value of 500.12345 becomes 500123.45, rounds to 500123 and is stored as 500.123.
        if (const int code = store(rt, value)) return code;
        rt.print(clockLine(rt.session().DDSClockMain, QStringLiteral("(stored)")));
        return kExitOk;
    }
    if (o.ddsEmit) return emitTestFrequency(rt, *o.ddsEmit, clock);
    if (o.ddsTest && o.ddsMeasured) {
        // The clock here has to be the one the test frequency was emitted with: after --emit with
        // --clock, the same --clock is needed again.
        const std::optional<Extended> computed = normalMethodClock(*o.ddsMeasured, *o.ddsTest, clock);
        if (!computed) {
            rt.error(QStringLiteral("No clock follows from a test frequency of %1 MHz.")
                         .arg(QLocale::c().toString(*o.ddsTest, 'g', 12)));
            return kExitUsage;
        }
        if (o.ddsSave) {
            if (const int code = store(rt, *computed)) return code;
        }
        rt.print(clockLine(*computed, o.ddsSave ? QStringLiteral("(stored)") : QStringLiteral("(computed)")));
        return kExitOk;
    }
    rt.print(clockLine(rt.session().DDSClockMain, QString()));
    return kExitOk;
}

int runPortCommand(CliRuntime& rt) {
    const CliOptions& o = rt.options();
    const QStringList devices = availableSerialDevices();
    const StartupSettings& st = rt.startup();
    if (!o.portDevice.isEmpty()) {
        // An absent device brings only a notice, so a path that will exist later can be stored
        // now.
        if (!DeviceWatcher::isPresent(o.portDevice))
            rt.error(QStringLiteral("There is no device %1 now; it is stored all the same.").arg(o.portDevice));
        // Without --port-delay, the session's delay is stored along with the device.
        const PortChoice choice =
            portChoiceFor(o.portDevice, o.portDelay.value_or(rt.session().paDelay), st.portNumber, devices);
        const Status stored = storePortChoice(rt.iniPath(), choice);
        if (!stored) {
            rt.error(stored.error());
            return kExitFile;
        }
        rt.print(QStringLiteral("Port device: %1, Port#: %2, Port assignment delay: %3 ms (stored)")
                     .arg(printableText(choice.device))
                     .arg(choice.portNumber)
                     .arg(choice.paDelay));
        return kExitOk;
    }
    if (o.portDelay) {
        // The lock is held over load, change and save, so that another holder of the lock cannot
        // write in between and have its change overwritten.
        Result<DataFolderLock> lock = DataFolderLock::acquire(rt.paths().dataDir());
        if (!lock) {
            rt.error(lock.error());
            return kExitFile;
        }
        IniFile ini = IniFile::load(rt.iniPath());
        ini.writeInt(QStringLiteral("Communication"), QStringLiteral("Port assignment delay"), *o.portDelay);
        const Status saved = ini.save();
        // Released before the result is looked at, so the error path gives the lock back too.
        lock->release();
        if (!saved) {
            rt.error(QStringLiteral("The settings could not be saved to %1: %2").arg(rt.iniPath(), saved.error()));
            return kExitFile;
        }
        rt.print(QStringLiteral("Port assignment delay: %1 ms (stored)").arg(*o.portDelay));
        return kExitOk;
    }
    const QString inUse = choosePortName(QString(), st.portDevice, st.portNumber, devices);
    if (devices.isEmpty()) rt.print(QStringLiteral("No serial devices found."));
    // Numbers start at 1. Both texts go into one arg() call, so a "%3" inside a device name is not
    // taken for a placeholder. If the port in use is not in the list, no line gets the mark.
    for (int i = 0; i < devices.size(); ++i)
        rt.print(QStringLiteral("%1 %2%3").arg(i + 1).arg(devices[i],
                                                          devices[i] == inUse ? QStringLiteral(" *") : QString()));
    rt.print(QStringLiteral("Port device: %1, Port#: %2, Port assignment delay: %3 ms")
                 .arg(st.portDevice.isEmpty() ? QStringLiteral("-") : printableText(st.portDevice))
                 .arg(st.portNumber)
                 .arg(st.portAssignmentDelay));
    rt.print(QStringLiteral("In use: %1").arg(printableText(inUse)));
    return kExitOk;
}

}  // namespace corvane
