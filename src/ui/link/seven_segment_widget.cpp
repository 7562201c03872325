/*
 * Draws text as a row of seven-segment digits. setText() only stores the text and colour; on each
 * repaint cells() splits the text into digit positions, segmentsOf() gives the lit segments of
 * each, and paintEvent() draws them. Unlit segments are painted too, in a shade close to the face.
 */
#include "ui/link/seven_segment_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace corvane {

namespace {
const QColor kFace(0x40, 0x40, 0x40);  // dark grey
const QColor kUnlit(0x4A, 0x4A, 0x48);
constexpr double kAspect = 0.55;  // digit width over height
}  // namespace

// Starts with blanks only, so no segment is lit until setText() is called.
SevenSegmentWidget::SevenSegmentWidget(int digits, QWidget* parent)
    : QWidget(parent), m_digits(digits), m_text(QString(digits, QLatin1Char(' '))), m_color(Qt::gray) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SevenSegmentWidget::setText(const QString& text, const QColor& color) {
    m_text = text;
    m_color = color;
    update();
}

// The 12 extra pixels are the 6-pixel margins paintEvent() leaves on both sides: eight digits ask
// for 8 * 26 + 12 = 220 pixels.
QSize SevenSegmentWidget::sizeHint() const { return QSize(m_digits * 26 + 12, 52); }
QSize SevenSegmentWidget::minimumSizeHint() const { return QSize(m_digits * 16 + 12, 40); }

// Bit 0 stands for segment a and bit 6 for g, the order of the array in paintEvent(); the minus
// sign, 0x40, is thus g alone. Characters other than digits and "-" stay dark.
int SevenSegmentWidget::segmentsOf(QChar c) {
    //                                     0     1     2     3     4     5     6     7     8     9
    static constexpr std::array<int, 10> kDigits{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return kDigits[c.unicode() - '0'];
    if (c == QLatin1Char('-')) return 0x40;
    return 0;
}

// A point shares the cell of the character before it: "12.5" takes three cells, the second with
// its point lit. A leading point, or a second one in a row, gets a blank cell of its own. The
// result is then fitted to m_digits: extra cells are dropped from the left and missing ones added
// there, so the text is right-aligned.
QList<SevenSegmentWidget::Cell> SevenSegmentWidget::cells() const {
    QList<Cell> out;
    for (QChar c : m_text) {
        if (c == QLatin1Char('.')) {
            if (out.isEmpty() || out.back().point)
                out.append({QLatin1Char(' '), true});
            else
                out.back().point = true;
        } else {
            out.append({c, false});
        }
    }
    while (out.size() > m_digits) out.removeFirst();
    while (out.size() < m_digits) out.prepend({QLatin1Char(' '), false});
    return out;
}

void SevenSegmentWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kFace);
    const double margin = 6;
    const double h = height() - 2 * margin;
    const double cellW = (width() - 2 * margin) / m_digits;
    // The narrower limit wins, so digits keep their shape in a wide widget. At 220 x 52 with eight
    // digits, a cell is 26 wide and h is 40: min(18.72, 22) = 18.72, which leaves a gap of 7.28.
    const double w = std::min(cellW * 0.72, h * kAspect);
    const double t = std::max(2.0, w * 0.16);  // segment thickness
    const double gap = cellW - w;              // between two digits: the decimal point's place
    const QList<Cell> all = cells();
    for (int i = 0; i < all.size(); ++i) {
        const double x0 = margin + i * cellW;
        const double y0 = margin;
        const int bits = segmentsOf(all[i].c);
        // Segment rectangles: a, b, c, d, e, f, g.
        const std::array<QRectF, 7> seg{
            QRectF(x0 + t, y0, w - 2 * t, t),                            // a
            QRectF(x0 + w - t, y0 + t, t, h / 2 - 1.5 * t),              // b
            QRectF(x0 + w - t, y0 + h / 2 + t / 2, t, h / 2 - 1.5 * t),  // c
            QRectF(x0 + t, y0 + h - t, w - 2 * t, t),                    // d
            QRectF(x0, y0 + h / 2 + t / 2, t, h / 2 - 1.5 * t),          // e
            QRectF(x0, y0 + t, t, h / 2 - 1.5 * t),                      // f
            QRectF(x0 + t, y0 + h / 2 - t / 2, w - 2 * t, t),            // g
        };
        for (int s = 0; s < 7; ++s) {
            QPainterPath path;
            path.addRoundedRect(seg[s].adjusted(0.5, 0.5, -0.5, -0.5), t / 2.5, t / 2.5);
            // Bit s selects seg[s], so the rectangles and the bit patterns must keep the same
            // order.
            p.fillPath(path, (bits >> s) & 1 ? m_color : kUnlit);
        }
        // Limited by the gap as well as the segment thickness, so the point does not touch the
        // next digit.
        const double d = std::min(gap * 0.8, t * 1.3);
        const QRectF dp(x0 + w + (gap - d) / 2, y0 + h - d, d, d);
        p.setPen(Qt::NoPen);
        p.setBrush(all[i].point ? m_color : kUnlit);
        p.drawEllipse(dp);
    }
}

}  // namespace corvane
