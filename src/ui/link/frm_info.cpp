/*
 * Reads the firmware text and battery voltage each time the dialog is opened and shows them in two
 * labels. The constructor wires the reader's two outcomes, showEvent() starts the reading, and
 * either outcome ends in readingDone(). The port name is used when the window shows, so it has to
 * be set before that. Closing the window stops the reader first.
 */
#include "ui/link/frm_info.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/messages.h"
#include "link/device_info.h"
#include "link/serial_transport.h"

namespace corvane {

// The reader is given a reference to the transport, so m_transport has to stay declared before
// m_reader: members are initialized in declaration order.
TfrmInfo::TfrmInfo(Session& session, Messages& messages, Clock& clock, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_transport(new SerialTransport(this)),
      m_reader(new DeviceInfoReader(session, *m_transport, clock, this)) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Information"));
    setModal(true);

    auto* group = new QGroupBox(QStringLiteral("Corvane hardware unit"), this);
    m_firmware = new QLabel(group);
    m_firmware->setObjectName(QStringLiteral("lblFirmware"));
    m_firmware->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Reserves about 15 widths of "M" (30 halved), so that the window need not grow when the text
    // arrives.
    m_firmware->setMinimumWidth(m_firmware->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('M'))) / 2);
    m_battery = new QLabel(group);
    m_battery->setObjectName(QStringLiteral("nlBattery"));
    m_battery->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_battery->setFrameShape(QFrame::StyledPanel);
    m_battery->setMinimumWidth(m_battery->fontMetrics().horizontalAdvance(QStringLiteral("00.000")) + 10);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Firmware"), group), 0, 0);
    grid->addWidget(m_firmware, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Battery voltage"), group), 1, 0);
    grid->addWidget(m_battery, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Volt"), group), 1, 2);
    grid->setColumnStretch(1, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_btnClose = new QPushButton(QStringLiteral("&Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    // accept() ends in done(), as reject() does for Escape, so the reader is stopped on either
    // path.
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // The labels are filled before readingDone() goes out, so a listener can already read them.
    connect(m_reader, &DeviceInfoReader::finished, this, [this](const DeviceInfo& info) {
        showInfo(info);
        emit readingDone();
    });
    connect(m_reader, &DeviceInfoReader::failed, this, [this](const QString& message) {
        m_status->setText(QStringLiteral("The instrument could not be read."));
        m_messages.show(message, MessageKind::Error);
        emit readingDone();
    });
}

TfrmInfo::~TfrmInfo() = default;

void TfrmInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window; they must not clear the labels and start a second reading.
    if (event->spontaneous()) return;
    m_firmware->clear();
    m_battery->clear();
    m_status->setText(QStringLiteral("Reading the instrument..."));
    m_reader->start(m_portName);
}

void TfrmInfo::showInfo(const DeviceInfo& info) {
    m_firmware->setText(info.firmware);
    // Three decimals in the locale's format: 12.3456 shows as "12.346", or "12,346" where the
    // comma is the decimal sign.
    m_battery->setText(QLocale().toString(info.batteryVolts, 'f', 3));
    // One answer of the two is enough to clear the status line.
    m_status->setText(info.firmwareAnswered || info.batteryAnswered ? QString()
                                                                    : QStringLiteral("No answer from the instrument."));
}

void TfrmInfo::done(int result) {
    m_reader->stop();
    QDialog::done(result);
}

}  // namespace corvane
