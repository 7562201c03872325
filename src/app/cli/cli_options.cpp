/*
 * Turns the argument list into a result that holds filled options, a help text or one error. A
 * single pass from left to right looks each option up in tables to learn whether it takes a value,
 * then hands it to a parser object that converts it and tests its own range. Rules that involve
 * several options wait until the pass is over, because options may come in any order after their
 * command. The command itself must come before its own options, as it selects the table they are
 * looked up in. The first error is kept and ends the pass.
 */
#include "app/cli/cli_options.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <iterator>
#include <limits>

#include "app/cli/cli_analysis.h"
#include "core/session.h"
#include "setup/sweep_entry.h"
#include "setup/sweep_limits.h"
#include "sim/dut_model.h"

namespace corvane {

namespace {

// A Value option takes its text after "=" or from the next argument; a Flag refuses a value.
enum class Arg { Flag, Value };

// A row tells only that an option exists and whether it takes a value. Meaning and range are in
// Parser, so a new option needs a row here and a branch there: with the row alone it would be
// accepted and then silently ignored.
struct OptionSpec {
    const char* name;
    Arg arg;
};

// Options every command takes.
constexpr OptionSpec kGlobalOptions[] = {
    {"data-dir", Arg::Value}, {"port", Arg::Value}, {"simulate", Arg::Flag}, {"delay", Arg::Value}, {"help", Arg::Flag},
};

// A name can stand in several tables with different meanings: "set" is a calibration set here and
// a clock in dds, and "stop" is a frequency here and a switch in generate.
constexpr OptionSpec kSweepOptions[] = {
    {"mode", Arg::Value},       {"extender", Arg::Flag},  {"start", Arg::Value},       {"stop", Arg::Value},
    {"steps", Arg::Value},      {"set", Arg::Value},      {"s1p", Arg::Value},         {"ri", Arg::Flag},
    {"project", Arg::Value},    {"device", Arg::Value},   {"comment", Arg::Value},     {"csv", Arg::Value},
    {"layout", Arg::Value},     {"zplot", Arg::Value},    {"png", Arg::Value},         {"size", Arg::Value},
    {"count", Arg::Value},      {"interval", Arg::Value}, {"json", Arg::Flag},         {"tdr", Arg::Value},
    {"tdr-window", Arg::Value}, {"tdr-beta", Arg::Value}, {"tdr-padding", Arg::Value}, {"tdr-vf", Arg::Value},
};
// Averaging and limit lines of the sweep command, and the simulated instrument's noise.
constexpr OptionSpec kSweepAnalysisOptions[] = {{"average", Arg::Value}, {"limits", Arg::Value}};
// Looked up for every command and also before one is known, so these two may stand ahead of the
// command like the global options.
constexpr OptionSpec kSimulatorOptions[] = {{"noise", Arg::Value}, {"seed", Arg::Value}};
constexpr OptionSpec kS2pOptions[] = {
    {"out", Arg::Value},     {"start", Arg::Value},   {"stop", Arg::Value},   {"steps", Arg::Value},
    {"extender", Arg::Flag}, {"project", Arg::Value}, {"device", Arg::Value}, {"comment", Arg::Value},
};
// The range, the steps and the comment are all required, which Parser::finish() checks; the table
// cannot express it.
constexpr OptionSpec kCalibrateOptions[] = {
    {"mode", Arg::Value},  {"extender", Arg::Flag}, {"start", Arg::Value}, {"stop", Arg::Value},
    {"steps", Arg::Value}, {"comment", Arg::Value}, {"yes", Arg::Flag},
};
constexpr OptionSpec kCalOptions[] = {{"mode", Arg::Value}};
// "stop" is a Flag only in this table, so the word after it is never taken as its value.
constexpr OptionSpec kGenerateOptions[] = {
    {"dut", Arg::Value}, {"det", Arg::Value}, {"phase", Arg::Value}, {"power", Arg::Value}, {"stop", Arg::Flag},
};
// Each Value option here also needs a row in kDdsRanges. Without one it would fall through to
// Parser::take(), where "set" is read as a calibration set number.
constexpr OptionSpec kDdsOptions[] = {
    {"set", Arg::Value},      {"emit", Arg::Value},  {"test", Arg::Value},
    {"measured", Arg::Value}, {"clock", Arg::Value}, {"save", Arg::Flag},
};
// The stored delay is called "port-delay" because the global "delay" applies to the current run
// and is looked up first.
constexpr OptionSpec kPortOptions[] = {{"device", Arg::Value}, {"port-delay", Arg::Value}};

// A number within a range, for the dds options.
struct DdsRange {
    // Without the leading dashes. Both bounds are in MHz and belong to the range.
    const char* name;
    double lowest;
    double highest;
};
// The reading may go slightly above the highest test frequency: with --test 200, a counter value
// of 200.4 still passes.
constexpr DdsRange kDdsRanges[] = {
    {"set", 490, 525}, {"emit", 0.01, 200}, {"test", 0.01, 200}, {"measured", 0.01, 201}, {"clock", 490, 600},
};

// Taking the array by reference lets the compiler supply its length. The match is exact and
// case-sensitive, and the pointer returned refers to a constant table, so it stays valid; null
// means the name is not there.
template <size_t N>
const OptionSpec* findIn(const OptionSpec (&table)[N], const QString& name) {
    for (const OptionSpec& o : table)
        if (name == QLatin1String(o.name)) return &o;
    return nullptr;
}

// Null stands for an unknown name, for a command without options of its own and for no command
// yet. The last case is what makes an option written ahead of its command an error.
const OptionSpec* commandOption(CliCommand command, const QString& name) {
    switch (command) {
        case CliCommand::Sweep:
            if (const OptionSpec* o = findIn(kSweepOptions, name)) return o;
            return findIn(kSweepAnalysisOptions, name);
        case CliCommand::S2p:
            return findIn(kS2pOptions, name);
        case CliCommand::Calibrate:
            return findIn(kCalibrateOptions, name);
        case CliCommand::Cal:
            return findIn(kCalOptions, name);
        case CliCommand::Generate:
            return findIn(kGenerateOptions, name);
        case CliCommand::Dds:
            return findIn(kDdsOptions, name);
        case CliCommand::Port:
            return findIn(kPortOptions, name);
        case CliCommand::Info:
        case CliCommand::None:
            return nullptr;
    }
    return nullptr;
}

// Accepts whole words only, without abbreviations. The reverse mapping is cliCommandName(), so a
// new command has to be added to both.
std::optional<CliCommand> commandByName(const QString& word) {
    const std::pair<const char*, CliCommand> names[] = {
        {"sweep", CliCommand::Sweep}, {"s2p", CliCommand::S2p},   {"calibrate", CliCommand::Calibrate},
        {"cal", CliCommand::Cal},     {"info", CliCommand::Info}, {"generate", CliCommand::Generate},
        {"dds", CliCommand::Dds},     {"port", CliCommand::Port},
    };
    for (const auto& [name, command] : names)
        if (word == QLatin1String(name)) return command;
    return std::nullopt;
}

QString usageHint() { return QStringLiteral("Run \"corvane-cli --help\" for the commands and their options."); }

// Collects the values of one command line; the first problem wins.
class Parser {
public:
    // m_o refers to the options inside the result, so each value is written directly into what the
    // caller gets. The result must outlive the parser.
    explicit Parser(CliParseResult& r) : m_r(r), m_o(r.options) {}

