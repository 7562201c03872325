#pragma once

// A seven-segment display of a fixed number of digits (TSevenSeg): digits, blanks and '-' in the
// segments, a '.' as the decimal point of the digit before it. Lit segments in the text colour on a
// dark grey face; unlit segments faintly visible, as on a real display.

#include <QColor>
#include <QString>
#include <QWidget>

namespace corvane {

class SevenSegmentWidget : public QWidget {
    Q_OBJECT
public:
    explicit SevenSegmentWidget(int digits, QWidget* parent = nullptr);

    // Digits beyond the display's count are cut from the left; a shorter text is right-aligned.
    void setText(const QString& text, const QColor& color);
    QString text() const { return m_text; }
    QColor color() const { return m_color; }
    int digits() const { return m_digits; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The segments of a character, bit 0 = a (top) ... bit 6 = g (middle); 0 for a blank.
    static int segmentsOf(QChar c);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Cell {
        QChar c;
        bool point = false;
    };
    QList<Cell> cells() const;

    int m_digits;
    QString m_text;
    QColor m_color;
};

}  // namespace corvane
