/*
 * Turns a one- or two-port Touchstone file into a sweep record. The name's extension gives the
 * port count, readTouchstone parses the bytes, renormalizedTo50Ohms converts the values, and
 * touchstoneRecord fills the sweep arrays and the header. The conversion has to come before the
 * record, because touchstoneRecord does not look at referenceOhms and takes its values as they
 * are. The first step that fails ends the chain with its message, and loadTouchstoneMemory puts
 * the file's path in front.
 */
#include "files/touchstone_memory.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "core/native_path.h"
#include "math/measurement_math.h"

namespace corvane {

namespace {

using Complex = std::complex<double>;

constexpr double kTargetOhms = 50;
// The kind line is the second line of the header; the first few hundred bytes hold it.
constexpr qsizetype kHeaderBytes = 4096;

QString megahertz(double f) { return QString::number(f, 'g', 10) + QStringLiteral(" MHz"); }

bool finite(Complex z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

QString notConvertible(double f) {
    return QStringLiteral("The values at %1 cannot be converted to 50 ohms.").arg(megahertz(f));
}

TComplex toTComplex(Complex z) { return Cpx(static_cast<Extended>(z.real()), static_cast<Extended>(z.imag())); }

}  // namespace

Result<TouchstoneData> renormalizedTo50Ohms(const TouchstoneData& data) {
    if (data.referenceOhms == kTargetOhms) return data;
    // The reader refuses a resistance of zero or less, so the divisor cannot be zero. Values
    // against 75 ohms give rho = -25 / 125 = -0.2; a coefficient of 0, a 75 ohm load, then becomes
    // 0.2, which is (75 - 50) / (75 + 50).
    const double rho = (kTargetOhms - data.referenceOhms) / (kTargetOhms + data.referenceOhms);
    TouchstoneData out = data;
    out.referenceOhms = kTargetOhms;
    for (int i = 0; i < data.points(); ++i) {
        const double f = data.freqMHz[static_cast<size_t>(i)];
        const size_t k = static_cast<size_t>(i);
        if (data.ports == 1) {
            const Complex g = data.s11[k];
            out.s11[k] = (g - rho) / (1.0 - rho * g);
            // A zero denominator shows up as an infinite or NaN result, so the test follows the
            // division. Against 100 ohms rho is -1/3, and a coefficient of -3 makes 1 - rho * g
            // zero.
            if (!finite(out.s11[k])) return Result<TouchstoneData>::failure(notConvertible(f));
            continue;
        }
        // S' = (S − ρI)(I − ρS)⁻¹ for the 2 × 2 matrix [[s11, s12], [s21, s22]].
        const Complex a = data.s11[k] - rho, b = data.s12[k], c = data.s21[k], d = data.s22[k] - rho;
        const Complex p = 1.0 - rho * data.s11[k], q = -rho * data.s12[k], r = -rho * data.s21[k],
                      s = 1.0 - rho * data.s22[k];
        // With all four parameters zero, p = s = 1 and q = r = 0, so det is 1, s11 and s22 become
        // -rho and the transmissions stay 0, in line with the one-port formula. A det of zero is
        // caught by the finite test below.
        const Complex det = p * s - q * r;
        // Inverse of [[p, q], [r, s]] is [[s, −q], [−r, p]] / det.
        out.s11[k] = (a * s - b * r) / det;
        out.s12[k] = (-a * q + b * p) / det;
        out.s21[k] = (c * s - d * r) / det;
        out.s22[k] = (-c * q + d * p) / det;
        if (!finite(out.s11[k]) || !finite(out.s12[k]) || !finite(out.s21[k]) || !finite(out.s22[k]))
            return Result<TouchstoneData>::failure(notConvertible(f));
    }
    return out;
}

bool isOneWayTransmissionFile(const QByteArray& bytes) {
    const QByteArray head = bytes.left(kHeaderBytes);
    const QByteArray kind = QByteArrayLiteral("!2-port, 1-way S-parameterfile");
    qsizetype at = head.indexOf(kind);
    while (at >= 0) {
        // The phrase counts only at the start of a line; after other text in a comment it is
        // passed over and the search goes on.
        if (at == 0 || head[at - 1] == '\n' || head[at - 1] == '\r') return true;
        at = head.indexOf(kind, at + 1);
    }
    return false;
}

Result<std::unique_ptr<MeasDataType>> touchstoneRecord(const TouchstoneData& data, bool transmission,
                                                       const MemoryCurves& curves) {
    using R = Result<std::unique_ptr<MeasDataType>>;
    const int points = data.points();
    if (points < 1 || points > kMaxSteps + 1) return R::failure(QStringLiteral("The file holds no points."));
    auto record = std::make_unique<MeasDataType>();
    MeasDataType& m = *record;
    const bool sParameter21 = transmission || data.ports == 2;
    // A one-way one-port file has its S21 in s11, because the reader stores the only pair of a
    // one-port point there.
    const std::vector<SParameter>& values = sParameter21 && data.ports == 2 ? data.s21 : data.s11;
    for (int i = 0; i < points; ++i) {
        const size_t k = static_cast<size_t>(i);
        m.Freq[k] = data.freqMHz[k];
        const TComplex z = toTComplex(values[k]);
        if (sParameter21) {
            m.RHOTra[0][k] = z.re;
            m.RHOTra[1][k] = z.im;
            m.TL[k] = FindTL(z);
            m.PhaseTL[k] = FindPhaseTL(z);
            continue;
        }
        // The impedance has 1 minus the coefficient as its divisor, so this value has to be
        // stopped before FindImpedance. The comparison is exact: magnitude 1 at angle 0 is
        // refused, 0.999 is not.
        if (values[k] == Complex(1, 0))
            return R::failure(
                QStringLiteral("The reflection coefficient at %1 is exactly 1: its impedance is infinite.")
                    .arg(megahertz(data.freqMHz[k])));
        m.RhoReIm[0][k] = z.re;
        m.RhoReIm[1][k] = z.im;
        const Extended mag = FindMag(z);
        m.RL[k] = FindRL(mag);
        m.SWR[k] = FindSWR(mag);
        m.PhaseRL[k] = FindPhaseRL(z);
        const TComplex impedance = FindImpedance(z);
        m.R[k] = impedance.re;
        m.X[k] = impedance.im;
        m.Z[k] = FindZ(impedance.im, impedance.re);
        m.PhaseZ[k] = FindPhaseZ(impedance.im, impedance.re);
    }
    HeaderTypeMeas& h = m.Header;
    h.Mode = sParameter21 ? kModeTransmission : kModeReflection;
    h.Steps = points - 1;
    // front and back need at least one point, which the check at the top ensures.
    h.Start = data.freqMHz.front();
    h.Stop = data.freqMHz.back();
    // Only the flags of the record's own mode are copied; a TL flag given for a reflection sweep
    // has no effect.
    if (sParameter21) {
        h.ShowTL = curves.TL;
        h.ShowPhTL = curves.PhTL;
    } else {
        h.ShowSWR = curves.SWR;
        h.ShowRL = curves.RL;
        h.ShowPhRL = curves.PhRL;
        h.ShowZ = curves.Z;
        h.ShowPhaseZ = curves.PhaseZ;
        h.ShowR = curves.R;
        h.ShowX = curves.X;
    }
    return record;
}

Result<std::unique_ptr<MeasDataType>> touchstoneMemoryFromBytes(const QByteArray& bytes, const QString& fileName,
                                                                const MemoryCurves& curves) {
    using R = Result<std::unique_ptr<MeasDataType>>;
    const int ports = touchstonePortsOf(fileName);
    if (ports == 0) return R::failure(QStringLiteral("Only .s1p and .s2p files can be loaded into a memory."));
    const Result<TouchstoneData> read = readTouchstone(bytes, ports);
    if (!read) return R::failure(read.error());
    const Result<TouchstoneData> at50 = renormalizedTo50Ohms(read.value());
    if (!at50) return R::failure(at50.error());
    // The raw bytes are searched because the reader drops comments, and the kind line is one. A
    // two-port file needs no search, as touchstoneRecord makes it a transmission sweep anyway.
    return touchstoneRecord(at50.value(), ports == 1 && isOneWayTransmissionFile(bytes), curves);
}

Result<std::unique_ptr<MeasDataType>> loadTouchstoneMemory(const QString& path, const MemoryCurves& curves) {
    using R = Result<std::unique_ptr<MeasDataType>>;
    const QString shown = shownPath(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return R::failure(QStringLiteral("The file %1 could not be read: %2").arg(shown, file.errorString()));
    // Tested before readAll, so that a huge file is refused without being loaded into memory.
    if (file.size() > kMaxTouchstoneBytes)
        return R::failure(
            QStringLiteral("The file %1 is far larger than a Touchstone file of 8001 points.").arg(shown));
    const QByteArray bytes = file.readAll();
    // readAll has no error result of its own; without this check a failed read would pass for a
    // short file.
    if (file.error() != QFileDevice::NoError)
        return R::failure(QStringLiteral("The file %1 could not be read: %2").arg(shown, file.errorString()));
    R record = touchstoneMemoryFromBytes(bytes, QFileInfo(path).fileName(), curves);
    if (!record) return R::failure(QStringLiteral("%1 cannot be loaded into a memory. %2").arg(shown, record.error()));
    return record;
}

}  // namespace corvane