    // An empty error text means success, so fail() must never be given an empty text.
    bool failed() const { return !m_r.error.isEmpty(); }
    // Later problems are ignored. The checks can therefore run on after a failure, and their order
    // decides which message the user sees.
    void fail(const QString& text) {
        if (m_r.error.isEmpty()) m_r.error = text;
    }

    // Without a result the error has already been recorded, so callers only have to leave the
    // value alone.
    std::optional<double> number(const QString& option, const QString& text) {
        const std::optional<double> v = parseCNumber(text);
        if (!v)
            fail(QStringLiteral("--%1 needs a number (with \".\" as decimal point), not \"%2\".").arg(option, text));
        return v;
    }
    std::optional<int> integer(const QString& option, const QString& text) {
        const std::optional<int> v = parseCInteger(text);
        if (!v) fail(QStringLiteral("--%1 needs a whole number, not \"%2\".").arg(option, text));
        return v;
    }
    // Text made of blanks counts as missing. This only records the error: the caller still stores
    // the value, but the failed parse keeps it from being used.
    void nonEmpty(const QString& option, const QString& text) {
        if (text.trimmed().isEmpty()) fail(QStringLiteral("--%1 needs a value.").arg(option));
    }

    // The options of dds and port, whose names other commands use otherwise.
    bool takeInstrumentSetting(const QString& name, const QString& value) {
        // Asked before the general chain in take(), because "set", "stop" and "device" have other
        // meanings there. True means the option has been dealt with; false passes it on, as for
        // the global options of these two commands.
        if (m_o.command == CliCommand::Dds) {
            if (name == QLatin1String("save")) {
                m_o.ddsSave = true;
                return true;
            }
            for (const DdsRange& r : kDdsRanges) {
                if (name != QLatin1String(r.name)) continue;
                const std::optional<double> v = number(name, value);
                // Both ends are allowed: --set 490 passes and --set 489.9 fails. A value out of
                // range is still stored below, but the recorded error decides the outcome.
                if (v && !(*v >= r.lowest && *v <= r.highest))
                    fail(QStringLiteral("--%1 must lie within %2 ... %3 MHz.")
                             .arg(name, QLocale::c().toString(r.lowest), QLocale::c().toString(r.highest)));
                // The last alternative catches whatever is not named before it, which is "clock"
                // for the present rows. A new row in kDdsRanges needs its own alternative or it
                // would overwrite the clock.
                std::optional<double>* field = name == QLatin1String("set")        ? &m_o.ddsSet
                                               : name == QLatin1String("emit")     ? &m_o.ddsEmit
                                               : name == QLatin1String("test")     ? &m_o.ddsTest
                                               : name == QLatin1String("measured") ? &m_o.ddsMeasured
                                                                                   : &m_o.ddsClock;
                *field = v;
                return true;
            }
        }
        if (m_o.command == CliCommand::Port) {
            if (name == QLatin1String("device")) {
                nonEmpty(name, value);
                // Trimmed because it names a device; the "device" of sweep and s2p is header text
                // and is kept as typed.
                m_o.portDevice = value.trimmed();
                return true;
            }
            if (name == QLatin1String("port-delay")) {
                if (const auto v = integer(name, value)) {
                    // The same limits as --delay, but this value ends up in the settings.
                    if (*v < 5 || *v > 2000) fail(QStringLiteral("--port-delay must lie within 5 ... 2000 ms."));
                    m_o.portDelay = *v;
                }
                return true;
            }
        }
        return false;
    }

