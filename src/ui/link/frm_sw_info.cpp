/*
 * Shows the program's version information as one selectable label per line. The constructor makes
 * the labels first and then fills them through setVersionFields(), which can be called again to
 * show other fields.
 */
#include "ui/link/frm_sw_info.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/link/close_button_row.h"

namespace corvane {

namespace {
constexpr int kLineCount = kVersionKeyCount + 1;
}

TfrmSWInfo::TfrmSWInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSWInfo"));
    setWindowTitle(QStringLiteral("Software information"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < kLineCount; ++i) {
        auto* l = new QLabel(this);
        // Object names count from 1, the list from 0: m_lines[0] is lblLine1.
        l->setObjectName(QStringLiteral("lblLine%1").arg(i + 1));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(l);
        m_lines.append(l);
    }
    layout->addStretch();
    layout->addLayout(closeButtonRow(this));
    setVersionFields(buildVersionFields());
}

void TfrmSWInfo::setVersionFields(const VersionFields& fields) {
    const QStringList lines = softwareInfoLines(fields);
    // Stops at the shorter of the two, so neither list is read past its end.
    for (int i = 0; i < kLineCount && i < lines.size(); ++i) m_lines[i]->setText(lines[i]);
}

QStringList TfrmSWInfo::lines() const {
    QStringList out;
    for (const QLabel* l : m_lines) out << l->text();
    return out;
}

}  // namespace corvane
