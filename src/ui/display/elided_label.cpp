#include "ui/display/elided_label.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace corvane {

namespace {
constexpr int kPadding = 3;        // beside the text, inside the frame
constexpr int kMinimumWidth = 24;  // what it may shrink to when the window is narrow
}  // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {}

void ElidedLabel::setBaseWidth(int width) {
    m_baseWidth = std::max(0, width);
    updateGeometry();
}

void ElidedLabel::setHint(const QString& hint) {
    m_hint = hint;
    if (!m_elided) setToolTip(hint);
}

int ElidedLabel::textWidth() const {
    // One pixel more on each side: the advance is rounded, and eliding compares it exactly.
    return fontMetrics().horizontalAdvance(text()) + 2 * (kPadding + frameWidth() + margin() + 1);
}

QSize ElidedLabel::sizeHint() const {
    // QLabel::setText asks the layout again, so this sees every new text.
    if (text().isEmpty())
        m_widest = 0;
    else
        m_widest = std::max(m_widest, textWidth());
    const int height = QLabel::sizeHint().height();
    return {std::max(m_baseWidth, m_widest), height};
}

QSize ElidedLabel::minimumSizeHint() const { return {kMinimumWidth, QLabel::minimumSizeHint().height()}; }

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(kPadding + margin(), 0, -kPadding - margin(), 0);
    const QString full = text();
    const QString shown = fontMetrics().elidedText(full, Qt::ElideRight, std::max(0, area.width()));
    m_elided = shown != full;
    const QString tip = m_elided ? full : m_hint;
    if (toolTip() != tip) setToolTip(tip);
    painter.setPen(palette().color(foregroundRole()));
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(), shown);
}

}  // namespace corvane