    // The name has already been found in a table, so no branch reports an unknown one. The value
    // is empty for a flag. In the chain below, a repeated option overwrites its earlier value.
    void take(const QString& name, const QString& value) {
        if (takeInstrumentSetting(name, value)) return;
        // Options handled here do not reach the chain below, even when their value was refused.
        if (takeAnalysisOption(name, value)) return;
        if (name == QLatin1String("data-dir")) {
            nonEmpty(name, value);
            m_o.dataDir = value;
        } else if (name == QLatin1String("port")) {
            nonEmpty(name, value);
            m_o.port = value;
        } else if (name == QLatin1String("delay")) {
            if (const auto v = integer(name, value)) {
                if (*v < 5 || *v > 2000) fail(QStringLiteral("--delay must lie within 5 ... 2000 ms."));
                m_o.delayMs = *v;
            }
        } else if (name == QLatin1String("mode")) {
            // Noted separately, because the mode alone cannot tell an explicit --mode reflection
            // from the default.
            m_o.modeGiven = true;
            if (value == QLatin1String("reflection"))
                m_o.mode = CliMode::Reflection;
            else if (value == QLatin1String("transmission"))
                m_o.mode = CliMode::Transmission;
            else
                fail(QStringLiteral("--mode is reflection or transmission, not \"%1\".").arg(value));
        } else if (name == QLatin1String("extender")) {
            m_o.extender = true;
        } else if (name == QLatin1String("start")) {
            m_o.start = number(name, value);
        } else if (name == QLatin1String("stop")) {
            // For generate the value is the empty text of a flag, which number() would refuse, so
            // the command has to be tested first.
            if (m_o.command == CliCommand::Generate)
                m_o.generatorStop = true;
            else
                m_o.stop = number(name, value);
        } else if (name == QLatin1String("steps")) {
            // Only the form is checked here. The limits follow in finishRange(), once the ends of
            // the sweep and the extender are known.
            m_o.steps = integer(name, value);
        } else if (name == QLatin1String("set")) {
            if (const auto v = integer(name, value)) {
                // Sets are numbered from 0, so 0 is a valid choice and only negative numbers are
                // refused.
                if (*v < 0) fail(QStringLiteral("--set needs a set number of 0 or more."));
                m_o.set = *v;
            }
        } else if (name == QLatin1String("s1p")) {
            nonEmpty(name, value);
            m_o.s1p = value;
        } else if (name == QLatin1String("ri")) {
            m_o.ri = true;
        } else if (name == QLatin1String("project")) {
            m_o.project = value;
        } else if (name == QLatin1String("device")) {
            m_o.device = value;
        } else if (name == QLatin1String("comment")) {
            m_o.comment = value;
        } else if (name == QLatin1String("csv")) {
            nonEmpty(name, value);
            m_o.csv = value;
        } else if (name == QLatin1String("layout")) {
            // Lets finishSweep() refuse --layout without --csv, even when the layout given equals
            // the default.
            m_layoutGiven = true;
            if (value == QLatin1String("rho"))
                m_o.layout = CliCsvLayout::Rho;
            else if (value == QLatin1String("rxz"))
                m_o.layout = CliCsvLayout::Rxz;
            else if (value == QLatin1String("all"))
                m_o.layout = CliCsvLayout::All;
            else
                fail(QStringLiteral("--layout is rho, rxz or all, not \"%1\".").arg(value));
        } else if (name == QLatin1String("zplot")) {
            nonEmpty(name, value);
            m_o.zplot = value;
        } else if (name == QLatin1String("png")) {
            nonEmpty(name, value);
            m_o.png = value;
        } else if (name == QLatin1String("size")) {
            m_sizeGiven = true;
            // "1000x700" splits into "1000" and "700". "1000x700x2" gives three parts and "x700"
            // an empty first one, so both are refused, as is a capital X.
            const QStringList wh = value.split(QLatin1Char('x'));
            const auto w = wh.size() == 2 ? parseCInteger(wh[0]) : std::nullopt;
            const auto h = wh.size() == 2 ? parseCInteger(wh[1]) : std::nullopt;
            if (!w || !h || *w < 100 || *h < 100 || *w > 10000 || *h > 10000)
                fail(QStringLiteral("--size is WIDTHxHEIGHT in pixels, each 100 ... 10000, not \"%1\".").arg(value));
            else {
                // Set only when both numbers pass, so the width and height always come from the
                // same valid option.
                m_o.pngWidth = *w;
                m_o.pngHeight = *h;
            }
        } else if (name == QLatin1String("count")) {
            if (const auto v = integer(name, value)) {
                if (*v < 1) fail(QStringLiteral("--count needs a number of sweeps of 1 or more."));
                m_o.count = *v;
            }
        } else if (name == QLatin1String("interval")) {
            m_intervalGiven = true;
            if (const auto v = number(name, value)) {
                if (*v < 0 || *v > 86400) fail(QStringLiteral("--interval must lie within 0 ... 86400 seconds."));
                m_o.intervalSeconds = *v;
            }
        } else if (name == QLatin1String("json")) {
            m_o.json = true;
        } else if (name.startsWith(QLatin1String("tdr"))) {
            // Every name that starts with "tdr" ends here. An option with such a name placed
            // further down the chain would not be reached.
            takeTimeDomain(name, value);
        } else if (name == QLatin1String("out")) {
            nonEmpty(name, value);
            m_o.out = value;
        } else if (name == QLatin1String("yes")) {
            m_o.yes = true;
        } else if (name == QLatin1String("dut")) {
            if (const auto v = number(name, value)) m_o.dutMHz = *v;
            // Set even when the number was refused. That does no harm, since finish() returns at
            // once after an error.
            m_dutGiven = true;
        } else if (name == QLatin1String("det")) {
            if (const auto v = number(name, value)) m_o.detMHz = *v;
            m_detGiven = true;
        } else if (name == QLatin1String("phase")) {
            m_phaseGiven = true;
            if (const auto v = number(name, value)) {
                if (*v < -180 || *v > 180) fail(QStringLiteral("--phase must lie within -180 ... 180 degrees."));
                m_o.phaseDegrees = *v;
            }
        } else if (name == QLatin1String("power")) {
            m_powerGiven = true;
            if (const auto v = integer(name, value)) {
                // The same function later picks the level to send, so a power accepted here has a
                // valid index there.
                if (generatorPowerIndex(*v) < 0)
                    fail(QStringLiteral("--power is 0, -6, -12 or -18 (dBm), not \"%1\".").arg(value));
                m_o.powerDbm = *v;
            }
        }
    }

