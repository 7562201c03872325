/*
 * Turns a typed device name such as "r:25" into a DutSpec and computes that device's S-parameters
 * at a given frequency. parseDut finds the keyword in kForms, whose entry supplies the value
 * count, the ranges and the help text; dutReflection and dutTransmission then choose the formula
 * by kind. The formulas divide by several device values without checking them again, so a DutSpec
 * built in another way has to respect the ranges in kForms. The one thing remembered between calls
 * is the last filter design, kept separately for each thread.
 */
#include "sim/dut_model.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace corvane {

namespace {

using Cpx = std::complex<double>;

constexpr double kSpeedOfLight = 299792458.0;     // m/s
constexpr double kMinFrequencyHz = 1.0;           // below this a frequency is taken as 1 Hz
// With the √f law, 400 MHz costs twice as much as 100 MHz: 0.1 dB per metre.
constexpr double kLineLossDbPerMAt100MHz = 0.05;  // coax-like loss, rising with √f
constexpr double kFilterResonatorQ = 200.0;
constexpr double kAntennaResistance = 40.0;  // at resonance
constexpr double kAntennaLossFloor = 2.0;    // ohms that remain far below resonance
constexpr double kAntennaQ = 12.0;
constexpr double kMaxAttenuationDb = 120.0;

// A device value and the range in which it is physical (and keeps every formula finite).
struct Param {
    const char* what;  // as the messages name it
    const char* unit;  // "" for none
    double lowest;
    bool aboveLowest;  // the lowest value itself is excluded
    double highest;
};

// One accepted device name. The keyword must be lower case, because parseDut lowers the typed text
// before comparing. The order of params is the order of the typed values and of DutSpec::values,
// which the formulas read by index.
struct Form {
    const char* keyword;
    DutKind kind;
    int valueCount;
    const char* usage;
    std::array<Param, 4> params;  // the first valueCount are used
};

constexpr double kMaxOhms = 1e12;
constexpr double kMaxMicrohenry = 1e9;  // 1 kH
constexpr double kMaxPicofarad = 1e12;  // 1 F
constexpr double kMinMHz = 0.001;       // 1 kHz
constexpr double kMaxMHz = 10000.0;
constexpr double kMaxLineMetres = 100000.0;

// Fills unused places, and also the fourth place of "line", whose END is a word that parseDut
// handles before it looks at a Param.
constexpr Param kNone{"", "", 0, false, 0};
constexpr Param kResistance{"the resistance", "ohm", 0, false, kMaxOhms};
constexpr Param kInductance{"the inductance", "uH", 0, false, kMaxMicrohenry};
constexpr Param kCapacitance{"the capacitance", "pF", 0, false, kMaxPicofarad};

constexpr Form kForms[] = {
    {"open", DutKind::Open, 0, "open", {kNone, kNone, kNone, kNone}},
    {"short", DutKind::Short, 0, "short", {kNone, kNone, kNone, kNone}},
    {"load", DutKind::Load, 0, "load", {kNone, kNone, kNone, kNone}},
    {"through", DutKind::Through, 0, "through", {kNone, kNone, kNone, kNone}},
    {"isolation", DutKind::Isolation, 0, "isolation", {kNone, kNone, kNone, kNone}},
    {"r", DutKind::Resistor, 1, "r:OHMS", {kResistance, kNone, kNone, kNone}},
    {"rlc", DutKind::SeriesRlc, 3, "rlc:R,L_uH,C_pF (series)", {kResistance, kInductance, kCapacitance, kNone}},
    {"prlc", DutKind::ParallelRlc, 3, "prlc:R,L_uH,C_pF (parallel)", {kResistance, kInductance, kCapacitance, kNone}},
    {"line",
     DutKind::Line,
     4,
     "line:LENGTH_m,VF,Z0,END (END open, short or load)",
     {Param{"the length", "m", 0, false, kMaxLineMetres}, Param{"the velocity factor", "", 0, true, 1},
      Param{"Z0", "ohm", 1, false, 10000}, kNone}},
    {"xtal",
     DutKind::Crystal,
     4,
     "xtal:FS_MHz,RM,CM_fF,C0_pF",
     {Param{"the series resonance", "MHz", kMinMHz, false, kMaxMHz}, Param{"Rm", "ohm", 0, false, 1e9},
      Param{"Cm", "fF", 0.001, false, 1e6}, Param{"C0", "pF", 0, false, 1e6}}},
    {"antenna",
     DutKind::Antenna,
     1,
     "antenna:F0_MHz",
     {Param{"the resonance", "MHz", kMinMHz, false, kMaxMHz}, kNone, kNone, kNone}},
    {"filter",
     DutKind::Filter,
     2,
     "filter:F0_MHz,BW_MHz",
     {Param{"the centre", "MHz", kMinMHz, false, kMaxMHz}, Param{"the bandwidth", "MHz", 1e-6, false, kMaxMHz}, kNone,
      kNone}},
    {"atten",
     DutKind::Attenuator,
     1,
     "atten:DB",
     {Param{"the attenuation", "dB", 0, false, kMaxAttenuationDb}, kNone, kNone, kNone}},
    {"attmis",
     DutKind::AttenuatorMismatch,
     3,
     "attmis:DB,R,C_pF (attenuator, then R parallel C to ground)",
     {Param{"the attenuation", "dB", 0, false, kMaxAttenuationDb}, kResistance, kCapacitance, kNone}},
};

// Returns false so that a caller can report and leave in one statement. A null error pointer drops
// the message, and the list of accepted forms is added to each reason.
bool fail(QString* error, const QString& reason) {
    if (error) *error = reason + QStringLiteral("\nAccepted device names:\n") + dutFormsText();
    return false;
}

// Angular frequency in rad/s. The floor of 1 Hz keeps the 1/(ωC) and 1/(ωL) terms finite when 0
// MHz is asked for.
double omega(double fMHz) { return 2.0 * std::numbers::pi * std::max(fMHz * 1e6, kMinFrequencyHz); }

// Resistances are never negative here, so the denominator cannot reach zero. For r:25 the result
// is −25/75 = −0.333, for r:100 it is 50/150 = 0.333.
Cpx gammaOfImpedance(Cpx z) { return (z - kReferenceOhms) / (z + kReferenceOhms); }

// The same reflection written with Y = 1/Z, so that an open circuit (Y = 0) gives exactly 1
// without an infinite impedance.
Cpx gammaOfAdmittance(Cpx y) { return (1.0 - kReferenceOhms * y) / (1.0 + kReferenceOhms * y); }

// Chain matrix of a two-port. The default is the identity, a plain through connection, and in a
// product the left factor is the element nearer to port 1, so the order of the factors matters.
struct Abcd {
    Cpx a{1.0}, b{0.0}, c{0.0}, d{1.0};
    Abcd operator*(const Abcd& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
};

Cpx abcdS11(const Abcd& m) {
    const double z0 = kReferenceOhms;
    return (m.a + m.b / z0 - m.c * z0 - m.d) / (m.a + m.b / z0 + m.c * z0 + m.d);
}

// This short form relies on the matrix having determinant 1, as passive reciprocal elements do;
// that is also why dutSParameters can use the same value for S12.
Cpx abcdS21(const Abcd& m) {
    const double z0 = kReferenceOhms;
    return 2.0 / (m.a + m.b / z0 + m.c * z0 + m.d);
}

// Propagation constant γ·length of a line at fMHz.
Cpx lineGammaLength(const DutSpec& s, double fMHz) {
    const double length = s.values[0];
    const double vf = s.values[1];
    const double f = std::max(fMHz * 1e6, kMinFrequencyHz);
    // The velocity factor shortens the wavelength on the line. Its range in kForms excludes 0,
    // which would divide by zero here.
    const double beta = 2.0 * std::numbers::pi * f / (vf * kSpeedOfLight);
    const double lossDbPerM = kLineLossDbPerMAt100MHz * std::sqrt(f / 100e6);
    // 20/ln 10 is about 8.686 dB per neper, so 0.05 dB/m becomes about 0.00576 neper/m.
    const double alpha = lossDbPerM / (20.0 / std::numbers::ln10);  // dB → neper
    return Cpx(alpha, beta) * length;
}

Abcd lineAbcd(const DutSpec& s, double fMHz) {
    const Cpx gl = lineGammaLength(s, fMHz);
    const double z0 = s.values[2];
    return {std::cosh(gl), z0 * std::sinh(gl), std::sinh(gl) / z0, std::cosh(gl)};
}

// Reflection at the near end of a line with the chosen termination. It works in two reference
// impedances: first the line's own Z0, in which travelling along the line only scales and turns
// the wave, then 50 Ω for the result.
Cpx lineReflection(const DutSpec& s, double fMHz) {
    const double z0 = s.values[2];
    Cpx endGamma;  // far end against Z0
    switch (s.lineEnd) {
        case LineEnd::Open:
            endGamma = 1.0;
            break;
        case LineEnd::Short:
            endGamma = -1.0;
            break;
        case LineEnd::Load:
            // The load is 50 Ω, not Z0: on a 75 Ω line it reflects −25/125 = −0.2. At zero length
            // the re-referencing below cancels this to 0 again.
            endGamma = (kReferenceOhms - z0) / (kReferenceOhms + z0);
            break;
    }
    // The wave runs to the far end and back, hence twice the line's propagation exponent.
    const Cpx g = endGamma * std::exp(-2.0 * lineGammaLength(s, fMHz));  // at the input, against Z0
    // Re-referenced to 50 Ω without forming the input impedance (which is infinite for an open end
    // of zero length).
    return ((z0 - kReferenceOhms) + g * (z0 + kReferenceOhms)) / ((z0 + kReferenceOhms) + g * (z0 - kReferenceOhms));
}

// Crystal: motional arm Rm + jωLm + 1/(jωCm) beside C0; returns its admittance.
Cpx crystalAdmittance(const DutSpec& s, double fMHz) {
    const double w = omega(fMHz);
    const double ws = 2.0 * std::numbers::pi * s.values[0] * 1e6;
    const double cm = s.values[2] * 1e-15;
    // Lm follows from the series resonance, where ωs²·Lm·Cm = 1. For xtal:10,15,20,4 that is
    // 1/((2π·10⁷)²·20e-15), about 12.7 mH.
    const double lm = 1.0 / (ws * ws * cm);
    const double c0 = s.values[3] * 1e-12;
    const Cpx zm = Cpx(s.values[1], w * lm - 1.0 / (w * cm));
    const Cpx y0(0.0, w * c0);
    if (std::abs(zm) < 1e-12) return Cpx(1e12, 0.0) + y0;  // lossless crystal exactly at fs: a near short
    return 1.0 / zm + y0;
}

// Series resonant circuit whose resistance grows with the square of frequency. At the resonance
// the reactances cancel and 40 Ω remain, a reflection of −10/90 = −0.11; at twice the resonance
// the resistance is 2 + 38·4 = 154 Ω.
Cpx antennaImpedance(const DutSpec& s, double fMHz) {
    const double w = omega(fMHz);
    const double w0 = 2.0 * std::numbers::pi * s.values[0] * 1e6;
    const double ratio = w / w0;
    const double r = kAntennaLossFloor + (kAntennaResistance - kAntennaLossFloor) * ratio * ratio;
    // Chosen so that the reactance of L at resonance is Q·R = 480 Ω; C is then whatever tunes it
    // to w0.
    const double l = kAntennaQ * kAntennaResistance / w0;
    const double c = 1.0 / (w0 * w0 * l);
    return Cpx(r, w * l - 1.0 / (w * c));
}

// Three-resonator Butterworth band-pass (shunt, series, shunt resonators) with finite Q, designed
// for the fractional bandwidth delta.
Abcd filterAbcdDesigned(double f0MHz, double delta, double fMHz) {
    const double w = omega(fMHz);
    const double w0 = 2.0 * std::numbers::pi * f0MHz * 1e6;
    const double r0 = kReferenceOhms;
    // C and L are scaled from the prototype value g so that L·C = 1/w0² for any delta. At f0 only
    // the loss conductance g/(r0·delta·Q) is left, so a narrower filter loses more: about 1.07 mS
    // for g = 1 with filter:10.7,1 before widening.
    const auto shunt = [&](double g) {
        const double c = g / (r0 * w0 * delta);
        const double l = r0 * delta / (w0 * g);
        const Cpx y = Cpx(w0 * c / kFilterResonatorQ, w * c - 1.0 / (w * l));
        return Abcd{1.0, 0.0, y, 1.0};
    };
    // The dual of the shunt resonator: at f0 only the resistance g·r0/(delta·Q) is left, which for
    // the same filter and g = 2 is about 5.35 Ω.
    const auto series = [&](double g) {
        const double l = g * r0 / (w0 * delta);
        const double c = delta / (w0 * g * r0);
        const Cpx z = Cpx(w0 * l / kFilterResonatorQ, w * l - 1.0 / (w * c));
        return Abcd{1.0, z, 0.0, 1.0};
    };
    // 1, 2, 1 are the prototype values of a third-order Butterworth filter. The arrangement is
    // symmetric, so both ports see the same reflection.
    return shunt(1.0) * series(2.0) * shunt(1.0);
}

// The width (MHz) between the two points 3 dB below the response at f0 of the filter designed for
// delta; nothing when a point is not found near the band.
std::optional<double> filterThreeDbWidth(double f0MHz, double delta) {
    // Holds |S21|, not a figure in dB, so it gets smaller away from f0 and "below the edge" means
    // more attenuation.
    const auto loss = [&](double f) { return std::abs(abcdS21(filterAbcdDesigned(f0MHz, delta, f))); };
    const double edge = loss(f0MHz) / std::sqrt(2.0);
    // The response falls monotonically on each side of f0: bisect each side within a factor r of f0.
    const double r = 1.0 + 4.0 * delta;
    // Keeps one end at or above the edge and the other below it, so the crossing always lies
    // between them; 80 halvings bring the two ends down to the resolution of a double.
    const auto bisect = [&](double inside, double outside) -> std::optional<double> {
        // Without a point below the edge there is no crossing to enclose. Written as a negation so
        // that a NaN response is refused too.
        if (!(loss(outside) < edge)) return std::nullopt;
        for (int i = 0; i < 80; ++i) {
            const double mid = (inside + outside) / 2;
            (loss(mid) >= edge ? inside : outside) = mid;
        }
        return (inside + outside) / 2;
    };
    // The outer ends lie at equal ratios from f0: with delta 0.1, r is 1.4, so a filter at 10 MHz
    // is searched from about 7.14 to 14 MHz.
    const std::optional<double> low = bisect(f0MHz, f0MHz / r);
    const std::optional<double> high = bisect(f0MHz, f0MHz * r);
    if (!low || !high) return std::nullopt;
    return *high - *low;
}

// The resonators' finite Q rounds the passband and narrows it (by about 3 % at a loaded Q of 20), so
// the design bandwidth is widened until the filter's own 3 dB bandwidth, counted from its response
// at the centre, is the one the device names. The last design is kept: a sweep asks for one device
// thousands of times.
double filterDesignDelta(double f0MHz, double bwMHz) {
    // One design per thread, so no lock is needed. The initial zeros match no parsed device, since
    // both frequencies must be above 0. All three values have to be stored together, or a later
    // call would get the delta of another filter.
    thread_local double lastF0 = 0, lastBw = 0, lastDelta = 0;
    if (f0MHz == lastF0 && bwMHz == lastBw) return lastDelta;
    double delta = bwMHz / f0MHz;
    // Far beyond a narrow band-pass the widening means nothing; the design is then taken as named.
    if (delta <= 1.0) {
        // Each round measures the width and scales delta by wanted over measured: 0.97 MHz
        // measured for 1 MHz wanted raises delta by about 3 %. It stops when the two agree to
        // 1e-9, or after eight rounds with the last delta.
        for (int i = 0; i < 8; ++i) {
            const std::optional<double> width = filterThreeDbWidth(f0MHz, delta);
            if (!width || !(*width > 0)) {
                // When the width cannot be measured, the corrections so far are dropped and the
                // bandwidth is used as named.
                delta = bwMHz / f0MHz;
                break;
            }
            const double ratio = bwMHz / *width;
            delta *= ratio;
            if (std::abs(ratio - 1.0) < 1e-9) break;
        }
    }
    lastF0 = f0MHz;
    lastBw = bwMHz;
    lastDelta = delta;
    return delta;
}

Abcd filterAbcd(const DutSpec& s, double fMHz) {
    return filterAbcdDesigned(s.values[0], filterDesignDelta(s.values[0], s.values[1]), fMHz);
}

// The mismatch at the second port of `attmis`: R in parallel with C from the line to ground, as the
// reflection Γm and transmission Tm of a shunt element between 50 Ω ports.
struct ShuntElement {
    Cpx gamma;
    Cpx transmission;
};

ShuntElement attmisShunt(const DutSpec& s, double fMHz) {
    Cpx y(0.0, omega(fMHz) * s.values[2] * 1e-12);
    if (s.values[1] > 0) y += 1.0 / s.values[1];
    const Cpx y0 = kReferenceOhms * y;
    return {-y0 / (2.0 + y0), 2.0 / (2.0 + y0)};
}

// Voltage ratio, not power: 20 dB gives 0.1 and 6 dB about 0.501.
double attenuation(double db) { return std::pow(10.0, -db / 20.0); }

bool parseNumber(const QString& text, double* value) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

QString number(double v) { return QString::number(v, 'g', 12); }

// The range check of one value; an empty text when it is acceptable.
QString checkValue(const Form& form, const Param& p, double v) {
    // The upper limit is always allowed, the lower one only without aboveLowest: a velocity factor
    // of 1 is accepted, 0 is refused.
    const bool inRange = (p.aboveLowest ? v > p.lowest : v >= p.lowest) && v <= p.highest;
    if (inRange) return {};
    const QString unit = *p.unit ? QStringLiteral(" ") + QString::fromLatin1(p.unit) : QString();
    const QString range =
        p.aboveLowest ? QStringLiteral("be above %1 and at most %2%3").arg(number(p.lowest), number(p.highest), unit)
                      : QStringLiteral("lie within %1 ... %2%3").arg(number(p.lowest), number(p.highest), unit);
    return QStringLiteral("\"%1\": %2 must %3, not %4.")
        .arg(QString::fromLatin1(form.keyword), QString::fromLatin1(p.what), range, number(v));
}

}  // namespace

// Built from kForms, so a new entry there shows up in the help and in the error messages by
// itself.
QString dutFormsText() {
    QStringList lines;
    for (const Form& f : kForms) lines << QStringLiteral("  ") + QString::fromLatin1(f.usage);
    return lines.join(QLatin1Char('\n'));
}

// Each entry is accepted by parseDut, and each keyword of kForms occurs at least once.
QStringList dutExamples() {
    return {QStringLiteral("open"),
            QStringLiteral("short"),
            QStringLiteral("load"),
            QStringLiteral("through"),
            QStringLiteral("isolation"),
            QStringLiteral("r:25"),
            QStringLiteral("r:100"),
            QStringLiteral("rlc:50,1,100"),
            QStringLiteral("prlc:1000,2.5,100"),
            QStringLiteral("line:10,0.66,50,open"),
            QStringLiteral("line:5,0.66,75,load"),
            QStringLiteral("xtal:10,15,20,4"),
            QStringLiteral("antenna:14.2"),
            QStringLiteral("antenna:7.1"),
            QStringLiteral("filter:10.7,1"),
            QStringLiteral("atten:20"),
            QStringLiteral("attmis:6,25,100")};
}

// Case and outer blanks do not matter, but a blank before the colon does: "r :25" is an unknown
// device. On failure *device is left untouched, because the values are collected in a local result
// and copied at the very end.
bool parseDut(const QString& text, DutSpec* device, QString* error) {
    const QString name = text.trimmed().toLower();
    if (name.isEmpty()) return fail(error, QStringLiteral("No device name given."));
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    const QString keyword = colon < 0 ? name : name.left(colon);
    const Form* form = nullptr;
    for (const Form& f : kForms) {
        if (keyword == QLatin1String(f.keyword)) form = &f;
    }
    if (!form) return fail(error, QStringLiteral("Unknown device \"%1\".").arg(text.trimmed()));

    DutSpec result;
    result.kind = form->kind;
    result.values = {0.0, 0.0, 0.0, 0.0};
    result.name = name;
    const QString keywordText = QString::fromLatin1(form->keyword);
    if (form->valueCount == 0) {
        // The colon alone is enough to refuse, so "open:" fails even with nothing after it.
        if (colon >= 0) return fail(error, QStringLiteral("\"%1\" takes no values.").arg(keywordText));
    } else {
        if (colon < 0)
            return fail(error, QStringLiteral("\"%1\" needs %2 value(s): %3.")
                                   .arg(keywordText)
                                   .arg(form->valueCount)
                                   .arg(QString::fromLatin1(form->usage)));
        // A comma always separates values, so "r:2,5" is refused as two values and decimals need a
        // point. "r:" yields one empty part, which then fails as a number.
        const QStringList parts = name.mid(colon + 1).split(QLatin1Char(','));
        if (parts.size() != form->valueCount)
            return fail(error, QStringLiteral("\"%1\" needs %2 value(s), got %3: %4.")
                                   .arg(keywordText)
                                   .arg(form->valueCount)
                                   .arg(parts.size())
                                   .arg(QString::fromLatin1(form->usage)));
        for (int i = 0; i < parts.size(); ++i) {
            // The fourth value of a line is a word and goes into lineEnd; values[3] stays 0.
            if (form->kind == DutKind::Line && i == 3) {
                const QString end = parts[i].trimmed();
                if (end == QLatin1String("open"))
                    result.lineEnd = LineEnd::Open;
                else if (end == QLatin1String("short"))
                    result.lineEnd = LineEnd::Short;
                else if (end == QLatin1String("load"))
                    result.lineEnd = LineEnd::Load;
                else
                    return fail(error, QStringLiteral("\"line\": the far end \"%1\" is not open, short or load.")
                                           .arg(parts[i].trimmed()));
                continue;
            }
            const Param& param = form->params[size_t(i)];
            if (!parseNumber(parts[i], &result.values[i]))
                return fail(error, QStringLiteral("\"%1\": %2 \"%3\" is not a finite number.")
                                       .arg(keywordText, QString::fromLatin1(param.what), parts[i].trimmed()));
            const QString problem = checkValue(*form, param, result.values[i]);
            if (!problem.isEmpty()) return fail(error, problem);
        }
    }
    *device = result;
    return true;
}

// Reflection at port 1. Two-port devices are taken with port 2 ended in 50 Ω, except the line,
// which uses its own far end, and the crystal, which is treated as a one-port.
std::complex<double> dutReflection(const DutSpec& s, double fMHz) {
    const double w = omega(fMHz);
    switch (s.kind) {
        case DutKind::Open:
        case DutKind::Isolation:
            return 1.0;
        case DutKind::Short:
            return -1.0;
        case DutKind::Load:
        case DutKind::Through:
        case DutKind::Attenuator:
            return 0.0;
        case DutKind::Resistor:
            return gammaOfImpedance(s.values[0]);
        case DutKind::SeriesRlc: {
            Cpx z(s.values[0], w * s.values[1] * 1e-6);
            // A capacitance of 0 leaves the capacitor out of the series circuit; otherwise its
            // reactance would be a division by zero.
            if (s.values[2] > 0) z += Cpx(0.0, -1.0 / (w * s.values[2] * 1e-12));
            return gammaOfImpedance(z);
        }
        case DutKind::ParallelRlc: {
            Cpx y(0.0, w * s.values[2] * 1e-12);
            // In the parallel circuit a zero R or L means that branch is absent. With all three
            // values 0 the admittance is 0 and the device reads as an open, reflection 1.
            if (s.values[0] > 0) y += 1.0 / s.values[0];
            if (s.values[1] > 0) y += Cpx(0.0, -1.0 / (w * s.values[1] * 1e-6));
            return gammaOfAdmittance(y);
        }
        case DutKind::Line:
            return lineReflection(s, fMHz);
        case DutKind::Crystal:
            return gammaOfAdmittance(crystalAdmittance(s, fMHz));
        case DutKind::Antenna:
            return gammaOfImpedance(antennaImpedance(s, fMHz));
        case DutKind::Filter:
            return abcdS11(filterAbcd(s, fMHz));
        case DutKind::AttenuatorMismatch: {
            const double a = attenuation(s.values[0]);
            // The wave passes the attenuator on the way in and on the way out, so the mismatch is
            // seen through twice the attenuation: Γm = −0.5 behind 6 dB appears as about −0.126.
            return a * a * attmisShunt(s, fMHz).gamma;
        }
    }
    return 0.0;
}

std::complex<double> dutTransmission(const DutSpec& s, double fMHz) {
    switch (s.kind) {
        case DutKind::Through:
            return 1.0;
        case DutKind::Attenuator:
            return attenuation(s.values[0]);
        case DutKind::AttenuatorMismatch:
            return attenuation(s.values[0]) * attmisShunt(s, fMHz).transmission;
        case DutKind::Filter:
            return abcdS21(filterAbcd(s, fMHz));
        case DutKind::Line:
            // Uses only the line itself between 50 Ω ports; the far end named in the device has no
            // influence on transmission.
            return abcdS21(lineAbcd(s, fMHz));
        case DutKind::Crystal: {
            // The crystal in series between the 50 Ω ports: S21 = 100 / (100 + Z), written with Y = 1/Z.
            const Cpx y = crystalAdmittance(s, fMHz);
            // In this form a vanishing admittance gives 0 and the very large one at a lossless
            // resonance gives practically 1, with no division by Y.
            return 2.0 * kReferenceOhms * y / (2.0 * kReferenceOhms * y + 1.0);
        }
        // Kinds without a path between the ports, such as open, resistor or antenna, transmit
        // nothing.
        default:
            return 0.0;
    }
}

DutSParameters dutSParameters(const DutSpec& s, double fMHz) {
    DutSParameters p;
    p.s11 = dutReflection(s, fMHz);
    p.s21 = dutTransmission(s, fMHz);
    p.s12 = p.s21;
    // Seen from port 2 the shunt element comes before the attenuator, so its reflection is not
    // attenuated: −0.5 in the example above against −0.126 at port 1. The other kinds repeat S11.
    p.s22 = s.kind == DutKind::AttenuatorMismatch ? attmisShunt(s, fMHz).gamma : p.s11;
    return p;
}

}  // namespace corvane
