#pragma once

// The command line of corvane-cli: what the user asked for, parsed and checked, with no side effect.
//
//   corvane-cli [--data-dir DIR] [--port NAME | --simulate[=DEVICE]] [--delay MS] COMMAND [OPTIONS]
//
// Numbers are read in the C locale ("." decimal separator, no group separators) whatever the user's
// locale, so a script gives the same result everywhere. Every problem is a usage error with a text
// that names the option; ranges that depend on the calibration set (the default sweep range) are
// checked later, when the set is known (checkSweepRange).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "tools/time_domain.h"

namespace corvane {

// Exit codes of the tool.
enum CliExit : int {
    kExitOk = 0,
    kExitUsage = 1,         // bad command line, or a question answered "no"
    kExitInstrument = 2,    // no answer, the port cannot be opened or failed
    kExitCalibration = 3,   // outside the calibration range, damaged or missing set, missing standard
    kExitFile = 4,          // an output file cannot be written
    kExitLimits = 5,        // sweep --limits: a point outside its limits, or no point inside them
    kExitInterrupted = 130  // Ctrl+C or SIGTERM (the shell's convention for SIGINT)
};

enum class CliCommand { None, Sweep, S2p, Calibrate, Cal, Info, Generate, Dds, Port };
enum class CliMode { Reflection, Transmission };
enum class CliCalAction { List, Show, Use, Delete, Purge };
enum class CliCsvLayout { Rho, Rxz, All };

struct CliOptions {
    // Options of every command.
    QString dataDir;
    QString port;
    bool simulate = false;
    QString simulatedDevice;       // empty: the simulator's default device
    std::optional<double> noise;   // the simulated instrument's noise, A/D units (--noise)
    std::optional<uint32_t> seed;  // the seed of that noise (--seed); a fresh one for each run otherwise
    std::optional<int> delayMs;

    CliCommand command = CliCommand::None;

    // sweep, s2p, calibrate
    CliMode mode = CliMode::Reflection;
    bool extender = false;
    std::optional<double> start;  // MHz
    std::optional<double> stop;   // MHz
    std::optional<int> steps;

    // sweep
    std::optional<int> set;
    QString s1p;
    bool ri = false;
    QString project;
    QString device;
    QString comment;  // also the calibration set's comment
    QString csv;
    CliCsvLayout layout = CliCsvLayout::All;
    QString zplot;
    QString png;
    int pngWidth = 1000;
    int pngHeight = 700;
    int average = 1;  // each result is the running average of this many sweeps
    QString limits;   // a limit file the sweeps are tested against
    int count = 1;
    double intervalSeconds = 0;
    bool json = false;
    QString tdr;  // the time domain as CSV
    WindowChoice tdrWindow;
    int tdrPadding = 4;
    double tdrVelocityFactor = 0.66;

    // s2p
    QString out;

    // calibrate
    bool yes = false;

    // cal
    CliCalAction calAction = CliCalAction::List;
    bool modeGiven = false;  // --mode was on the command line
    int calSet = -1;
    QString calComment;

    // generate
    bool generatorStop = false;
    double dutMHz = 0;
    double detMHz = 0;
    double phaseDegrees = 0;
    int powerDbm = 0;  // 0, -6, -12 or -18

    // dds: store a clock (--set), emit a test frequency (--emit), compute the clock from a test
    // frequency and a counter reading (--test, --measured), with the default clock --clock.
    std::optional<double> ddsSet;
    std::optional<double> ddsEmit;
    std::optional<double> ddsTest;
    std::optional<double> ddsMeasured;
    std::optional<double> ddsClock;
    bool ddsSave = false;

    // port: store the device (--device) and the port assignment delay (--port-delay).
    QString portDevice;
    std::optional<int> portDelay;

    // An output file named "-" is written to standard output; the lines the tool prints then go to
    // standard error, so that standard output holds the file alone.
    bool standardOutputIsAFile() const;
};

struct CliParseResult {
    CliOptions options;
    QString error;      // a usage error: print it with the usage hint, exit 1
    bool help = false;  // print helpText and exit 0
    QString helpText;
    bool ok() const { return error.isEmpty(); }
};

// Parses the arguments after the program name.
CliParseResult parseCliArguments(const QStringList& arguments);

// The tool's help, and the help of one command.
QString cliUsageText();
QString cliCommandHelp(CliCommand command);
QString cliCommandName(CliCommand command);

// A number in the C locale; nullopt for anything else (group separators, blanks, inf, nan included).
std::optional<double> parseCNumber(const QString& text);
std::optional<int> parseCInteger(const QString& text);

// The sweep range against the instrument's limits (0.01 ... 200 MHz, 10 ... 1500 MHz with the
// extender) and steps against 1 ... 8000. Empty when fine, else the text to show.
QString checkSweepRange(double start, double stop, int steps, bool extender);

// The index of the generator's "Power output" item for a level in dBm (0, -6, -12, -18); -1 otherwise.
int generatorPowerIndex(int dbm);

}  // namespace corvane
