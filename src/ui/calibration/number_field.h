#pragma once

// The numeric input fields (nio...) and numeric read-outs (nl...) of the small calculation windows:
// a spin box with the field's range and decimals that reports a value when it is entered (Enter, the
// arrows, or leaving the field), not at every typed character, and a framed label.

#include <QDoubleSpinBox>
#include <QLabel>
#include <QString>

namespace corvane {

inline QDoubleSpinBox* makeNumberField(const QString& name, double min, double max, int decimals, double value,
                                       QWidget* parent) {
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(name);
    field->setDecimals(decimals);
    field->setRange(min, max);
    field->setValue(value);
    field->setKeyboardTracking(false);
    field->setAlignment(Qt::AlignRight);
    field->setMinimumWidth(90);
    return field;
}

inline QLabel* makeReadoutLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(90);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

// A caption shown exactly as written (the runs of blanks in it kept).
inline QLabel* makeCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace corvane
