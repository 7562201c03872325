#pragma once

// "Software information" (frmSWInfo): the thirteen lines of the program's version information.
// Opened modally with open() ("A&bout").

#include <QDialog>
#include <QList>

#include "link/software_info.h"

class QLabel;

namespace corvane {

class TfrmSWInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSWInfo(QWidget* parent = nullptr);

    // The fields shown (the build's own by default).
    void setVersionFields(const VersionFields& fields);
    QStringList lines() const;

private:
    QList<QLabel*> m_lines;
};

}  // namespace corvane