    // The first plain word is the command and the rest belong to cal: in "cal show 3", "cal"
    // selects the command while "show" and "3" are kept for finishCal(). Negative numbers arrive
    // here too, since they start with a single dash.
    void positional(const QString& word) {
        if (m_o.command == CliCommand::None) {
            const std::optional<CliCommand> c = commandByName(word);
            if (!c) {
                fail(QStringLiteral("Unknown command \"%1\".").arg(word));
                return;
            }
            // From here on, this command's table is the one searched for the options that follow.
            m_o.command = *c;
            return;
        }
        if (m_o.command != CliCommand::Cal) {
            fail(QStringLiteral("%1 takes no argument \"%2\".").arg(cliCommandName(m_o.command), word));
            return;
        }
        m_calWords.append(word);
    }

    // Checks that need the whole command line.
    void finish() {
        // After an earlier error the options may be incomplete, and the checks below rely on
        // complete ones.
        if (failed()) return;
        if (m_o.simulate && !m_o.port.isEmpty()) fail(QStringLiteral("Give either --port or --simulate, not both."));
        // Comes before the checks of the command, so when both find a problem, the one found here
        // is reported.
        finishAnalysis();
        switch (m_o.command) {
            case CliCommand::None:
                fail(QStringLiteral("No command given."));
                break;
            case CliCommand::Sweep:
                finishSweep();
                break;
            case CliCommand::S2p:
                if (m_o.out.isEmpty()) fail(QStringLiteral("s2p needs --out FILE."));
                // The range is optional for s2p, so it is tested only as far as it was given.
                finishRange(false);
                break;
            case CliCommand::Calibrate:
                if (!m_o.start || !m_o.stop || !m_o.steps)
                    fail(QStringLiteral("calibrate needs --start MHZ, --stop MHZ and --steps N."));
                else if (m_o.comment.trimmed().isEmpty())
                    fail(QStringLiteral("calibrate needs --comment TEXT: the name of the calibration set."));
                // This call reads start and stop without asking whether they are there. It relies
                // on the check above: when one is missing the parse has failed, and finishRange()
                // returns before touching them.
                finishRange(true);
                break;
            case CliCommand::Cal:
                finishCal();
                break;
            case CliCommand::Info:
                break;
            case CliCommand::Generate:
                finishGenerate();
                break;
            case CliCommand::Dds:
                finishDds();
                break;
            case CliCommand::Port:
                break;
        }
    }

private:
    // --tdr FILE and the options of its transform.
    void takeTimeDomain(const QString& name, const QString& value) {
        if (name == QLatin1String("tdr")) {
            nonEmpty(name, value);
            m_o.tdr = value;
            return;
        }
        // Keeps the name so that the error can quote the option the user wrote. --tdr itself
        // returns earlier and never gets here.
        m_tdrOptionGiven = name;
        if (name == QLatin1String("tdr-window")) {
            // Needed because an explicit kaiser and the default leave the same window kind behind.
            m_tdrWindowGiven = true;
            if (value == QLatin1String("rectangular"))
                m_o.tdrWindow.kind = TdWindow::Rectangular;
            else if (value == QLatin1String("hann"))
                m_o.tdrWindow.kind = TdWindow::Hann;
            else if (value == QLatin1String("kaiser"))
                m_o.tdrWindow.kind = TdWindow::Kaiser;
            else
                fail(QStringLiteral("--tdr-window is rectangular, hann or kaiser, not \"%1\".").arg(value));
        } else if (name == QLatin1String("tdr-beta")) {
            m_tdrBetaGiven = true;
            if (const auto v = number(name, value)) {
                // The limit comes from kMaxKaiserBeta, but the message and the help text spell out
                // 13; all of them have to change together.
                if (*v < 0 || *v > kMaxKaiserBeta) fail(QStringLiteral("--tdr-beta must lie within 0 ... 13."));
                m_o.tdrWindow.beta = *v;
            }
        } else if (name == QLatin1String("tdr-padding")) {
            if (const auto v = integer(name, value)) {
                if (!isPaddingFactor(*v)) fail(QStringLiteral("--tdr-padding is 1, 2, 4, 8 or 16, not %1.").arg(*v));
                m_o.tdrPadding = *v;
            }
        } else if (name == QLatin1String("tdr-vf")) {
            if (const auto v = number(name, value)) {
                // A velocity factor is a fraction of the speed of light, so 1 is the most it can
                // be; the lower limit also keeps zero out.
                if (*v < 0.1 || *v > 1)
                    fail(QStringLiteral("--tdr-vf (the velocity factor) must lie within 0.1 ... 1."));
                m_o.tdrVelocityFactor = *v;
            }
        }
    }

    void finishTimeDomain(bool reflection) {
        if (!m_tdrOptionGiven.isEmpty() && m_o.tdr.isEmpty())
            fail(QStringLiteral("--%1 goes with --tdr FILE.").arg(m_tdrOptionGiven));
        if (!m_o.tdr.isEmpty() && !reflection)
            fail(QStringLiteral("--tdr is the time domain of a reflection: it needs --mode reflection."));
        // --tdr-beta alone is accepted, because the default window is kaiser. It is refused only
        // when another window was named, as in --tdr-window hann --tdr-beta 6.
        if (m_tdrBetaGiven && m_tdrWindowGiven && m_o.tdrWindow.kind != TdWindow::Kaiser)
            fail(QStringLiteral("--tdr-beta goes with --tdr-window kaiser."));
    }

