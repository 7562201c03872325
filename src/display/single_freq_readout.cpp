/*
 * Formats one sweep point as text and meter values, and computes the rectangles of the panels that
 * show it. singleFreqPoint reads the sweep arrays at a single index, so that lines, numbers and
 * status texts agree. The layout functions work from sizes alone.
 */
#include "display/single_freq_readout.h"

#include <algorithm>
#include <cmath>

namespace corvane {

QString singleFreqLine1(Extended fMHz, Extended swr, const QLocale& locale) {
    return QStringLiteral("F: ") + formatFixed(fMHz, 3, locale) + QStringLiteral(" MHz") + QStringLiteral(" ") +
           QStringLiteral("SWR: ") + formatFixed(swr, 1, locale) + QStringLiteral(":1");
}

QString singleFreqLine2(Extended z, const QLocale& locale) {
    return QStringLiteral("Impedance: |Z| = ") + formatFixed(z, 1, locale) + QStringLiteral("ohm");
}

SingleFreqPoint singleFreqPoint(const MeasDataType& meas, int p, const QLocale& locale) {
    SingleFreqPoint out;
    // A p of -3 gives point 0; the caller finds the index really used in out.index.
    out.index = std::clamp(p, 0, kMaxSteps);
    const auto i = static_cast<std::size_t>(out.index);
    const Extended f = meas.Freq[i];
    out.fMHz = static_cast<double>(f);
    out.swr = static_cast<double>(meas.SWR[i]);
    out.z = static_cast<double>(meas.Z[i]);
    out.line1 = singleFreqLine1(f, meas.SWR[i], locale);
    out.line2 = singleFreqLine2(meas.Z[i], locale);
    out.panels = smithCursorPanels(smithCursorValues(f, meas.RhoReIm[0][i], meas.RhoReIm[1][i]), locale);
    return out;
}

int singleFreqMiddle(int stepsToScan) {
    // Dividing by 2.0 and rounding takes halves upwards: 101 steps give 51, where integer division
    // would give 50.
    return static_cast<int>(std::lround(std::clamp(stepsToScan, 0, kMaxSteps) / 2.0));
}

InstrumentPanelLayout ScaleInstrumentPanel(QSize panel, QSize line1, QSize line2, int sliderHeight) {
    const int w = panel.width();
    const int h = panel.height();
    const int meterW = static_cast<int>(std::lround(w / 2.1));
    const int meterH = static_cast<int>(std::lround(h / 1.88));
    const int half = static_cast<int>(std::lround(w / 2.0));

    const int block = line1.height() + kInstrumentLineGap + line2.height() + kInstrumentMeterGap + meterH +
                      kInstrumentMeterGap + sliderHeight;
    const int top = std::max(kInstrumentMargin, (h - block) / 2);

    auto centred = [&](QSize s, int y) {
        const int left = std::max(0, half - static_cast<int>(std::lround(s.width() / 2.0)));
        return QRect(QPoint(left, y), s);
    };
    InstrumentPanelLayout out;
    out.line1 = centred(line1, top);
    // QRect::bottom() is top + height - 1, hence the + 1 to reach the first free row.
    out.line2 = centred(line2, out.line1.bottom() + 1 + kInstrumentLineGap);
    const int meterTop = out.line2.bottom() + 1 + kInstrumentMeterGap;
    out.swrMeter = QRect(half - meterW - 5, meterTop, meterW, meterH);
    out.impMeter = QRect(half + 5, meterTop, meterW, meterH);
    // The width spans both meters and the 5 + 5 pixels between them.
    out.slider =
        QRect(out.swrMeter.left(), out.swrMeter.bottom() + 1 + kInstrumentMeterGap, 2 * meterW + 10, sliderHeight);
    return out;
}

QRect fieldStrengthMeterRect(QSize panel) {
    // The divisors repeat those in ScaleInstrumentPanel and must change with them to keep the
    // meters the same size.
    const int meterW = static_cast<int>(std::lround(panel.width() / 2.1));
    const int meterH = static_cast<int>(std::lround(panel.height() / 1.88));
    return QRect((panel.width() - meterW) / 2, (panel.height() - meterH) / 2, meterW, meterH);
}

}  // namespace corvane
