#pragma once

// The "Project", "Device" and "Comment" fields that head both Touchstone windows, and what they
// give the file's header.

#include <QWidget>

#include "files/touchstone_writer.h"

class QLineEdit;

namespace corvane {

class TouchstoneFieldsWidget : public QWidget {
    Q_OBJECT
public:
    explicit TouchstoneFieldsWidget(QWidget* parent = nullptr);

    QLineEdit* edtProject() const { return m_project; }
    QLineEdit* edtDevice() const { return m_device; }
    QLineEdit* edtComment() const { return m_comment; }

    void clearFields();
    // The header lines of a file written now: the program's version, the three fields, today's date
    // and the time in the user's locale.
    TouchstoneHeader header() const;

private:
    QLineEdit* m_project = nullptr;
    QLineEdit* m_device = nullptr;
    QLineEdit* m_comment = nullptr;
};

}  // namespace corvane
