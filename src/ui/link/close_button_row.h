#pragma once

// The row at the foot of a read-only dialog: its "&Close" button (btnClose) at the right, accepting
// the dialog.

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace corvane {

inline QHBoxLayout* closeButtonRow(QDialog* dialog) {
    auto* close = new QPushButton(QStringLiteral("&Close"), dialog);
    close->setObjectName(QStringLiteral("btnClose"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close);
    return row;
}

}  // namespace corvane
