/*
 * Draws several traces over a common frequency axis. The setters only store their values and
 * request a repaint, and paintEvent rebuilds the whole picture from them. The ranges are
 * independent of the data: new traces do not rescale the axes, and whatever falls outside is
 * clipped.
 */
#include "ui/calibration/cal_data_chart_widget.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>

#include "calibration/moving_calibration.h"

namespace corvane {

CalDataChart::CalDataChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rc"));
    // Qt does not erase the background of an opaque widget, so paintEvent has to fill the entire
    // rectangle itself, even when it then returns early.
    setAttribute(Qt::WA_OpaquePaintEvent);
    clear();
}

void CalDataChart::setCaption(const QString& caption) {
    m_caption = caption;
    update();
}

void CalDataChart::setFrequencyRange(double low, double high) {
    m_fLow = low;
    // An empty or reversed range becomes one unit wide, so 5 to 5 turns into 5 to 6. The mapping
    // in paintEvent divides by this width and needs it above 0.
    m_fHigh = high > low ? high : low + 1;
    update();
}

void CalDataChart::setVerticalRange(double low, double high) {
    m_yLow = low;
    m_yHigh = high > low ? high : low + 1;
    update();
}

void CalDataChart::setData(const QVector<double>& frequencies, const QVector<Trace>& traces) {
    m_freq = frequencies;
    m_traces = traces;
    update();
}

void CalDataChart::clear() {
    m_caption.clear();
    m_freq.clear();
    m_traces.clear();
    m_fLow = 0;
    m_fHigh = 1;
    m_yLow = -kCalDataChartLimit;
    m_yHigh = kCalDataChartLimit;
    update();
}

void CalDataChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QFontMetrics fm = p.fontMetrics();
    const QLocale locale;
    const int line = fm.height();
    // The left margin is measured on a sample text in the current font, so the value labels keep
    // their room when the font changes.
    const int left = fm.horizontalAdvance(QStringLiteral("-000000")) + 8;
    // Caption on top; under the plot the frequency labels and one row of legend.
    const QRect plot = rect().adjusted(left, line + 8, -12, -(2 * line + 14));
    if (plot.width() < 10 || plot.height() < 10) return;

    p.setPen(palette().windowText().color());
    p.drawText(QRect(0, 3, width(), line), Qt::AlignHCenter, fm.elidedText(m_caption, Qt::ElideRight, width() - 8));
    p.fillRect(plot, Qt::white);
    p.setPen(Qt::gray);
    p.drawRect(plot);

    // Pixel rows grow downwards, hence the subtraction from the bottom. With a range of -1000 to
    // 1000, a height of 200 and the bottom at 220, the value 500 lands at 220 - 0.75 * 200 = 70.
    const auto yOf = [&](double v) { return plot.bottom() - (v - m_yLow) / (m_yHigh - m_yLow) * plot.height(); };
    const auto xOf = [&](double f) { return plot.left() + (f - m_fLow) / (m_fHigh - m_fLow) * plot.width(); };
    // The zero line is drawn only when 0 lies strictly inside the range; at a limit it would fall
    // on the frame.
    if (m_yLow < 0 && m_yHigh > 0) {
        p.setPen(QPen(Qt::lightGray, 1, Qt::DotLine));
        p.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));
    }
    p.setPen(palette().windowText().color());
    const auto yLabel = [&](double v, int y) {
        p.drawText(QRect(0, y - line / 2, left - 4, line), Qt::AlignRight | Qt::AlignVCenter,
                   locale.toString(v, 'f', 0));
    };
    yLabel(m_yHigh, plot.top());
    yLabel(m_yLow, plot.bottom());
    const QRect xLabels(plot.left(), plot.bottom() + 3, plot.width(), line);
    p.drawText(xLabels, Qt::AlignLeft, locale.toString(m_fLow, 'f', 3));
    p.drawText(xLabels, Qt::AlignHCenter, QStringLiteral("MHz"));
    p.drawText(xLabels, Qt::AlignRight, locale.toString(m_fHigh, 'f', 3));

    // The legend, one entry per trace, spread over the width.
    if (!m_traces.isEmpty()) {
        // The emptiness test above also protects this division. Six traces in a width of 420 get
        // 70 pixels each, so the third entry starts at 2 * 70 + 4 = 144.
        const int slot = width() / static_cast<int>(m_traces.size());
        const int y = plot.bottom() + line + 8;
        for (qsizetype t = 0; t < m_traces.size(); ++t) {
            const int x = static_cast<int>(t) * slot + 4;
            p.fillRect(QRect(x, y + line / 2 - 2, 10, 4), m_traces[t].colour);
            p.drawText(QRect(x + 13, y, slot - 15, line), Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(m_traces[t].name, Qt::ElideRight, slot - 15));
        }
    }

    // Set only now because the labels and the legend lie outside the plot and would be cut away.
    // The one-pixel inset keeps the traces off the frame.
    p.setClipRect(plot.adjusted(1, 1, -1, -1));
    p.setRenderHint(QPainter::Antialiasing);
    for (const Trace& trace : m_traces) {
        QPolygonF polyline;
        // The shorter of the two lists decides, so a trace whose length differs from the frequency
        // list is never read past its end.
        const qsizetype n = std::min(trace.values.size(), m_freq.size());
        polyline.reserve(n);
        for (qsizetype i = 0; i < n; ++i) polyline << QPointF(xOf(m_freq[i]), yOf(trace.values[i]));
        p.setPen(QPen(trace.colour, 1.2));
        p.drawPolyline(polyline);
    }
}

}  // namespace corvane