    // With `complete` set, the caller guarantees both ends or an error already recorded. Otherwise
    // the range is tested only when both ends are known, since one end alone cannot be compared.
    void finishRange(bool complete) {
        if (failed()) return;
        if (complete || (m_o.start && m_o.stop)) {
            // Without --steps the test uses 800, the default that the help text states, so only
            // the range can fail.
            const QString e = checkSweepRange(*m_o.start, *m_o.stop, m_o.steps.value_or(800), m_o.extender);
            if (!e.isEmpty()) fail(e);
        } else if (m_o.steps) {
            // The range of 1 to 100 MHz is a filler that has to lie within the limits without the
            // extender, so that only the step count can be refused. The extender is passed as
            // false for the same reason: its range starts at 10 MHz.
            const QString e = checkSweepRange(1, 100, *m_o.steps, false);
            if (!e.isEmpty()) fail(e);
        }
    }

    void finishSweep() {
        // The checks all run, but only the first failure is reported. The ones about missing
        // partner options come before the range, so a misplaced option is named first.
        const bool reflection = m_o.mode == CliMode::Reflection;
        if (m_o.ri && m_o.s1p.isEmpty()) fail(QStringLiteral("--ri goes with --s1p FILE."));
        if (m_o.ri && !reflection)
            fail(QStringLiteral("--ri is for reflection: a transmission s1p file holds S21 as MA."));
        if (m_layoutGiven && m_o.csv.isEmpty()) fail(QStringLiteral("--layout goes with --csv FILE."));
        // The default layout is "all", so a transmission sweep with --csv and no --layout passes.
        if (!reflection && !m_o.csv.isEmpty() && m_o.layout != CliCsvLayout::All)
            fail(QStringLiteral("In transmission mode the CSV layout is \"all\": rho and rxz hold reflection data."));
        if (!reflection && !m_o.zplot.isEmpty())
            fail(QStringLiteral("--zplot writes return loss and its phase: it needs --mode reflection."));
        if (m_sizeGiven && m_o.png.isEmpty()) fail(QStringLiteral("--size goes with --png FILE."));
        // An interval lies between two sweeps, so it has no meaning for a single one.
        if (m_intervalGiven && m_o.count < 2) fail(QStringLiteral("--interval goes with --count N (N of 2 or more)."));
        finishTimeDomain(reflection);
        failOnSharedOutputFile();
        finishRange(false);
    }

    // Two outputs written to one file would leave only the last of them.
    void failOnSharedOutputFile() {
        // Every output option of sweep has to be listed here; one left out could overwrite another
        // output without a message.
        const std::pair<const char*, QString> outputs[] = {
            {"s1p", m_o.s1p}, {"csv", m_o.csv}, {"zplot", m_o.zplot}, {"png", m_o.png}, {"tdr", m_o.tdr}};
        for (size_t i = 0; i < std::size(outputs); ++i) {
            // Starting at i + 1 compares each pair once and no entry with itself: five outputs
            // give ten comparisons.
            for (size_t j = i + 1; j < std::size(outputs); ++j) {
                const QString& a = outputs[i].second;
                const QString& b = outputs[j].second;
                // An empty name is an output that was not asked for. The others are compared as
                // absolute paths, so in the folder /tmp the names "a.csv" and "/tmp/a.csv" are the
                // same file. Symbolic links are not followed.
                if (a.isEmpty() || b.isEmpty() || QFileInfo(a).absoluteFilePath() != QFileInfo(b).absoluteFilePath())
                    continue;
                // Two names of "-" also give equal paths, so they get this far and need their own
                // wording: no file of that name is meant.
                if (a == QLatin1String("-")) {
                    fail(QStringLiteral("--%1 and --%2 cannot both be written to standard output (\"-\").")
                             .arg(QLatin1String(outputs[i].first), QLatin1String(outputs[j].first)));
                    return;
                }
                fail(QStringLiteral("--%1 and --%2 name the same file \"%3\".")
                         .arg(QLatin1String(outputs[i].first), QLatin1String(outputs[j].first), a));
                return;
            }
        }
    }

    void finishCal() {
        if (m_calWords.isEmpty()) {
            fail(QStringLiteral("cal needs list, show N, use N, delete COMMENT or purge."));
            return;
        }
        const QString action = m_calWords[0];
        // The count includes the action itself, so "list" needs 1 word and "show 3" needs 2.
        const auto needs = [&](int words) {
            if (m_calWords.size() != words) fail(QStringLiteral("cal %1: wrong number of arguments.").arg(action));
        };
        if (action == QLatin1String("list")) {
            m_o.calAction = CliCalAction::List;
            needs(1);
        } else if (action == QLatin1String("purge")) {
            m_o.calAction = CliCalAction::Purge;
            needs(1);
        } else if (action == QLatin1String("show") || action == QLatin1String("use")) {
            m_o.calAction = action == QLatin1String("show") ? CliCalAction::Show : CliCalAction::Use;
            needs(2);
            // With "cal show" alone there is no second word, and reading m_calWords[1] would go
            // past the end of the list.
            if (failed()) return;
            const std::optional<int> n = parseCInteger(m_calWords[1]);
            if (!n || *n < 0)
                fail(QStringLiteral("cal %1 needs a set number of 0 or more, not \"%2\".").arg(action, m_calWords[1]));
            else
                m_o.calSet = *n;
        } else if (action == QLatin1String("delete")) {
            m_o.calAction = CliCalAction::Delete;
            needs(2);
            // The failed() tests guard the second word in the same way as above. The comment is
            // not trimmed, because delete looks for exactly this text.
            if (!failed() && m_calWords[1].isEmpty()) fail(QStringLiteral("cal delete needs the comment of the set."));
            if (!failed()) m_o.calComment = m_calWords[1];
        } else {
            fail(
                QStringLiteral("Unknown cal action \"%1\": list, show N, use N, delete COMMENT or purge.").arg(action));
        }
    }

