/*
 * Tries out a delay on the points of the last sweep and recalculates a private copy of the
 * reflection calibration to match. tryDelay() accumulates the delay and turns the points;
 * adjustCalibration() and correctForStandards() both go through remapCopy(), which solves the
 * bridge at each frequency and replaces its three readings. They need a copy from takeCopy()
 * first, and the session sees nothing of the result until writeBack() has stored it.
 */
#include "calibration/moving_calibration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "calibration/cal_files.h"
#include "math/measurement_math.h"

namespace corvane {

namespace {

constexpr Extended kVelocityFactorOfLength = 0.66L;
constexpr Extended kLightSpeedOfLength = 2.99792e8L;  // m/s
constexpr int kMaxCommentLength = 255;

TComplex mul(const TComplex& a, const TComplex& b) { return CpxMult(a, b); }
TComplex sub(const TComplex& a, const TComplex& b) { return CpxSub(a, b); }
TComplex add(const TComplex& a, const TComplex& b) { return CpxAdd(a, b); }
TComplex neg(const TComplex& a) { return {-a.re, -a.im}; }
TComplex turn(Extended radians) { return {std::cos(radians), std::sin(radians)}; }

using Row = std::array<TComplex, 3>;

TComplex det3(const Row& r0, const Row& r1, const Row& r2) {
    const TComplex m0 = sub(mul(r1[1], r2[2]), mul(r1[2], r2[1]));
    const TComplex m1 = sub(mul(r1[0], r2[2]), mul(r1[2], r2[0]));
    const TComplex m2 = sub(mul(r1[0], r2[1]), mul(r1[1], r2[0]));
    return add(sub(mul(r0[0], m0), mul(r0[1], m1)), mul(r0[2], m2));
}

// The bridge of one point: reading M = (aΓ + b) / (1 + cΓ), the three-term model in the form that is
// linear in its terms.
struct Bridge {
    TComplex a, b, c;
    TComplex reading(const TComplex& gamma) const {
        return CpxDiv(add(mul(a, gamma), b), add(TComplex{1, 0}, mul(c, gamma)));
    }
};

// The bridge that reads readings[k] for the standards known[k] (k = 0, 1, 2): a Γ + b - c Γ M = M for
// each, solved by Cramer's rule. Raises CpxDivError when the standards do not determine it.
Bridge solveBridge(const TComplex known[3], const TComplex readings[3]) {
    // Each row holds the factors of a, b and c in one standard's equation: Γ, 1 and -ΓM.
    Row rows[3];
    for (int k = 0; k < 3; ++k) rows[k] = {known[k], TComplex{1, 0}, neg(mul(known[k], readings[k]))};
    // The determinant is zero when, for example, two standards have the same Γ and the same
    // reading, and CpxDiv then raises. For known and read values 1, -1, 0 it is 2, and the terms
    // come out as a = 1, b = 0, c = 0, a bridge that reads Γ itself.
    const TComplex d = det3(rows[0], rows[1], rows[2]);
    Bridge bridge;
    TComplex* terms[3] = {&bridge.a, &bridge.b, &bridge.c};
    for (int col = 0; col < 3; ++col) {
        Row r[3] = {rows[0], rows[1], rows[2]};
        // Cramer's rule: the readings replace the column of the wanted term. r is a fresh copy for
        // each column, so rows stays intact for the next one.
        for (int k = 0; k < 3; ++k) r[k][col] = readings[k];
        *terms[col] = CpxDiv(det3(r[0], r[1], r[2]), d);
    }
    return bridge;
}

void appendAdjustmentComment(HeaderTypeCal& header) {
    // The cut is made at the end, so an already full comment keeps its own text and loses the
    // note.
    header.Comment = (header.Comment + kPlaneAdjustmentComment).left(kMaxCommentLength);
}

}  // namespace

MovingCalibration::MovingCalibration() : m_copy(std::make_unique<RefCalibType>()) {}
MovingCalibration::~MovingCalibration() = default;

bool MovingCalibration::takeSweep(const Session& session) {
    if (!session.FirstSweepDone) return false;
    const MeasDataType& m = session.MeasData;
    const int last = std::clamp(m.Header.Steps, 0, kMaxSteps);
    // Both ends of the sweep count: 100 steps make 101 points.
    m_points.assign(static_cast<size_t>(last) + 1, tmpRhoType{});
    for (int i = 0; i <= last; ++i) {
        tmpRhoType& p = m_points[static_cast<size_t>(i)];
        p.Frq = m.Freq[i];
        p.RhoPol = ConvertRectToPolar(Cpx(m.RhoReIm[0][i], m.RhoReIm[1][i]));
        // phi is in radians and Frq in MHz, hence 2π and 1e6. The points are rebuilt from the
        // unturned sweep, so the whole accumulated delay is applied, not just the last step.
        p.RhoPol.phi += m_delay * kTwoPi * p.Frq * 1e6L;
    }
    return true;
}

// Only the increment is applied, because the points already carry the earlier delay. 0.5 ns at 100
// MHz turns a point by 0.05 of a circle, 18 degrees. The phase is not wrapped, so repeated steps
// can take it beyond ±180 degrees. resetDelay() leaves the points turned; takeSweep() must follow
// it to bring them back in line.
void MovingCalibration::tryDelay(Extended d) {
    m_delay += d;
    for (tmpRhoType& p : m_points) p.RhoPol.phi += d * kTwoPi * p.Frq * 1e6L;
}

// Halved because the delay covers the way there and back: 1 ns gives 1e-9 · 2.99792e8 · 0.66 / 2,
// about 0.099 m.
Extended MovingCalibration::delayAsLength() const {
    return m_delay * kLightSpeedOfLength * kVelocityFactorOfLength / 2;
}

void MovingCalibration::takeCopy(const RefCalibType& active) {
    *m_copy = active;
    m_hasCopy = true;
}

int MovingCalibration::copyLastPoint() const { return std::clamp(m_copy->Header.Steps, 0, kMaxCalPoints); }

Status MovingCalibration::remapCopy(
    const std::function<void(double fMHz, TComplex known[3], TComplex wanted[3])>& standardsAt) {
    if (!m_hasCopy) return Status::failure(QStringLiteral("There is no calibration set to adjust."));
    // Worked on a scratch copy: a point that cannot be remapped leaves the working copy untouched.
    auto next = std::make_unique<RefCalibType>(*m_copy);
    // These point into the scratch copy, so the loop's writes do not touch m_copy. In each array,
    // row 0 is the real part and row 1 the imaginary part.
    CalReIm* rows[3] = {&next->OpenReIm, &next->ShortReIm, &next->LoadReIm};
    const int last = copyLastPoint();
    for (int k = 0; k <= last; ++k) {
        const double f = next->Freq[k];
        TComplex readings[3];
        for (int s = 0; s < 3; ++s) readings[s] = Cpx((*rows[s])[0][k], (*rows[s])[1][k]);
        TComplex known[3];
        TComplex wanted[3];
        standardsAt(f, known, wanted);
        try {
            // All three readings of the point were taken above, before any is overwritten, so the
            // bridge is solved from one consistent set. A zero divisor here or in reading() ends
            // in the same failure.
            const Bridge bridge = solveBridge(known, readings);
            for (int s = 0; s < 3; ++s) {
                const TComplex m = bridge.reading(wanted[s]);
                (*rows[s])[0][k] = static_cast<float>(m.re);
                (*rows[s])[1][k] = static_cast<float>(m.im);
            }
        } catch (const CpxDivError&) {
            return Status::failure(
                QStringLiteral("The calibration set cannot be adjusted: at %1 MHz its open, short and load "
                               "readings do not define a correction.")
                    .arg(f));
        }
    }
    appendAdjustmentComment(next->Header);
    *m_copy = *next;
    return Status::success();
}

Status MovingCalibration::adjustCalibration() {
    // Without a copy this branch is passed by, even at delay 0, and remapCopy() reports the
    // failure.
    if (m_delay == 0 && m_hasCopy) {
        appendAdjustmentComment(m_copy->Header);
        return Status::success();
    }
    const Extended d = m_delay;
    // A load of Γ = 0 stays 0 under any turn, so its new reading is the bridge's b, which is the
    // old load reading apart from rounding. m_delay is not cleared here; that is left to
    // resetDelay().
    return remapCopy([d](double fMHz, TComplex known[3], TComplex wanted[3]) {
        const TComplex through = turn(-d * kTwoPi * fMHz * 1e6L);
        known[0] = {1, 0};
        known[1] = {-1, 0};
        known[2] = {0, 0};
        for (int s = 0; s < 3; ++s) wanted[s] = mul(known[s], through);
    });
}

Status MovingCalibration::correctForStandards(const SoltStandards& standards) {
    const Extended open = standards.openDelayPs * 1e-12L;
    const Extended shortDelay = standards.shortDelayPs * 1e-12L;
    return remapCopy([open, shortDelay](double fMHz, TComplex known[3], TComplex wanted[3]) {
        // The SOLT delays are one-way, hence the factor 2 below: an open of 25 ps at 100 MHz lies
        // at -1.8 degrees. The trial delay plays no part in this correction.
        const Extended w = kTwoPi * fMHz * 1e6L;
        known[0] = turn(-2 * w * open);
        known[1] = neg(turn(-2 * w * shortDelay));
        known[2] = {0, 0};
        wanted[0] = {1, 0};
        wanted[1] = {-1, 0};
        wanted[2] = {0, 0};
    });
}

Result<int> MovingCalibration::writeBack(Session& session, const DataFolderLock& held,
                                         const QString& refSetFilePath) const {
    if (!m_hasCopy) return Result<int>::failure(QStringLiteral("There is no calibration set to write back."));
    // The file comes first: if storing fails, the return below leaves RefCal and RefCalibSet as
    // they were.
    const Result<AppendedSet> stored = appendRefSet(held, refSetFilePath, *m_copy);
    if (!stored) return Result<int>::failure(stored.error());
    session.RefCal = *m_copy;
    session.RefCalibSet = stored->setNumber;
    return stored->setNumber;
}

ChartRange MovingCalibration::readingsRange() const {
    if (!m_hasCopy) return {-kCalDataChartLimit, kCalDataChartLimit};
    // Starting with low above high means that a copy without a single finite reading is recognised
    // after the loop and gets the default range.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const CalReIm* rows : {&m_copy->OpenReIm, &m_copy->ShortReIm, &m_copy->LoadReIm})
        for (const CalArray& row : *rows)
            for (int k = 0; k <= copyLastPoint(); ++k) {
                const double v = row[k];
                if (!std::isfinite(v)) continue;
                low = std::min(low, v);
                high = std::max(high, v);
            }
    if (!(low <= high)) return {-kCalDataChartLimit, kCalDataChartLimit};
    // The absolute values push both limits outwards whatever their sign: readings from -200 to
    // 1000 give -220 to 1100.
    ChartRange range{low - 0.1 * std::fabs(low), high + 0.1 * std::fabs(high)};
    // If all readings are zero the margins are zero too; the range is then widened to -1 ... 1 so
    // that it has a height.
    if (!(range.max > range.min)) range = {range.min - 1, range.max + 1};
    return range;
}

}  // namespace corvane
