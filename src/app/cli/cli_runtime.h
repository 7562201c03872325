#pragma once

// One run of corvane-cli: the data folder and settings file of the desktop program, the session
// with the start-up values, the instrument's serial port (or the built-in simulator on a
// pseudo-terminal, reached through the same serial port code), the messages on standard error,
// the prompts on standard input and the waits that keep the event loop running.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/cli/cli_options.h"
#include "calibration/remembered_set.h"
#include "core/app_paths.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/quit_signals.h"
#include "core/session.h"
#include "core/startup_settings.h"

namespace corvane {

class CorrectedSweepFilter;
class PtySimulator;
class QuitSignals;
class SerialTransport;
class SweepCycle;
class SweepControl;
struct LimitTables;

// What the surroundings give the tool; tests may replace each piece.
struct CliEnvironment {
    QString executableDir;
    std::function<void(const QString& line)> printLine;   // standard output, one line
    std::function<void(const QString& text)> printError;  // standard error, one line
    int inputFd = 0;                                      // standard input's descriptor; -1: none
};

// Draws the cartesian chart of the sweep held in the session into a PNG file; the error text on failure.
struct CliChartRequest {
    QString path;
    int width = 1000;
    int height = 700;
    bool reflection = true;
    std::array<bool, kCurveCount> curves{};  // the "Curves" settings, in their key order
    QString caption;                         // the calibration set's comment
    const LimitTables* limits = nullptr;     // limit lines drawn over the curves (sweep --limits)
};
using CliChartRenderer = std::function<QString(Session& session, const CliChartRequest& request)>;

// The program's messages, printed on standard error through the environment and kept in order.
class CliMessages : public Messages {
public:
    explicit CliMessages(std::function<void(const QString&)> print) : m_print(std::move(print)) {}
    void show(const QString& text, MessageKind kind = MessageKind::Information) override;
    bool askYesNo(const QString& text) override;
    const QStringList& shown() const { return m_shown; }

private:
    std::function<void(const QString&)> m_print;
    QStringList m_shown;
};

class CliRuntime {
public:
    CliRuntime(const CliOptions& options, const CliEnvironment& environment);
    ~CliRuntime();
    CliRuntime(const CliRuntime&) = delete;
    CliRuntime& operator=(const CliRuntime&) = delete;

    // Data folder, settings, port (starting the simulator with --simulate). Returns kExitOk or the
    // exit code, having printed the reason.
    int prepare();

    const CliOptions& options() const { return m_options; }
    const CliEnvironment& environment() const { return m_env; }
    Session& session() { return *m_session; }
    CliMessages& messages() { return m_messages; }
    const AppPaths& paths() const { return m_paths; }
    // The settings read at start; the remembered set numbers as start-up found them in their files.
    const StartupSettings& startup() const { return m_startup; }
    const RememberedSets& remembered() const { return m_remembered; }
    QString iniPath() const { return m_paths.iniPath(); }
    QString portName() const { return m_portName; }
    SerialTransport& transport() { return *m_transport; }
    PtySimulator* simulator() { return m_simulator.get(); }

    // The sweep cycle and sweep control, created on first use (the transport stays open between sweeps).
    SweepCycle& sweepCycle();
    SweepControl& sweepControl();
    // What the corrected data of each sweep pass through before anything is derived from them
    // (sweep --average); none by default.
    void setCorrectedSweepFilter(CorrectedSweepFilter* filter) { m_filter = filter; }

    // A line on standard output (on standard error when an output file is standard output).
    void print(const QString& line) const;
    void error(const QString& text) const;
    // A prompt on standard error, answered by a line on standard input (nullopt at its end or when
    // interrupted).
    std::optional<QString> ask(const QString& prompt);

    // Runs the event loop until done() holds (true), the time runs out or the user interrupts (false).
    // timeoutMs < 0: no time limit. done() is looked at every 5 ms, and at once on recheck().
    bool runUntil(const std::function<bool()>& done, int timeoutMs = -1);
    // Something that done() looks at has changed: the running runUntil looks now, not at its next
    // 5 ms poll (so a sweep that ended is followed by the next one without a gap).
    void recheck() {
        if (m_recheck) m_recheck();
    }
    // Runs the event loop for ms milliseconds; false when interrupted.
    bool wait(int ms);
    // The user stopped the run (Ctrl+C, SIGTERM), also while a file was being written outside the
    // event loop.
    bool interrupted() const { return m_interrupted || quitSignalArrived(); }

private:
    CliOptions m_options;
    CliEnvironment m_env;
    CliMessages m_messages;
    std::unique_ptr<Session> m_session;
    AppPaths m_paths;
    StartupSettings m_startup;
    RememberedSets m_remembered;
    QString m_portName;
    std::unique_ptr<PtySimulator> m_simulator;
    std::unique_ptr<SerialTransport> m_transport;
    std::unique_ptr<SweepCycle> m_cycle;
    std::unique_ptr<SweepControl> m_control;
    CorrectedSweepFilter* m_filter = nullptr;
    std::unique_ptr<QuitSignals> m_quitSignals;
    bool m_interrupted = false;
    std::function<void()> m_recheck;  // the innermost runUntil's look at its condition
    QByteArray m_input;               // bytes read from standard input but not yet taken as a line
    bool m_inputEnded = false;
};

}  // namespace corvane