    void finishGenerate() {
        // Stopping is handled first and returns, so the frequencies are not asked for. The flags
        // reveal other options even when their values equal the defaults.
        if (m_o.generatorStop) {
            if (m_dutGiven || m_detGiven || m_phaseGiven || m_powerGiven)
                fail(QStringLiteral("generate --stop takes no other option."));
            return;
        }
        if (!m_dutGiven || !m_detGiven) {
            fail(QStringLiteral("generate needs --dut MHZ and --det MHZ, or --stop."));
            return;
        }
        // Exactly 200 MHz and 0 MHz both pass.
        for (double f : {m_o.dutMHz, m_o.detMHz}) {
            if (f > 200)
                fail(QStringLiteral("The generator stops at 200MHz! Please enter a new value."));
            else if (f < 0)
                fail(QStringLiteral("Generator frequencies cannot be negative."));
        }
    }

    void finishDds() {
        // One of the pair is enough to count as the compute form, so a lone --test gets the
        // message about its missing partner.
        const bool compute = m_o.ddsTest || m_o.ddsMeasured;
        // Counts the forms in use, with --test and --measured together as one: --set with
        // --measured gives 2 and is refused. The later branches can therefore assume at most one
        // form, and none at all is the plain display.
        if (int(m_o.ddsSet.has_value()) + int(m_o.ddsEmit.has_value()) + int(compute) > 1)
            fail(QStringLiteral("dds takes one of --set, --emit or --test with --measured."));
        else if (compute && !(m_o.ddsTest && m_o.ddsMeasured))
            fail(QStringLiteral("dds --test MHZ goes with --measured MHZ (the counter's reading)."));
        else if (m_o.ddsSave && !compute)
            fail(QStringLiteral("--save goes with --test and --measured (--set stores the clock itself)."));
        else if (m_o.ddsClock && !m_o.ddsEmit && !compute)
            fail(QStringLiteral("--clock goes with --emit or --test."));
    }

    // --average N and --limits FILE of sweep, --noise SIGMA of every command (cli_analysis.h).
    bool takeAnalysisOption(const QString& name, const QString& value) {
        QString problem;
        // The prefix is required: this method has the same name and would hide the free function.
        // False means the option is not one of these, while a refused value comes back as true
        // with a problem text.
        if (!corvane::takeAnalysisOption(m_o, name, value, &problem)) return false;
        if (!problem.isEmpty()) fail(problem);
        return true;
    }
    void finishAnalysis() {
        if (const QString problem = checkAnalysisOptions(m_o); !problem.isEmpty()) fail(problem);
    }

    CliParseResult& m_r;
    CliOptions& m_o;
    // The words after "cal", starting with the action; they are interpreted in finishCal().
    QStringList m_calWords;
    // This flag and the ones like it record that an option was written, which its value cannot
    // show when it equals the default.
    bool m_layoutGiven = false;
    bool m_sizeGiven = false;
    bool m_intervalGiven = false;
    QString m_tdrOptionGiven;  // the last --tdr-... option
    bool m_tdrWindowGiven = false;
    bool m_tdrBetaGiven = false;
    bool m_dutGiven = false;
    bool m_detGiven = false;
    bool m_phaseGiven = false;
    bool m_powerGiven = false;
};

}  // namespace

// Only sweep and s2p have output files. When this is true, standard output belongs to the file,
// and the lines the tool prints itself have to go to standard error.
bool CliOptions::standardOutputIsAFile() const {
    const QString dash = QStringLiteral("-");
    if (command == CliCommand::Sweep) return s1p == dash || csv == dash || zplot == dash || png == dash || tdr == dash;
    return command == CliCommand::S2p && out == dash;
}

CliParseResult parseCliArguments(const QStringList& arguments) {
    CliParseResult r;
    // The parser writes into r, so r.options.command already holds the command while later
    // arguments are being read.
    Parser p(r);
    bool wantHelp = false;
    // Ends at the first error, so a --help that comes after a faulty option is not seen.
    for (qsizetype i = 0; i < arguments.size() && !p.failed(); ++i) {
        const QString& a = arguments[i];
        // Tested before the check for two dashes, which would otherwise pass "-h" on as a plain
        // word.
        if (a == QLatin1String("-h")) {
            wantHelp = true;
            continue;
        }
        // Anything without two leading dashes is a plain word, including "-" and "-1". A bare "--"
        // is treated as one too and does not end the options.
        if (!a.startsWith(QLatin1String("--")) || a == QLatin1String("--")) {
            p.positional(a);
            continue;
        }
        QString name = a.mid(2);
        std::optional<QString> value;
        // Only the first "=" separates, so --comment=a=b gives the comment "a=b". An "=" with
        // nothing after it gives an empty value, which differs from no value.
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
        // Reading goes on after the help option, so "--help sweep" still learns the command and
        // shows its help.
        if (name == QLatin1String("help")) {
            wantHelp = true;
            continue;
        }
        if (name == QLatin1String("simulate")) {
            // The device is optional and given only as --simulate=DEVICE, so "--simulate sweep" reads
            // as the simulator with its default device followed by the command.
            r.options.simulate = true;
            r.options.simulatedDevice = value.value_or(QString());
            // Plain --simulate leaves `value` unset and passes; only "--simulate=" with nothing or
            // blanks after it is refused.
            if (value && value->trimmed().isEmpty()) p.fail(QStringLiteral("--simulate= needs a device."));
            continue;
        }
        // The global tables come first, so a command option with one of their names would never be
        // reached.
        const OptionSpec* optionDef = findIn(kGlobalOptions, name);
        if (!optionDef) optionDef = findIn(kSimulatorOptions, name);
        if (!optionDef) optionDef = commandOption(r.options.command, name);
        if (!optionDef) {
            // Without a command even a valid command option is unknown, as in "--mode reflection
            // sweep"; the message therefore mentions the order.
            if (r.options.command == CliCommand::None)
                p.fail(QStringLiteral("Unknown option --%1 (command options follow the command).").arg(name));
            else
                p.fail(QStringLiteral("%1 does not take --%2.").arg(cliCommandName(r.options.command), name));
            break;
        }
        // generate --stop is a switch; everywhere else --stop takes a frequency.
        const bool isFlag = optionDef->arg == Arg::Flag;
        if (isFlag) {
            if (value) {
                p.fail(QStringLiteral("--%1 takes no value.").arg(name));
                break;
            }
            // Flags get an empty text; their branches in take() do not read it.
            p.take(name, QString());
            continue;
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                p.fail(QStringLiteral("--%1 needs a value.").arg(name));
                break;
            }
            // The next argument is taken whatever it looks like, so "--phase -90" gives a negative
            // number and "--csv -" names standard output. Advancing i keeps it from being read
            // again as a plain word.
            value = arguments[++i];
        }
        p.take(name, *value);
    }
    // Once the command is known, help wins over an error found after it: "sweep --help --bad"
    // shows the help of sweep. Without a command the error stays, so "--help bogus" reports the
    // unknown command.
    if (wantHelp && (r.error.isEmpty() || r.options.command != CliCommand::None)) {
        r.error.clear();
        r.help = true;
        r.helpText = r.options.command == CliCommand::None ? cliUsageText() : cliCommandHelp(r.options.command);
        return r;
    }
    // Skipped when help is shown, so "calibrate --help" does not complain about missing options.
    p.finish();
    // Added once at the end, on a line of its own, so the messages in the parser do not have to
    // carry it.
    if (!r.error.isEmpty()) r.error += QLatin1Char('\n') + usageHint();
    return r;
}

