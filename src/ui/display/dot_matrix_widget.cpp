/*
 * Draws a line of text as a grid of lit and unlit squares. The setters store their input and drop
 * the cached image; the next paint event finds it null, rebuilds it from text and style, and later
 * paints only copy it. Size and image derive from the same two values, so a change to either must
 * reset the image and resize the widget together.
 */
#include "ui/display/dot_matrix_widget.h"

#include <QPainter>

namespace corvane {

namespace {

QColor toColor(chart::ColorRef c) { return QColor(chart::redOf(c), chart::greenOf(c), chart::blueOf(c)); }

}  // namespace

DotMatrixLine::DotMatrixLine(QWidget* parent) : QWidget(parent) {
    // Qt no longer erases the background before a paint, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(sizeHint());
}

void DotMatrixLine::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    m_image = QImage();
    resize(sizeHint());
    updateGeometry();
    update();
    emit textChanged();
}

void DotMatrixLine::setStyle(const DotMatrixStyle& style) {
    m_style = style;
    m_image = QImage();
    resize(sizeHint());
    updateGeometry();
    update();
    emit textChanged();
}

void DotMatrixLine::paintEvent(QPaintEvent*) {
    const QSize own = sizeHint();
    if (m_image.isNull()) {
        const qreal ratio = devicePixelRatioF();
        // The image is sized in device pixels: at ratio 1.5 a 100 x 20 widget gets 150 x 30. Once
        // the ratio is set on it, painting still uses widget coordinates.
        m_image = QImage((QSizeF(own) * ratio).toSize(), QImage::Format_RGB32);
        m_image.setDevicePixelRatio(ratio);
        m_image.fill(toColor(m_style.background));
        QPainter p(&m_image);
        const int columns = dotMatrixColumns(m_text, m_style) + 2 * m_style.border;
        const int rows = kDotMatrixRows + 2 * m_style.border;
        const QColor off = toColor(m_style.offColour);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                p.fillRect(QRect(dotMatrixDotOrigin(c, r, m_style), QSize(m_style.dotSize, m_style.dotSize)), off);
        const QColor on = toColor(m_style.dotColour);
        for (const QPoint& dot : dotMatrixLitDots(m_text, m_style))
            p.fillRect(QRect(dotMatrixDotOrigin(dot.x(), dot.y(), m_style), QSize(m_style.dotSize, m_style.dotSize)),
                       on);
    }
    QPainter p(this);
    // Beyond its text (a widget stretched by its owner) the display is dark.
    if (width() > own.width() || height() > own.height()) p.fillRect(rect(), toColor(m_style.background));
    p.drawImage(0, 0, m_image);
}

}  // namespace corvane
