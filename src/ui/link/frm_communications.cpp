/*
 * Lets the user pick a serial device and a delay and stores both on Save. Each show that the
 * program starts calls refresh, which keeps the device list in m_listed; Save hands that same list
 * to portChoiceFor, so the choice is judged against what the user saw. The session and the current
 * device change after the file has been written, and then the dialog closes and portChosen goes
 * out. A refusal or failure on the way leaves the window open and the session as it was.
 */
#include "ui/link/frm_communications.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/settings_reader.h"
#include "core/startup_settings.h"
#include "link/device_watcher.h"
#include "link/port_choice.h"
#include "ui/link/num_io_widget.h"

namespace corvane {

TfrmCommunications::TfrmCommunications(Session& session, Messages& messages, QString iniPath, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_iniPath(std::move(iniPath)),
      m_lister(&availableSerialDevices) {
    setObjectName(QStringLiteral("frmCommunications"));
    setWindowTitle(QStringLiteral("Communications"));
    setModal(true);

    m_ports = new QComboBox(this);
    m_ports->setObjectName(QStringLiteral("lbPorts"));
    m_ports->setEditable(true);
    // Pressing Enter would otherwise add a typed path to the box as an item that m_listed does not
    // hold.
    m_ports->setInsertPolicy(QComboBox::NoInsert);
    m_ports->setMinimumContentsLength(24);
    m_ports->setToolTip(QStringLiteral("Choose the instrument's serial device, or type its path"));
    m_delay = new NumIOWidget(kPortDelayLowestMs, kPortDelayHighestMs, 0, session.paDelay, this);
    m_delay->setObjectName(QStringLiteral("niopaDelay"));
    connect(m_delay, &NumIOWidget::invalidEntry, this,
            [this](const QString& text) { m_messages.show(text, MessageKind::Warning); });

    auto* hint = new QLabel(QStringLiteral("USB serial adapters are listed first. Another device, such as a "
                                           "pseudo-terminal (/dev/pts/3), can be typed."),
                            this);
    hint->setWordWrap(true);
    auto* delayRow = new QHBoxLayout;
    delayRow->addWidget(m_delay, 1);
    delayRow->addWidget(new QLabel(QStringLiteral("ms"), this));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Serial device"), m_ports);
    form->addRow(QStringLiteral("Port assignment delay"), delayRow);

    m_btnSave = new QPushButton(QStringLiteral("&Save"), this);
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnClose = new QPushButton(QStringLiteral("&Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    // A push button in a dialog reacts to Enter by default; switched off, Enter in the device or
    // delay field does not save or close.
    m_btnSave->setAutoDefault(false);
    m_btnClose->setAutoDefault(false);
    connect(m_btnSave, &QPushButton::clicked, this, &TfrmCommunications::btnSaveClick);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addStretch();
    layout->addLayout(buttons);
}

void TfrmCommunications::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example when a minimized window is
    // restored. Refreshing then would wipe out what the user has typed.
    if (!event->spontaneous()) refresh();
}

void TfrmCommunications::refresh() {
    // Calling an empty std::function throws, so a missing lister counts as an empty list.
    m_listed = m_lister ? m_lister() : QStringList();
    m_ports->clear();
    m_ports->addItems(m_listed);
    // Set after the items are in, since clear also empties the edit line. In an editable box this
    // shows a device even when the list lacks it.
    m_ports->setCurrentText(m_currentDevice);
    m_delay->setValue(m_session.paDelay);
}

void TfrmCommunications::btnSaveClick() {
    // The field reports a refused entry through invalidEntry, so nothing more needs saying here.
    if (!m_delay->commit()) return;
    const QString device = m_ports->currentText().trimmed();
    if (device.isEmpty()) {
        m_messages.show(QStringLiteral("Choose a serial device or type its path."), MessageKind::Warning);
        return;
    }
    // The question comes up just for an absent device; answering no returns to the window with the
    // entry intact.
    if (!DeviceWatcher::isPresent(device) &&
        !m_messages.askYesNo(QStringLiteral("There is no device %1 now. Save it all the same?").arg(device)))
        return;
    // Loaded anew at each save, so the stored number is the one in the file now.
    const IniFile ini = IniFile::load(m_iniPath);
    SettingsReader reader(ini, nullptr);
    const int storedNumber = reader.readInt(QStringLiteral("Communication"), QStringLiteral("Port#"), 1,
                                            kPortNumberLowest, kPortNumberHighest);
    // The field works in doubles with no decimals; rounding, unlike a plain cast, would turn
    // 199.9999 into 200 and not 199.
    const int delay = static_cast<int>(std::lround(m_delay->value()));
    const Status stored = storePortChoice(m_iniPath, portChoiceFor(device, delay, storedNumber, m_listed));
    if (!stored) {
        m_messages.show(stored.error(), MessageKind::Error);
        return;
    }
    m_session.paDelay = delay;
    m_currentDevice = device;
    accept();
    // Sent after accept, so a directly connected listener finds the dialog already closed with OK.
    emit portChosen(device);
}

}  // namespace corvane