// Limits, defaults and exit codes are plain text here, so a changed range in Parser has to be
// changed here as well. The list of devices is appended from dutFormsText() and needs no copy.
QString cliUsageText() {
    return QStringLiteral(
               "corvane-cli: the Corvane instrument from the command line.\n"
               "\n"
               "Usage: corvane-cli [--data-dir DIR] [--port NAME | --simulate[=DEVICE]] [--delay MS] COMMAND "
               "[OPTIONS]\n"
               "\n"
               "  --data-dir DIR      settings file and data folders (those of the desktop program by default)\n"
               "  --port NAME         serial device of the instrument (overrides the stored port)\n"
               "  --simulate[=DEVICE] use the built-in simulated instrument; DEVICE as for corvane-sim --dut\n"
               "  --delay MS          port assignment delay for this run (5 ... 2000 ms)\n"
               "  --noise SIGMA       with --simulate: the instrument's noise in A/D units (default 1.5)\n"
               "  --seed N            with --simulate: the seed of that noise, repeating a run (default: a\n"
               "                      new one for each run)\n"
               "\n"
               "Commands:\n"
               "  sweep       one or more sweeps, written as Touchstone, CSV, Zplot, a chart image or their\n"
               "              time domain\n"
               "  s2p         a two-port Touchstone file from two passes (device mirrored between them)\n"
               "  calibrate   measure the standards and append a calibration set\n"
               "  cal         list, show, use, delete and purge calibration sets\n"
               "  info        firmware text and battery voltage\n"
               "  generate    run or stop the signal generator\n"
               "  dds         show, set or calibrate the DDS clock\n"
               "  port        list the serial devices and store the instrument's port\n"
               "\n"
               "\"corvane-cli COMMAND --help\" describes a command. Numbers are read with \".\" as decimal point;\n"
               "output files use the number format of your locale where their format says so.\n"
               "\n"
               "The time domain (sweep --tdr FILE) is a CSV file of Time (ns), Distance (m), Band-pass,\n"
               "Low-pass impulse, Low-pass step and Step impedance (ohm); \"corvane-cli sweep --help\" tells more.\n"
               "\n"
               "Exit codes: 0 success, 1 usage, 2 instrument (no answer, port error), 3 calibration (outside the\n"
               "range, damaged set, missing standard), 4 file, 5 limits failed (sweep --limits), 130 interrupted.\n"
               "\n"
               "Devices of the simulated instrument:\n") +
           dutFormsText() + QLatin1Char('\n');
}

