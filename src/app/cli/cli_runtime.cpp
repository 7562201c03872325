/*
 * Carries one command-line run from settings to sweeps: it fills a session, settles the serial
 * port or starts a simulator, and keeps the event loop turning while a command waits. prepare has
 * to come first, because sweepControl hands the port name to the cycle it builds on first use. ask
 * and wait both express their condition as a callback to runUntil, which gives up once a quit
 * signal has set m_interrupted. Prompts and messages go to the error printer, leaving standard
 * output to print.
 */
#include "app/cli/cli_runtime.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <utility>

#include "calibration/cal_startup.h"
#include "calibration/correction.h"
#include "core/clock.h"
#include "core/quit_signals.h"
#include "link/port_choice.h"
#include "link/serial_transport.h"
#include "link/sweep_control.h"
#include "link/sweep_cycle.h"
#include "sim/dut_model.h"
#include "sim/pty_simulator.h"

namespace corvane {

void CliMessages::show(const QString& text, MessageKind) {
    m_shown.append(text);
    if (m_print) m_print(text);
}

bool CliMessages::askYesNo(const QString& text) {
    // A question the tool did not expect cannot be answered by a script: it is declined.
    m_shown.append(text);
    // The suffix shows the answer that was taken; m_shown keeps the question without it.
    if (m_print) m_print(text + QStringLiteral(" [no]"));
    return false;
}

CliRuntime::CliRuntime(const CliOptions& options, const CliEnvironment& environment)
    : m_options(options),
      m_env(environment),
      m_messages(environment.printError),
      m_session(Session::create()),
      m_transport(std::make_unique<SerialTransport>()) {
    m_quitSignals = std::make_unique<QuitSignals>();
    // The flag is not cleared again, so after one signal later waits fail too, unless their
    // condition already holds. The sender belongs to this object, so the captured pointer does not
    // outlive it.
    QObject::connect(m_quitSignals.get(), &QuitSignals::quitRequested, [this](int) { m_interrupted = true; });
}

CliRuntime::~CliRuntime() {
    // Reverse order of construction: the control was built on the cycle and the cycle on the
    // transport, so both go before the port is closed.
    m_control.reset();
    m_cycle.reset();
    if (m_transport) m_transport->close();
}

int CliRuntime::prepare() {
    m_paths = AppPaths::resolve(m_options.dataDir, m_env.executableDir);
    if (!m_paths.problem().isEmpty()) {
        error(m_paths.problem());
        return kExitFile;
    }
    m_paths.createFolders();
    Session& s = *m_session;
    s.FileName = m_paths.iniPath();
    s.InstalledPath = m_paths.dataDir();

    const IniFile ini = IniFile::load(m_paths.iniPath());
    m_startup = readStartupSettings(ini);
    // Stored settings go in first; the command line's extender switch and delay are set further
    // down so that they win.
    applyStartupSettings(m_startup, s);
    for (const QString& refused : m_startup.refused) m_messages.show(refused, MessageKind::Warning);
    m_remembered = prepareCalibrationAtStartup(s, ini, m_paths);
    // Copied back after the calibration start-up, so startup() reports the set numbers the session
    // holds at this point.
    m_startup.refSet = s.CalSetRef;
    m_startup.traSet = s.CalSetTra;
    // The command line says whether the extender is in the path, not the stored switch.
    s.Extender = m_options.extender;
    if (m_options.delayMs) s.paDelay = *m_options.delayMs;

    if (m_options.simulate) {
        SimConfig config;
        config.seed = m_options.seed.value_or(freshNoiseSeed());
        if (m_options.noise) config.noise = *m_options.noise;
        if (!m_options.simulatedDevice.isEmpty()) {
            DutSpec device;
            QString problem;
            // Parsed before the simulator exists, so a bad device text ends the run as a usage
            // error. The configuration takes the name from the parsed device, not the text typed.
            if (!parseDut(m_options.simulatedDevice, &device, &problem)) {
                error(problem);
                return kExitUsage;
            }
            config.dut = device.name;
        }
        m_simulator = std::make_unique<PtySimulator>(config);
        QString problem;
        if (!m_simulator->start(&problem)) {
            error(QStringLiteral("The simulated instrument cannot start: %1").arg(problem));
            return kExitInstrument;
        }
        m_portName = m_simulator->clientPath();
    } else {
        m_portName =
            choosePortName(m_options.port, m_startup.portDevice, m_startup.portNumber, availableSerialDevices());
    }
    return kExitOk;
}

SweepCycle& CliRuntime::sweepCycle() {
    // Called for its side effect: it builds the cycle together with the control, and m_cycle is
    // null until then.
    sweepControl();
    return *m_cycle;
}

SweepControl& CliRuntime::sweepControl() {
    if (m_control) return *m_control;
    m_cycle = std::make_unique<SweepCycle>(*m_session, m_messages, *m_transport, Clock::system());
    // The name is passed on once, at creation, so a later change of m_portName would not reach the
    // cycle.
    m_cycle->setPortName(m_portName);
    m_control = std::make_unique<SweepControl>(*m_session, m_messages, *m_cycle);
    // Every quantity is computed whatever a chart would show, so every output can be written.
    QObject::connect(m_cycle.get(), &SweepCycle::sweepDecoded, m_cycle.get(), [this](DecodedSweep* sweep) {
        // Read anew at each decoded sweep, because this one connection serves reflection and
        // transmission sweeps alike. m_filter is likewise read per sweep, so a filter set after
        // creation still takes effect.
        const bool reflection = m_control->modeButton() == ModeButton::Reflection;
        SweepEndInput everything;
        everything.reflectionDown = reflection;
        everything.transmissionDown = !reflection;
        everything.reflection = {true, true, true, true, true, true, true};
        everything.transmission = {true, true};
        everything.filter = m_filter;
        // A slot has no caller to return an error to, so a failed correction is handed to the
        // sweep itself.
        if (const Result<DisplayPlan> corrected = correctSweep(*m_session, everything); !corrected)
            sweep->fail(corrected.error());
    });
    return *m_control;
}

void CliRuntime::print(const QString& line) const {
    // Otherwise these lines would be mixed into the file data on standard output.
    if (m_options.standardOutputIsAFile()) {
        error(line);
        return;
    }
    if (m_env.printLine) m_env.printLine(line);
}

void CliRuntime::error(const QString& text) const {
    if (m_env.printError) m_env.printError(text);
}

std::optional<QString> CliRuntime::ask(const QString& prompt) {
    error(prompt);
    if (m_interrupted || m_env.inputFd < 0) return std::nullopt;
    // Read through the event loop, not with a blocking read, so Ctrl+C ends a prompt at once.
    const auto lineReady = [this] { return m_input.contains('\n') || m_inputEnded; };
    // One read can bring several lines. With "y\nn\n" the first call returns "y" and the next
    // finds "n" waiting in m_input, without touching the descriptor.
    if (!lineReady()) {
        QSocketNotifier notifier(m_env.inputFd, QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, &notifier, [this, &notifier] {
            char chunk[512];
            const ssize_t n = ::read(m_env.inputFd, chunk, sizeof chunk);
            if (n > 0) {
                // A chunk may end in the middle of a line; the wait goes on until a line break or
                // the end of input arrives.
                m_input.append(chunk, static_cast<qsizetype>(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                m_inputEnded = true;
                // A descriptor at its end stays readable, so the notifier would fire over and
                // over.
                notifier.setEnabled(false);
            }
        });
        if (!runUntil(lineReady)) return std::nullopt;
    }
    const qsizetype end = m_input.indexOf('\n');
    // No line break here means the input has ended. Unterminated text still answers this prompt,
    // and the next call returns nullopt.
    if (end < 0) {
        if (m_input.isEmpty()) return std::nullopt;  // the input ended
        const QString last = QString::fromLocal8Bit(m_input);
        m_input.clear();
        return last;
    }
    QByteArray line = m_input.left(end);
    m_input.remove(0, end + 1);
    if (line.endsWith('\r')) line.chop(1);
    // A bare Enter gives an empty string, which callers can tell from nullopt.
    return QString::fromLocal8Bit(line);
}

bool CliRuntime::runUntil(const std::function<bool()>& done, int timeoutMs) {
    // A condition that already holds wins even over an earlier interruption; after the loop has
    // run, interruption and timeout win.
    if (done()) return true;
    if (m_interrupted) return false;
    QEventLoop loop;
    QTimer poll;
    bool timedOut = false;
    const std::function<void()> look = [&] {
        if (done() || m_interrupted) loop.quit();
    };
    QObject::connect(&poll, &QTimer::timeout, &loop, look);
    // Restored on the way out, so a runUntil inside a runUntil leaves the outer one's look in place.
    const std::function<void()> outer = std::exchange(m_recheck, look);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    // Ends the loop as soon as the signal is delivered, without waiting for the next poll.
    QObject::connect(m_quitSignals.get(), &QuitSignals::quitRequested, &loop, &QEventLoop::quit);
    poll.start(5);
    if (timeoutMs >= 0) limit.start(timeoutMs);
    loop.exec();
    // look refers to local variables of this call, so it must not stay in m_recheck after the
    // return.
    m_recheck = outer;
    return !timedOut && !m_interrupted && done();
}

bool CliRuntime::wait(int ms) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(std::max(0, ms));
    // A single-shot timer turns inactive when it fires. The poll notices that up to about 5 ms
    // later, so the wait can run slightly long.
    return runUntil([&timer] { return !timer.isActive(); });
}

}  // namespace corvane
