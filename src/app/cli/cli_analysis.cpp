/*
 * Takes the averaging, limit and simulated-noise settings from the command line and reports their
 * outcome. takeAnalysisOption is handed one option at a time and fills CliOptions;
 * checkAnalysisOptions then judges the filled options together. For a finished sweep, limitsLine
 * words a LimitVerdict as text and jsonWithAnalysis merges it into the sweep's JSON.
 */
#include "app/cli/cli_analysis.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>

namespace corvane {

// True says only that the name was recognised: a refused value also returns true, so the caller
// has to look at *problem. A refused number leaves its field in the options as it was.
bool takeAnalysisOption(CliOptions& o, const QString& name, const QString& value, QString* problem) {
    if (name == QLatin1String("average")) {
        const std::optional<int> n = parseCInteger(value);
        if (!n)
            *problem = QStringLiteral("--average needs a whole number, not \"%1\".").arg(value);
        else if (*n < 1 || *n > 100)
            *problem = QStringLiteral("--average needs a number of sweeps within 1 ... 100.");
        else
            o.average = *n;
        return true;
    }
    if (name == QLatin1String("limits")) {
        if (value.trimmed().isEmpty()) *problem = QStringLiteral("--limits needs a value.");
        // Stored as given, even when blank, and the file is not opened here.
        o.limits = value;
        return true;
    }
    if (name == QLatin1String("noise")) {
        const std::optional<double> sigma = parseCNumber(value);
        if (!sigma)
            *problem = QStringLiteral("--noise needs a number (with \".\" as decimal point), not \"%1\".").arg(value);
        else if (*sigma < 0 || *sigma > 1000)
            *problem = QStringLiteral("--noise must lie within 0 ... 1000 A/D units.");
        else
            o.noise = *sigma;
        return true;
    }
    if (name == QLatin1String("seed")) {
        bool ok = false;
        // Both "-1" and "4294967296" clear ok, so a seed out of range is refused rather than
        // wrapped.
        const uint seed = value.trimmed().toUInt(&ok);
        if (!ok)
            *problem = QStringLiteral("--seed needs a whole number within 0 ... 4294967295, not \"%1\".").arg(value);
        else
            o.seed = seed;
        return true;
    }
    return false;
}

QString checkAnalysisOptions(const CliOptions& o) {
    // These rules need two options at once, so they can be judged only after the whole command
    // line is read, in whatever order it was typed.
    if (o.noise && !o.simulate)
        return QStringLiteral("--noise sets the simulated instrument's noise: it goes with --simulate.");
    if (o.seed && !o.simulate)
        return QStringLiteral("--seed repeats the simulated instrument's noise: it goes with --simulate.");
    return QString();
}

QString limitsLine(const LimitVerdict& verdict) {
    return QStringLiteral("limits: ") + verdictDetail(verdict, QLocale::c());
}

QByteArray jsonWithAnalysis(const QByteArray& sweepJson, int averaged, const std::optional<LimitVerdict>& verdict) {
    // Text that does not parse as a JSON object gives an empty one, and the result then holds just
    // the members added below.
    QJsonObject o = QJsonDocument::fromJson(sweepJson).object();
    o.insert(QStringLiteral("averaged"), averaged);
    // Without a verdict there is no "limits" member at all, which keeps "not tested" apart from
    // "passed".
    if (verdict) {
        QJsonObject limits{{QStringLiteral("pass"), verdict->passed()},
                           {QStringLiteral("tested"), verdict->testedPoints},
                           {QStringLiteral("failed"), verdict->failedPoints}};
        if (const std::optional<LimitFailure>& f = verdict->first) {
            // A value of -5.2 under a lower limit of -3 gives "value": -5.2, "limit": -3, "side":
            // "lower".
            limits.insert(
                QStringLiteral("first"),
                QJsonObject{{QStringLiteral("curve"), QLatin1String(limitCurve(f->curve).key)},
                            {QStringLiteral("freq"), f->fMHz},
                            // JSON has no NaN: a value that is not a number is null.
                            {QStringLiteral("value"), std::isfinite(f->value) ? QJsonValue(f->value) : QJsonValue()},
                            {QStringLiteral("limit"), f->limit},
                            {QStringLiteral("side"), f->upper ? QStringLiteral("upper") : QStringLiteral("lower")}});
        }
        o.insert(QStringLiteral("limits"), limits);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

}  // namespace corvane