// The options in these texts are not generated from the tables, so a new row there needs its line
// here.
QString cliCommandHelp(CliCommand command) {
    switch (command) {
        case CliCommand::Sweep:
            // An example for the harmonic grid: with a velocity factor of 0.66 and a distance of
            // 10 m, D = 7*299.79*0.66/(16*10), about 8.66 MHz.
            return QStringLiteral(
                "corvane-cli [GLOBAL OPTIONS] sweep [OPTIONS]\n"
                "\n"
                "Sweeps the instrument and corrects the sweep with the calibration set in use.\n"
                "\n"
                "  --mode reflection|transmission   measurement mode (default reflection)\n"
                "  --extender                       through the frequency extender (10 ... 1500 MHz)\n"
                "  --start MHZ --stop MHZ           range (default: the range of the calibration set)\n"
                "  --steps N                        steps, 1 ... 8000 (default 800)\n"
                "  --set N                          use set N of the mode's calibration file for this run\n"
                "  --s1p FILE [--ri]                Touchstone one-port file: S11 as MA (RI with --ri) in\n"
                "                                   reflection, S21 as MA in transmission\n"
                "  --project T --device T --comment T   the Touchstone header fields\n"
                "  --csv FILE [--layout rho|rxz|all]    CSV export (default layout all)\n"
                "  --zplot FILE                     Zplot export (reflection)\n"
                "  --png FILE [--size WxH]          the cartesian chart with the settings' curves (default 1000x700)\n"
                "  --average N                      each result is the average of N sweeps (1 ... 100) of the\n"
                "                                   corrected data\n"
                "  --limits FILE                    tests each result against the limit lines of FILE (one\n"
                "                                   segment a line: curve, start MHz, stop MHz, upper, lower;\n"
                "                                   an empty value is no limit) and prints PASS or FAIL with\n"
                "                                   the first failing point; exit code 5 when a result fails\n"
                "                                   or no point lies under a limit\n"
                "  --count N [--interval SECONDS]   N sweeps, one every SECONDS; files get -1, -2, ... before\n"
                "                                   the extension\n"
                "  --json                           one JSON object per sweep on standard output\n"
                "  --tdr FILE                       the time domain of the sweep as CSV (reflection), one line\n"
                "                                   per sample from an eighth of the range before the port:\n"
                "                                   Time (ns), Distance (m), Band-pass, Low-pass impulse,\n"
                "                                   Low-pass step, Step impedance (ohm)\n"
                "  --tdr-window rectangular|hann|kaiser [--tdr-beta B]   its window (default kaiser, beta 6;\n"
                "                                   beta 0 ... 13)\n"
                "  --tdr-padding N                  zero padding 1, 2, 4, 8 or 16 times (default 4)\n"
                "  --tdr-vf VF                      velocity factor of the line for the distance (default 0.66)\n"
                "\n"
                "The low-pass columns need a sweep on a harmonic grid, whose first point is its step D:\n"
                "--start D --stop D*(N+2) --steps N (D = 7*299.79*VF/(16*distance) reaches that distance);\n"
                "otherwise they are empty and the reason is shown.\n"
                "\n"
                "Without --json each sweep prints one line: points, range, and the minimum SWR (reflection)\n"
                "or the minimum and maximum loss (transmission).\n"
                "\n"
                "A FILE of \"-\" is standard output (one output at most); the lines above then go to standard\n"
                "error. A device or FIFO is written to as it is; a file is replaced once it is complete.\n");
        case CliCommand::S2p:
            return QStringLiteral(
                "corvane-cli [GLOBAL OPTIONS] s2p --out FILE [--start MHZ --stop MHZ --steps N] [--extender]\n"
                "                              [--project T --device T --comment T]\n"
                "\n"
                "First pass: a reflection and a transmission sweep (S11, S21). Then mirror the device under\n"
                "test and press Enter; second pass: S22 and S12. Writes the two-port Touchstone file.\n"
                "With --simulate the second pass follows at once. --out - writes the file to standard output\n"
                "(the tool's own line then goes to standard error).\n");
        case CliCommand::Calibrate:
            return QStringLiteral(
                "corvane-cli [GLOBAL OPTIONS] calibrate --mode reflection|transmission [--extender]\n"
                "                              --start MHZ --stop MHZ --steps N --comment TEXT [--yes]\n"
                "\n"
                "Measures each standard (open, short, load; or open and through) after a prompt: connect it\n"
                "and press Enter. With --simulate the simulator's device is switched instead. Then appends\n"
                "the set to the mode's calibration file, after asking unless --yes is given.\n");
        case CliCommand::Cal:
            return QStringLiteral(
                "corvane-cli [GLOBAL OPTIONS] cal list | show N | use N | delete COMMENT | purge\n"
                "                              [--mode reflection|transmission]\n"
                "\n"
                "  list            every set of the mode's file with its number; \"*\" marks the set in use\n"
                "  show N          the header of set N\n"
                "  use N           set N becomes the set loaded by the next start (and by this tool)\n"
                "  delete COMMENT  removes every set with exactly this comment\n"
                "  purge           drops the sets marked as deleted\n");
        case CliCommand::Info:
            return QStringLiteral(
                "corvane-cli [GLOBAL OPTIONS] info\n"
                "\n"
                "Reads the firmware text and the battery voltage of the instrument.\n");
        case CliCommand::Generate:
            return QStringLiteral(
                "corvane-cli [GLOBAL OPTIONS] generate --dut MHZ --det MHZ [--phase DEG] [--power 0|-6|-12|-18]\n"
                "corvane-cli [GLOBAL OPTIONS] generate --stop\n"
                "\n"
                "Sets both generator outputs (at most 200 MHz), the phase of DET against DUT (-180 ... 180\n"
                "degrees) and the output power in dBm; they keep running after the tool ends until\n"
                "\"generate --stop\".\n");
        case CliCommand::Dds:
            return QStringLiteral(
                "corvane-cli [GLOBAL OPTIONS] dds\n"
                "corvane-cli [GLOBAL OPTIONS] dds --set MHZ\n"
                "corvane-cli [GLOBAL OPTIONS] dds --emit MHZ [--clock MHZ]\n"
                "corvane-cli [GLOBAL OPTIONS] dds --test MHZ --measured MHZ [--clock MHZ] [--save]\n"
                "\n"
                "Without options: the DDS clock in use. --set stores the clock from the unit's label (490 ... 525\n"
                "MHz). --emit sends a test frequency (0.01 ... 200 MHz) to both outputs, formed with the stored\n"
                "clock or --clock; measure it with a frequency counter. --test and --measured compute the clock\n"
                "from that test frequency and the counter's reading; --save stores it.\n");
        case CliCommand::Port:
            return QStringLiteral(
                "corvane-cli [GLOBAL OPTIONS] port [--device NAME] [--port-delay MS]\n"
                "\n"
                "Without options: the serial devices present, numbered as \"Port#\" counts them (USB adapters\n"
                "first, \"*\" marks the one in use), and the stored choice. --device stores the instrument's\n"
                "device (a listed one, a pseudo-terminal or any other path), --port-delay the port assignment\n"
                "delay (5 ... 2000 ms).\n");
        case CliCommand::None:
            // Without a command, the general text after the switch is returned, so the caller gets
            // a usable text in every case.
            break;
    }
    return cliUsageText();
}

}  // namespace corvane
