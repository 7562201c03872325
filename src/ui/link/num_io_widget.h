#pragma once

// A numeric input field: a number within a range, shown with a fixed number of decimals in the
// locale's format ("." or "," is accepted when typed). A typed value counts once the field is left
// or Enter is pressed; a text that is not a number within the range is then refused (invalidEntry
// with the text to show) and the field returns to its value.

#include <QLineEdit>
#include <optional>

namespace corvane {

class NumIOWidget : public QLineEdit {
    Q_OBJECT
public:
    NumIOWidget(double lowest, double highest, int decimals, double value, QWidget* parent = nullptr);

    double value() const { return m_value; }
    // Sets the value (held to the range) and shows it. No signal.
    void setValue(double value);
    double lowest() const { return m_lowest; }
    double highest() const { return m_highest; }
    int decimals() const { return m_decimals; }
    // Select the whole text when the field takes the focus.
    void setSelectAllOnFocus(bool on) { m_selectAllOnFocus = on; }

    // The text as a number within the range (rounded to the decimals), or nothing.
    std::optional<double> typedValue() const;
    // Takes the typed text as the value; false (invalidEntry emitted, text restored) when it is not
    // a number within the range. Leaving the field and Enter do this.
    bool commit();
    // The range as the refusal names it: "Enter a number within 0.01 ... 200."
    QString rangeText() const;

signals:
    // The text reads as a number within the range while it is being typed.
    void valueEdited(double value);
    // A new value was committed (leaving the field, Enter, commit()).
    void valueCommitted(double value);
    void invalidEntry(const QString& message);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QString format(double value) const;

    double m_lowest;
    double m_highest;
    int m_decimals;
    double m_value;
    bool m_selectAllOnFocus = false;
    bool m_committing = false;
};

}  // namespace corvane
