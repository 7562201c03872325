#pragma once

// NumLabel: a number between two fixed texts ("Min SWR:  " 1.23 ": 1", "at:" 14.259 "MHz"), each part
// in its own area: the left text in the first `leftSpace` pixels, the number right-aligned in the
// next `labelWidth` pixels (on its own background colour, when one is set), the right text after it.
// A part whose text is wider than its area is drawn in a smaller font, so nothing is clipped.

#include <QColor>
#include <QWidget>
#include <optional>

namespace corvane {

class NumLabel : public QWidget {
    Q_OBJECT
public:
    explicit NumLabel(QWidget* parent = nullptr);

    void setLeftText(const QString& text);
    void setRightText(const QString& text);
    void setDecimals(int decimals);
    // No value: the number's area stays empty.
    void setValue(std::optional<double> value);
    std::optional<double> value() const { return m_value; }
    // The number as shown (the locale's decimal separator), empty without a value.
    QString valueText() const;
    void setFontSize(int points);
    void setBold(bool bold);
    void setLeftSpace(int pixels);
    void setLabelWidth(int pixels);
    // The background of the number's area; none: the window's colour.
    void setValueBackground(std::optional<QColor> colour);
    std::optional<QColor> valueBackground() const { return m_valueBackground; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fittingFont(const QString& text, int width) const;

    QString m_left;
    QString m_right;
    int m_decimals = 2;
    std::optional<double> m_value;
    int m_fontSize = 10;
    bool m_bold = false;
    int m_leftSpace = 60;
    int m_labelWidth = 60;
    std::optional<QColor> m_valueBackground;
};

}  // namespace corvane
