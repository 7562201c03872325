/*
 * Puts into words what a counter or a receiver beside the simulated generator would show, reading
 * the instrument without changing it; a missing reading means that the generator is off.
 */
#include "sim/sim_bench.h"

#include <cmath>

#include "sim/sim_instrument.h"

namespace corvane {

QString counterReadoutText(const SimInstrument& instrument) {
    const QString head = QStringLiteral("Frequency counter (DUT output): ");
    const std::optional<double> hz = instrument.counterReadingHz();
    if (!hz) return head + QStringLiteral("no signal");
    return head + QString::number(*hz / 1e6, 'f', 6) + QStringLiteral(" MHz");
}

QString receiverReadoutText(const SimInstrument& instrument, double receiverMHz) {
    const QString head = QStringLiteral("Receiver at %1 MHz: ").arg(QString::number(receiverMHz, 'f', 6));
    const std::optional<double> beat = instrument.beatHz(receiverMHz);
    if (!beat) return head + QStringLiteral("no signal");
    // The limits are tested in rising order: 0.7 Hz is zero beat, while exactly 1 Hz is already a
    // beat note.
    if (*beat < kZeroBeatHz) return head + QStringLiteral("zero beat");
    if (*beat <= kReceiverPassbandHz)
        return head + QStringLiteral("beat note of %1 Hz").arg(static_cast<long long>(std::llround(*beat)));
    return head + QStringLiteral("no beat note (the signal is more than 3 kHz away)");
}

bool hearsZeroBeat(const SimInstrument& instrument, double receiverMHz) {
    const std::optional<double> beat = instrument.beatHz(receiverMHz);
    // With the generator off there is no beat at all, which counts as false, not as zero beat.
    return beat && *beat < kZeroBeatHz;
}

}  // namespace corvane
