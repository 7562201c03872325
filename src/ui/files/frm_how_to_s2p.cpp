/*
 * Shows a fixed, read-only text on measuring a two-port file in a small tool window that closes
 * from its own button.
 */
#include "ui/files/frm_how_to_s2p.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

// The captions quoted in the text are those frm_s2p.cpp puts on its buttons, without the ampersand
// of "&Save", so a caption changed there has to be changed here too. Adjacent literals join into
// one string, which is why each piece carries its own spaces and line ends.
const char* const kHowToS2pText =
    "A two-port s-parameter file holds four measurements of the device under test: S-11, S-21, S-12 "
    "and S-22. They are taken in two passes.\n"
    "\n"
    "1. Calibrate reflection and transmission over the range you want, and connect the device: its "
    "first port to the DUT port, its second port to the DET port.\n"
    "2. Press \"Get S11/S21\". The program sweeps in reflection mode and stores S-11, then sweeps in "
    "transmission mode and stores S-21.\n"
    "3. Exchange the DUT port and DET port connections to the device: turn it around (\"mirror\" it), "
    "so that its second port is on the DUT port and its first port on the DET port.\n"
    "4. Press \"Get s22/s12\". The program measures and stores S-22 and S-12 the same way.\n"
    "5. Press \"Save\": the four measurements are combined into a two-port Touchstone file (.s2p) "
    "that circuit simulators and other programs can import.\n"
    "\n"
    "Be patient while the measurements are done and do no changes!";

// CustomizeWindowHint with only the title hint leaves the frame without a close box, which makes
// the &Close button the visible way out.
TfrmHowTos2p::TfrmHowTos2p(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmHowTos2p"));
    setWindowTitle(QStringLiteral("How-to-s2p"));
    auto* layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Memo1"));
    m_text->setReadOnly(true);
    m_text->setPlainText(QString::fromUtf8(kHowToS2pText));
    layout->addWidget(m_text);
    auto* row = new QHBoxLayout;
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    row->addStretch(1);
    row->addWidget(m_close);
    layout->addLayout(row);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    resize(460, 340);
}

}  // namespace corvane
