#pragma once

// The "Moving calibration" window's logic: a trial rotation of the last sweep's reflection points,
// and the move of a working copy of the active reflection set's reference plane by the same delay,
// written back as the active set.
//
// Delay D is a round-trip time in seconds, the same quantity as the cable offset's run time: a cable
// of one-way delay tau between the old plane and the device has D = 2 tau. The trial rotation turns
// every point by +360 · D · f degrees, which removes such a cable's phase; "Adjust calibration" moves
// the working copy's plane to the cable's far end, so that the adjusted set corrects every later
// sweep to what the trial showed.
//
// Moving the plane is done through the bridge's three-term model, not by turning the raw readings:
// at each point the open, short and load readings give the bridge (M = (aΓ + b) / (1 + cΓ)), and the
// new readings are what that bridge reads for the standards seen through the delay
// (Γ e^{-j 360 D f}). A plain rotation of the raw readings is the same only for a bridge without
// directivity and source-match errors; with a real bridge it misses by several degrees.
// The "Delay" button corrects the set for the SOLT settings' offset standards the same way: an open
// of one-way delay tau_o really is Γ = e^{-j 720 tau_o f}, a short of tau_s is -e^{-j 720 tau_s f}; the
// new readings are those of an ideal open and short on the same bridge. The load stays as measured.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "calibration/cal_acquisition.h"
#include "calibration/solt_settings.h"
#include "core/result.h"
#include "core/session.h"
#include "math/cpx_math.h"

namespace corvane {

class DataFolderLock;

// One point of the trial: frequency in MHz and the reflection coefficient in polar form.
struct tmpRhoType {
    double Frq = 0;
    TComplexPolar RhoPol;
};

inline const QString kNoSweepYetMessage =
    QStringLiteral("At least one sweep must be done before this function can be used!");
inline const QString kPlaneAdjustmentComment = QStringLiteral(" Calibration plane adjustment: ");

// Trial delay steps of "++"/"--" and "+"/"-", in seconds.
constexpr Extended kTrialBigStep = 0.5e-9L;
constexpr Extended kTrialSmallStep = 0.5e-10L;
// The default vertical range of the calibration data chart.
constexpr double kCalDataChartLimit = 32800;

class MovingCalibration {
public:
    MovingCalibration();
    ~MovingCalibration();

    // ---- The trial on the last sweep (tmpRhoPol and "Delay") ----
    // Takes points 0 ... MeasData.Header.Steps of the last sweep, turned by the delay tried so far so
    // that what is shown and the delay agree. False (points left as they were) before any sweep.
    bool takeSweep(const Session& session);
    // Adds d seconds to the delay and turns every point by d · 360 · f degrees.
    void tryDelay(Extended d);
    Extended delay() const { return m_delay; }
    void resetDelay() { m_delay = 0; }
    // The delay as a one-way cable length with velocity factor 0.66, metres.
    Extended delayAsLength() const;
    const std::vector<tmpRhoType>& points() const { return m_points; }

    // ---- The working copy (tmpRefCal) ----
    void takeCopy(const RefCalibType& active);
    void dropCopy() { m_hasCopy = false; }
    bool hasCopy() const { return m_hasCopy; }
    const RefCalibType& copy() const { return *m_copy; }
    int copyLastPoint() const;  // Steps of the copy, within 0 ... 10000

    // "Adjust calibration": moves the copy's plane by the delay. The comment gets
    // " Calibration plane adjustment: " (cut to 255 characters). With delay 0 only the comment changes.
    // Fails, changing nothing, when a point's readings define no bridge (open, short and load not apart).
    Status adjustCalibration();
    // "Delay": makes the copy's open and short readings those of ideal standards, given the offset
    // standards of the SOLT settings. Same comment and failure as adjustCalibration().
    Status correctForStandards(const SoltStandards& standards);

    // "Write calibration back": the copy is stored as a new set at the end of the reflection set file
    // (through the same atomic write as every set) and becomes RefCal, remembered as RefCalibSet for
    // the next start. The new set's number, or the message when it could not be stored; the file
    // and the active set are then as they were.
    Result<int> writeBack(Session& session, const DataFolderLock& held, const QString& refSetFilePath) const;

    // Vertical range of the calibration data chart: 10 % beyond the smallest and largest reading of
    // points 0 ... Steps of the copy (1.1 x each when they have opposite signs); the default
    // +-32800 without a copy.
    ChartRange readingsRange() const;

private:
    Status remapCopy(const std::function<void(double fMHz, TComplex known[3], TComplex wanted[3])>& standardsAt);

    std::vector<tmpRhoType> m_points;
    Extended m_delay = 0;
    std::unique_ptr<RefCalibType> m_copy;
    bool m_hasCopy = false;
};

}  // namespace corvane
