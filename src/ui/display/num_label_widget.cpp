/*
 * Paints a left text, a number and a right text side by side, each in the largest font, up to the
 * nominal size, that fits its area. The setters store their value and schedule a repaint; those
 * for the font size and the area widths also call updateGeometry, because sizeHint is built from
 * them.
 */
#include "ui/display/num_label_widget.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "display/smith_readout.h"

namespace corvane {

NumLabel::NumLabel(QWidget* parent) : QWidget(parent) {}

void NumLabel::setLeftText(const QString& text) {
    m_left = text;
    update();
}

void NumLabel::setRightText(const QString& text) {
    m_right = text;
    update();
}

void NumLabel::setDecimals(int decimals) {
    m_decimals = decimals;
    update();
}

void NumLabel::setValue(std::optional<double> value) {
    m_value = value;
    update();
}

QString NumLabel::valueText() const { return m_value ? formatFixed(*m_value, m_decimals, QLocale()) : QString(); }

void NumLabel::setFontSize(int points) {
    m_fontSize = std::max(1, points);
    updateGeometry();
    update();
}

void NumLabel::setBold(bool bold) {
    m_bold = bold;
    update();
}

void NumLabel::setLeftSpace(int pixels) {
    m_leftSpace = std::max(0, pixels);
    updateGeometry();
    update();
}

void NumLabel::setLabelWidth(int pixels) {
    m_labelWidth = std::max(0, pixels);
    updateGeometry();
    update();
}

void NumLabel::setValueBackground(std::optional<QColor> colour) {
    m_valueBackground = colour;
    update();
}

QSize NumLabel::sizeHint() const {
    QFont f = font();
    f.setPointSize(m_fontSize);
    f.setBold(m_bold);
    const QFontMetrics fm(f);
    // The left and number areas count with their fixed widths, whatever they hold; only the right
    // text is measured. Its 4 extra pixels cover the 2-pixel gap painted before it and 2 to spare.
    return QSize(m_leftSpace + m_labelWidth + fm.horizontalAdvance(m_right) + 4, fm.height() + 4);
}

// Steps down one point at a time from the nominal size and stops at 4 points even if the text is
// still wider. A nominal size of 4 or less is used as it is.
QFont NumLabel::fittingFont(const QString& text, int width) const {
    QFont f = font();
    f.setBold(m_bold);
    int size = m_fontSize;
    f.setPointSize(size);
    while (size > 4 && QFontMetrics(f).horizontalAdvance(text) > width) f.setPointSize(--size);
    return f;
}

void NumLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const int h = height();
    const QRect leftArea(0, 0, m_leftSpace, h);
    const QRect valueArea(m_leftSpace, 0, m_labelWidth, h);
    // A widget narrower than the first two areas leaves nothing for the right text: 100 pixels
    // less 60 and 60 gives 0, not -20.
    const QRect rightArea(m_leftSpace + m_labelWidth, 0, std::max(0, width() - m_leftSpace - m_labelWidth), h);
    if (m_valueBackground) p.fillRect(valueArea, *m_valueBackground);

    p.setFont(fittingFont(m_left, leftArea.width()));
    p.drawText(leftArea, Qt::AlignLeft | Qt::AlignVCenter, m_left);
    const QString number = valueText();
    // Fitting to 4 pixels less than the area leaves room for the 2-pixel gap at the right edge;
    // the floor of 1 keeps the width positive in a narrow area.
    p.setFont(fittingFont(number, std::max(1, valueArea.width() - 4)));
    p.drawText(valueArea.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, number);
    p.setFont(fittingFont(m_right, std::max(1, rightArea.width() - 2)));
    p.drawText(rightArea.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_right);
}

}  // namespace corvane
