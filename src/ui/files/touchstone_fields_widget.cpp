/*
 * Builds a small form and turns its texts, the program version and the current time into a file
 * header at the moment the header is asked for, so edits made up to then still count.
 */
#include "ui/files/touchstone_fields_widget.h"

#include <QDateTime>
#include <QFormLayout>
#include <QLineEdit>

#include "core/version.h"

namespace corvane {

TouchstoneFieldsWidget::TouchstoneFieldsWidget(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    const auto field = [this, form](const QString& caption, const QString& name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMinimumWidth(260);
        form->addRow(caption, edit);
        return edit;
    };
    m_project = field(QStringLiteral("Project"), QStringLiteral("edtProject"));
    m_device = field(QStringLiteral("Device"), QStringLiteral("edtDevice"));
    m_comment = field(QStringLiteral("Comment"), QStringLiteral("edtComment"));
}

void TouchstoneFieldsWidget::clearFields() {
    m_project->clear();
    m_device->clear();
    m_comment->clear();
}

// The texts are passed as they stand in the fields, untrimmed and possibly empty. The clock is
// read here, so two calls can carry different times.
TouchstoneHeader TouchstoneFieldsWidget::header() const {
    return TouchstoneHeader::stamped(VersionInfo::fileVersion(), m_project->text(), m_device->text(), m_comment->text(),
                                     QDateTime::currentDateTime(), QLocale());
}

}  // namespace corvane
