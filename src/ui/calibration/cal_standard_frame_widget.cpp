/*
 * Provides a small two-trace chart and the group box that surrounds it with a legend, an
 * instruction and a button. The chart either shows readings or, after clear, an empty plot already
 * scaled to the coming number of points; each setter requests a repaint. The frame only builds and
 * arranges its children, which it owns as their Qt parent, and leaves the button unconnected for
 * its user to wire up.
 */
#include "ui/calibration/cal_standard_frame_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace corvane {

CalStandardChart::CalStandardChart(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {
    setMinimumSize(200, 110);
    // Obliges paintEvent to cover the full rectangle, which its white fill does before anything
    // else.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CalStandardChart::setAxisCaption(const QString& text) {
    m_axisCaption = text;
    update();
}

void CalStandardChart::setVerticalRange(double min, double max) {
    m_yMin = min;
    // Keeps the height of the range above 0, for the division in paintEvent and for std::clamp,
    // which needs its lower limit not to exceed the upper.
    m_yMax = max > min ? max : min + 1;
    update();
}

void CalStandardChart::setReadings(const QVector<float>& re, const QVector<float>& im) {
    m_re = re;
    m_im = im;
    // lastPoint() looks at m_re, so the readings must be stored first. 101 readings give an axis
    // ending at 100.
    m_horizontalEnd = lastPoint();
    update();
}

void CalStandardChart::clear(int lastPoint) {
    m_re.clear();
    m_im.clear();
    // A negative count is taken as 0.
    m_horizontalEnd = std::max(0, lastPoint);
    update();
}

void CalStandardChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QFontMetrics fm = p.fontMetrics();
    // A vertical axis caption needs one more text height at the left edge; without one the plot
    // gets that space.
    const int left = fm.horizontalAdvance(QStringLiteral("-00000")) + 8 + (m_axisCaption.isEmpty() ? 0 : fm.height());
    const QRect plot = rect().adjusted(left, fm.height() + 6, -8, -fm.height() - 6);
    if (plot.width() < 4 || plot.height() < 4) return;

    p.setPen(Qt::black);
    p.drawText(QRect(0, 2, width(), fm.height()), Qt::AlignHCenter, m_caption);
    p.setPen(Qt::gray);
    p.drawRect(plot);
    p.setPen(Qt::black);
    const auto yLabel = [&](double v, int y) {
        p.drawText(QRect(0, y - fm.height() / 2, left - 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(v, 'f', 0));
    };
    yLabel(m_yMax, plot.top());
    yLabel(m_yMin, plot.bottom());
    const int last = m_horizontalEnd;
    p.drawText(QRect(plot.left(), plot.bottom() + 3, plot.width(), fm.height()), Qt::AlignLeft, QStringLiteral("0"));
    p.drawText(QRect(plot.left(), plot.bottom() + 3, plot.width(), fm.height()), Qt::AlignRight, QString::number(last));
    if (!m_axisCaption.isEmpty()) {
        // After the turn by -90 degrees the text runs upwards, and the rectangle's height becomes
        // a strip to the left of the translated origin. The restore brings back upright
        // coordinates, which the traces below rely on.
        p.save();
        p.translate(fm.height() - 2, plot.center().y());
        p.rotate(-90);
        p.drawText(QRect(-plot.height() / 2, -fm.height(), plot.height(), fm.height()), Qt::AlignCenter, m_axisCaption);
        p.restore();
    }
    // The real readings decide: without them only the axes and captions appear.
    if (m_re.isEmpty()) return;

    // A single reading has last = 0 and sits on the left edge instead of causing a division by
    // zero. With 101 readings and a plot 200 wide, each point advances 2 pixels, so point 50 is
    // drawn 100 pixels from the left.
    const double xScale = last > 0 ? plot.width() / static_cast<double>(last) : 0.0;
    const double yScale = plot.height() / (m_yMax - m_yMin);
    const auto trace = [&](const QVector<float>& values, const QColor& colour) {
        QPolygonF line;
        line.reserve(values.size());
        for (qsizetype i = 0; i < values.size(); ++i) {
            // A reading beyond the range is drawn along the plot's edge, so an overrange stays
            // visible as a flat line.
            const double v = std::clamp(static_cast<double>(values[i]), m_yMin, m_yMax);
            line << QPointF(plot.left() + i * xScale, plot.bottom() - (v - m_yMin) * yScale);
        }
        p.setPen(QPen(colour, 1));
        p.drawPolyline(line);
    };
    p.setClipRect(plot);
    trace(m_re, Qt::red);
    // Drawn last, so the imaginary trace covers the real one where they coincide.
    trace(m_im, Qt::blue);
}

CalStandardFrame::CalStandardFrame(const QString& frameCaption, const QString& chartCaption, const QString& instruction,
                                   const QString& buttonName, const QString& buttonText, QWidget* parent)
    : QGroupBox(frameCaption, parent),
      m_chart(new CalStandardChart(chartCaption, this)),
      m_instruction(new QLabel(instruction, this)),
      m_button(new QPushButton(buttonText, this)) {
    auto* i = new QLabel(QStringLiteral("I"), this);
    // The two letters have the same object names in every frame, unlike the button, whose name
    // comes from the caller. A lookup by these names has to start at the frame, not at the window.
    i->setObjectName(QStringLiteral("lblI"));
    i->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* q = new QLabel(QStringLiteral("Q"), this);
    q->setObjectName(QStringLiteral("lblQ"));
    q->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    m_button->setObjectName(buttonName);
    // Not the dialog's default button: Enter typed in the comment field must not measure a standard
    // (the one connected is usually another).
    m_button->setAutoDefault(false);
    m_instruction->setWordWrap(true);
    // Room for three wrapped lines in every frame, so that the charts of a window stay level whether
    // an instruction wraps to two lines or to three.
    m_instruction->setMinimumHeight(3 * m_instruction->fontMetrics().lineSpacing());

    auto* legend = new QVBoxLayout;
    // The stretches above and below keep the letters at mid-height beside the chart.
    legend->addStretch();
    legend->addWidget(i);
    legend->addWidget(q);
    legend->addStretch();
    auto* chartRow = new QHBoxLayout;
    chartRow->addWidget(m_chart, 1);
    chartRow->addLayout(legend);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_instruction, 1);
    bottom->addWidget(m_button);
    auto* layout = new QVBoxLayout(this);
    // Only the chart row has a stretch factor, so extra window height goes to the chart.
    layout->addLayout(chartRow, 1);
    layout->addLayout(bottom);
}

}  // namespace corvane
