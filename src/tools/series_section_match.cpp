/*
 * Solves the series-section equations for both possible section lengths and turns typed text into
 * their input. Text passes through readSeriesSectionInput, which parses and range-checks every
 * field and then calls checkSeriesSectionInput; seriesSectionMatch repeats that last check, so it
 * also holds for inputs built directly. The calculation works on values normalised to Z0 and hands
 * each sign of the root to solutionFor, which yields degrees and then metres.
 */
#include "tools/series_section_match.h"

#include <cmath>

#include "core/session.h"

namespace corvane {

namespace {

constexpr double kDegreesPerRadian = 57.295779513082320877;

// An electrical length in 0 ... 180 degrees from its tangent; a tangent that is infinite (a zero
// denominator) is a quarter wave.
double lengthDegrees(double tangent) {
    double degrees = std::atan(tangent) * kDegreesPerRadian;
    // The tangent repeats every half wave, so adding 180 turns a negative angle into a length that
    // can be cut: -58.05 degrees becomes 121.95.
    if (degrees < 0) degrees += 180;
    return degrees;
}

SeriesSectionSolution solutionFor(double b, double r, double x, double n, const SeriesSectionInput& in) {
    SeriesSectionSolution s;
    s.l2Degrees = lengthDegrees(b);
    const double numerator = (n - r / n) * b + x;
    const double denominator = x * n * b + r - 1;
    s.l1Degrees = denominator == 0 ? 90.0 : lengthDegrees(numerator / denominator);
    s.l1Metres = lineDegreesToMetres(s.l1Degrees, in.fMHz, in.vf1);
    s.l2Metres = lineDegreesToMetres(s.l2Degrees, in.fMHz, in.vf2);
    return s;
}

}  // namespace

double lineDegreesToMetres(double degrees, double fMHz, double vf) {
    return static_cast<double>(LightSpeed) / fMHz / 360 * degrees * vf;
}

Result<SeriesSectionInput> readSeriesSectionInput(const SeriesSectionTexts& t, const QLocale& locale) {
    struct Field {
        const QString& text;
        const char* label;
        double low, high;
        const char* unit;
        double SeriesSectionInput::*target;
    };
    const Field fields[] = {
        {t.z0, "Z0", 0, 1000, " Ohms", &SeriesSectionInput::z0},
        {t.vf1, "Cable velocity factor (Z0)", 0, 1000, "", &SeriesSectionInput::vf1},
        {t.z1, "Z1", 0, 1000, " Ohms", &SeriesSectionInput::z1},
        {t.vf2, "Cable velocity factor (Z1)", 0, 1000, "", &SeriesSectionInput::vf2},
        {t.rLoad, "R Load", 0, 1000, " Ohms", &SeriesSectionInput::rLoad},
        {t.xLoad, "X Load", -1000, 1000, " Ohms", &SeriesSectionInput::xLoad},
        {t.fMHz, "Frequency", 0.01, 1500, " MHz", &SeriesSectionInput::fMHz},
    };
    // Plain numbers only: a group separator typed by mistake ("1,5" in a "." locale) is refused, not
    // read as fifteen.
    QLocale plain = locale;
    // Omitting the separator on output makes the error message print 1000 in the same form that
    // the parser accepts.
    plain.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    SeriesSectionInput in;
    for (const Field& f : fields) {
        bool ok = false;
        const double v = plain.toDouble(f.text.trimmed(), &ok);
        // Written as a negated range test so that NaN, which fails every comparison, is refused
        // too.
        if (!ok || !(v >= f.low && v <= f.high))
            return Result<SeriesSectionInput>::failure(QStringLiteral("%1 must be a number within %2 ... %3%4.")
                                                           .arg(QString::fromLatin1(f.label), plain.toString(f.low),
                                                                plain.toString(f.high), QString::fromLatin1(f.unit)));
        in.*f.target = v;
    }
    // The ranges admit 0 for Z0 and Z1, which the formulas divide by; this check catches it.
    const QString unusable = checkSeriesSectionInput(in);
    if (!unusable.isEmpty()) return Result<SeriesSectionInput>::failure(unusable);
    return in;
}

QString checkSeriesSectionInput(const SeriesSectionInput& in) {
    if (!(in.z0 > 0)) return QStringLiteral("Z0 must be above 0 ohms.");
    if (!(in.z1 > 0)) return QStringLiteral("Z1 must be above 0 ohms.");
    if (!(in.fMHz > 0)) return QStringLiteral("Enter the frequency (0.01 ... 1500 MHz) to calculate the lengths.");
    return QString();
}

std::optional<SeriesSectionMatch> seriesSectionMatch(const SeriesSectionInput& in) {
    if (!checkSeriesSectionInput(in).isEmpty()) return std::nullopt;
    const double r = in.rLoad / in.z0;
    const double x = in.xLoad / in.z0;
    const double n = in.z1 / in.z0;
    const double mismatch = (r - 1) * (r - 1) + x * x;
    if (mismatch == 0) {
        // Nothing to transform (the general formula would divide zero by zero).
        SeriesSectionMatch m;
        m.alreadyMatched = true;
        return m;
    }
    // With n = 1 the first term vanishes and D is -mismatch; with r = 0 it does too, so a purely
    // reactive load has no solution.
    const double d = r * (n - 1 / n) * (n - 1 / n) - mismatch;
    if (d == 0 || !(mismatch / d > 0)) return std::nullopt;
    const double b1 = std::sqrt(mismatch / d);
    SeriesSectionMatch m;
    m.first = solutionFor(b1, r, x, n, in);
    m.second = solutionFor(-b1, r, x, n, in);
    return m;
}

}  // namespace corvane
