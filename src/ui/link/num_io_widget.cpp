/*
 * Keeps a number and its displayed text in step. Typing only reports readable values through
 * valueEdited(); Enter or leaving the field runs commit(), which either takes the typed value or
 * restores the old text and emits invalidEntry().
 */
#include "ui/link/num_io_widget.h"

#include <QFocusEvent>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/ini_file.h"

namespace corvane {

NumIOWidget::NumIOWidget(double lowest, double highest, int decimals, double value, QWidget* parent)
    : QLineEdit(parent), m_lowest(lowest), m_highest(highest), m_decimals(decimals), m_value(value) {
    setAlignment(Qt::AlignRight);
    setValue(value);
    // textEdited fires for the user's typing only, not for setText(), so setValue() and commit()
    // do not trigger valueEdited().
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (const auto v = typedValue()) emit valueEdited(*v);
    });
    connect(this, &QLineEdit::editingFinished, this, [this] { commit(); });
}

QString NumIOWidget::format(double value) const {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', m_decimals);
}

void NumIOWidget::setValue(double value) {
    m_value = std::clamp(value, m_lowest, m_highest);
    setText(format(m_value));
}

std::optional<double> NumIOWidget::typedValue() const {
    Extended v = 0;
    if (!parseLocaleReal(text().trimmed(), &v)) return std::nullopt;
    const double scale = std::pow(10.0, m_decimals);
    // Rounding comes before the range check: with two decimals and an upper limit of 200, 200.004
    // becomes 200 and is accepted.
    const double rounded = std::round(static_cast<double>(v) * scale) / scale;
    // The negated test refuses NaN as well.
    if (!(rounded >= m_lowest && rounded <= m_highest)) return std::nullopt;
    return rounded;
}

QString NumIOWidget::rangeText() const {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("Enter a number within %1 ... %2.")
        .arg(locale.toString(m_lowest, 'g', 12), locale.toString(m_highest, 'g', 12));
}

bool NumIOWidget::commit() {
    if (m_committing) return true;  // the message box below takes the focus: no second refusal
    const std::optional<double> v = typedValue();
    if (!v) {
        m_committing = true;
        // The valid text is back before the signal goes out, so a handler never sees the refused
        // entry in the field.
        setText(format(m_value));
        emit invalidEntry(rangeText());
        m_committing = false;
        return false;
    }
    // Compared before m_value is overwritten. Pressing Enter and then leaving the field therefore
    // commits twice but signals once; the text is reformatted either way.
    const bool changed = *v != m_value;
    m_value = *v;
    setText(format(m_value));
    if (changed) emit valueCommitted(m_value);
    return true;
}

void NumIOWidget::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the click that gave the focus has placed the cursor.
    if (m_selectAllOnFocus) QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

}  // namespace corvane
