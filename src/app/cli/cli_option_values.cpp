/*
 * Converts and checks single values of the command line, without keeping any state. The two number
 * readers return nothing for text they refuse, the range check returns an empty text when all is
 * well, and the power index is negative for an unknown level, so the caller words or passes on the
 * error.
 */
#include <QLocale>
#include <cmath>

#include "app/cli/cli_options.h"
#include "core/session.h"
#include "setup/sweep_entry.h"
#include "setup/sweep_limits.h"

// The values of corvane-cli's command line: numbers in the C locale, the sweep range against the
// instrument, the generator's power levels and the commands' names.

namespace corvane {

std::optional<double> parseCNumber(const QString& text) {
    QLocale c = QLocale::c();
    // Refuses "1,000", which would otherwise be read as 1000.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(text, &ok);
    // QLocale also reads "inf" and "nan" and ignores blanks around a number; all of these are
    // refused here.
    if (!ok || !std::isfinite(v) || text.trimmed() != text) return std::nullopt;
    return v;
}

std::optional<int> parseCInteger(const QString& text) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    // Text such as "1.5" and values too large for an int leave ok false.
    const int v = c.toInt(text, &ok);
    if (!ok || text.trimmed() != text) return std::nullopt;
    return v;
}

QString checkSweepRange(double start, double stop, int steps, bool extender) {
    // Steps are tested first, so a wrong count is reported even when the range is wrong too.
    if (steps < 1) return kStepsNotPositiveMessage;
    if (steps > kMaxSteps) return kStepsTooManyMessage;
    const FreqLimits& lim = frequencyLimits(extender);
    const double low = static_cast<double>(lim.lowestStart);
    const double high = static_cast<double>(lim.highestStop);
    // The limits themselves are allowed. The negated comparison refuses equal ends as well as
    // reversed ones.
    if (start < low || stop > high || !(start < stop))
        return QStringLiteral(
                   "The sweep must lie within %1 ... %2 MHz%3, with start below stop (asked: %4 ... %5 MHz).")
            .arg(QLocale::c().toString(low), QLocale::c().toString(high),
                 extender ? QStringLiteral(" through the extender") : QString(), QLocale::c().toString(start),
                 QLocale::c().toString(stop));
    return QString();
}

// The index rises by one for each 6 dB less: -12 dBm gives 2.
int generatorPowerIndex(int dbm) {
    switch (dbm) {
        case 0:
            return 0;
        case -6:
            return 1;
        case -12:
            return 2;
        case -18:
            return 3;
        default:
            return -1;
    }
}

// These names must match the words commandByName() accepts, since messages quote them back to the
// user.
QString cliCommandName(CliCommand command) {
    switch (command) {
        case CliCommand::Sweep:
            return QStringLiteral("sweep");
        case CliCommand::S2p:
            return QStringLiteral("s2p");
        case CliCommand::Calibrate:
            return QStringLiteral("calibrate");
        case CliCommand::Cal:
            return QStringLiteral("cal");
        case CliCommand::Info:
            return QStringLiteral("info");
        case CliCommand::Generate:
            return QStringLiteral("generate");
        case CliCommand::Dds:
            return QStringLiteral("dds");
        case CliCommand::Port:
            return QStringLiteral("port");
        case CliCommand::None:
            break;
    }
    return QString();
}

}  // namespace corvane
