/*
 * Talks to the instrument for two commands: reading the firmware text and battery voltage, and
 * setting or stopping the generator. Both open the port, wait the port assignment delay, send
 * their lines and close the port before printing. The helpers return exit codes, with zero for
 * success, so a command can pass the first failure straight on. Answers arrive through the
 * transport's signals while the command waits, and are gathered by temporary connections.
 */
#include "app/cli/cli_device.h"

#include <QByteArray>
#include <QLocale>
#include <QObject>

#include "app/cli/cli_output.h"
#include "link/protocol.h"
#include "link/serial_transport.h"
#include "link/sweep_cycle.h"

namespace corvane {

namespace {

constexpr int kAnswerDelayMs = 200;  // the information window's wait after each query
constexpr int kAnswerWindowMs = 50;  // and how long it then waits for the whole answer

// Opens the port and waits the port assignment delay; false (message shown) when it cannot be opened.
int openPort(CliRuntime& rt) {
    // The result is an exit code: kExitInstrument when the port does not open, kExitInterrupted
    // when the wait is cut short, otherwise kExitOk.
    if (const Status opened = rt.transport().open(rt.portName()); !opened) {
        rt.messages().show(opened.error(), MessageKind::Error);
        return kExitInstrument;
    }
    return rt.wait(rt.session().paDelay) ? kExitOk : kExitInterrupted;
}

// Stops at the first line that fails; the lines before it have already been sent.
int sendLines(CliRuntime& rt, const QList<QByteArray>& lines) {
    for (const QByteArray& line : lines) {
        if (const Status sent = rt.transport().sendLine(line); !sent) {
            rt.messages().show(sent.error(), MessageKind::Error);
            return kExitInstrument;
        }
    }
    return kExitOk;
}

// Sends a query and collects its answer: 200 ms, then up to 50 ms more for `length` bytes.
int query(CliRuntime& rt, const QByteArray& line, int length, QByteArray* answer) {
    answer->clear();
    // The connections end with this object. Their lambdas write to the caller's buffer and to a
    // local variable, so they must not outlive the call.
    QObject guard;
    std::optional<QString> failure;
    // Connected before the query is sent, so that no early byte of the answer is missed.
    QObject::connect(&rt.transport(), &LinkTransport::received, &guard,
                     [answer](const QByteArray& b) { answer->append(b); });
    QObject::connect(&rt.transport(), &LinkTransport::failed, &guard, [&failure](const QString& e) { failure = e; });
    if (const int code = sendLines(rt, {line})) return code;
    if (!rt.wait(kAnswerDelayMs)) return kExitInterrupted;
    // The second wait is used only for an incomplete answer. Running out of time is no error here:
    // with a length of 8 and 5 bytes received, the caller gets those 5 bytes and kExitOk. Only an
    // interruption or a reported failure ends the query with another code.
    if (answer->size() < length && !failure &&
        !rt.runUntil([&] { return answer->size() >= length || failure.has_value(); }, kAnswerWindowMs) &&
        rt.interrupted())
        return kExitInterrupted;
    if (failure) {
        rt.messages().show(*failure, MessageKind::Error);
        return kExitInstrument;
    }
    // Bytes beyond the expected length are dropped; a shorter answer stays as it is.
    answer->truncate(length);
    return kExitOk;
}

}  // namespace

int runInfoCommand(CliRuntime& rt) {
    if (const int code = openPort(rt)) return code;
    QByteArray firmware;
    QByteArray battery;
    // Silence to this query still returns kExitOk, so the battery is asked as well and one answer
    // out of two is enough to print.
    if (const int code = query(rt, protocol::firmwareQuery(), protocol::kFirmwareAnswerLength, &firmware)) return code;
    if (const int code = query(rt, protocol::batteryQuery(), protocol::kBatteryAnswerLength, &battery)) return code;
    rt.transport().close();
    // The window shows what arrived (an empty text, 0 V); a tool that heard nothing at all says so.
    if (firmware.isEmpty() && battery.isEmpty()) {
        rt.messages().show(kNoAnswerMessage, MessageKind::Error);
        return kExitInstrument;
    }
    rt.print(QStringLiteral("Firmware: %1").arg(printableText(protocol::decodeFirmwareText(firmware))));
    rt.print(QStringLiteral("Battery voltage: %1 Volt")
                 .arg(QLocale::c().toString(protocol::decodeBatteryVoltage(battery), 'f', 3)));
    return kExitOk;
}

int runGenerateCommand(CliRuntime& rt) {
    const CliOptions& o = rt.options();
    QList<QByteArray> lines;
    if (o.generatorStop) {
        lines = {protocol::stopCommand()};
    } else {
        // Both tuning words are formed before the port is opened, so frequencies that do not fit
        // the clock end as a usage error with nothing sent.
        const Extended clock = rt.session().DDSClockMain;
        const std::optional<std::int64_t> dut = protocol::generatorTuningWord(o.dutMHz, clock);
        const std::optional<std::int64_t> det = protocol::generatorTuningWord(o.detMHz, clock);
        if (!dut || !det) {
            rt.error(QStringLiteral("The frequencies cannot be set with a DDS clock of %1 MHz.")
                         .arg(QLocale::c().toString(static_cast<double>(clock))));
            return kExitUsage;
        }
        // Amplitude words as the simple generator sends them: both outputs at full level.
        lines = protocol::generatorCommand(*dut, *det, protocol::phaseWord(o.phaseDegrees),
                                           protocol::powerCode(generatorPowerIndex(o.powerDbm)),
                                           protocol::kFullAmplitudeWord, protocol::kFullAmplitudeWord);
    }
    if (const int code = openPort(rt)) return code;
    if (const int code = sendLines(rt, lines)) return code;
    // Closing the port does not stop the outputs; they run on until the stop command is sent.
    rt.transport().close();
    if (o.generatorStop)
        rt.print(QStringLiteral("generator stopped"));
    else
        rt.print(QStringLiteral("generator on: DUT %1 MHz, DET %2 MHz, phase %3 degrees, %4 dBm")
                     .arg(QLocale::c().toString(o.dutMHz, 'g', 12), QLocale::c().toString(o.detMHz, 'g', 12),
                          QLocale::c().toString(o.phaseDegrees, 'g', 6))
                     .arg(o.powerDbm));
    return kExitOk;
}

}  // namespace corvane
