/*
 * Runs a modal dialog that switches a two-output generator on and off through a port of its own.
 * Clicks change m_on or m_closing and queue command lines on the port; sendFrequencies first
 * commits both fields and has the lines built for the session's DDS clock. The port reports back
 * through its idle and failed signals, and closing depends on them: btnCloseClick only queues the
 * stop command, and finishClose ends the dialog once the port is no longer busy.
 */
#include "ui/link/frm_gen.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/session.h"
#include "link/generator.h"
#include "link/protocol.h"
#include "link/serial_transport.h"
#include "link/window_port.h"
#include "ui/link/num_io_widget.h"

namespace corvane {

namespace {
constexpr double kLowestMHz = 0.01;
constexpr double kHighestMHz = 1500;
constexpr double kDefaultMHz = 10;
// Six decimals of a megahertz let the fields resolve 1 Hz.
constexpr int kDecimals = 6;
}  // namespace

// The port is built on the transport, so m_transport must stay declared before m_port in the
// header. session and messages are kept as references and must outlive the dialog.
TfrmGen::TfrmGen(Session& session, Messages& messages, Clock& clock, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_transport(new SerialTransport(this)),
      m_port(new WindowPort(session, *m_transport, clock, this)) {
    setObjectName(QStringLiteral("frmGen"));
    setWindowTitle(QStringLiteral("Simple generator"));
    setModal(true);
    m_port->setLostMessage(kGeneratorFatalMessage);
    // A failure while closing must still end the dialog, or the window would stay open after the
    // error message.
    connect(m_port, &WindowPort::failed, this, [this](const QString& message) {
        m_messages.show(message, MessageKind::Error);
        if (m_closing) finishClose();
    });
    connect(m_port, &WindowPort::idle, this, [this] {
        if (m_closing) finishClose();
    });

    m_freqDUT = new NumIOWidget(kLowestMHz, kHighestMHz, kDecimals, kDefaultMHz, this);
    m_freqDUT->setObjectName(QStringLiteral("numIOFreqDUT"));
    m_freqDET = new NumIOWidget(kLowestMHz, kHighestMHz, kDecimals, kDefaultMHz, this);
    m_freqDET->setObjectName(QStringLiteral("numIOFreqDET"));
    for (NumIOWidget* f : {m_freqDUT, m_freqDET})
        connect(f, &NumIOWidget::invalidEntry, this,
                [this](const QString& text) { m_messages.show(text, MessageKind::Warning); });

    m_btnSetFreq = new QPushButton(QStringLiteral("&ON"), this);
    m_btnSetFreq->setObjectName(QStringLiteral("btnSetFreq"));
    m_btnUpdate = new QPushButton(QStringLiteral("&Update"), this);
    m_btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    m_btnClose = new QPushButton(QStringLiteral("&Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    // Push buttons in a QDialog are auto-default, so Enter in a frequency field would otherwise
    // click one of them.
    for (QPushButton* b : {m_btnSetFreq, m_btnUpdate, m_btnClose}) b->setAutoDefault(false);
    connect(m_btnSetFreq, &QPushButton::clicked, this, &TfrmGen::btnSetFreqClick);
    connect(m_btnUpdate, &QPushButton::clicked, this, &TfrmGen::btnUpdateClick);
    connect(m_btnClose, &QPushButton::clicked, this, &TfrmGen::btnCloseClick);

    auto* form = new QFormLayout;
    for (auto [caption, field] : {std::pair{"Frequency at DUT", m_freqDUT}, std::pair{"Frequency at DET", m_freqDET}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(new QLabel(QStringLiteral("MHz"), this));
        form->addRow(QString::fromLatin1(caption), row);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnSetFreq);
    buttons->addWidget(m_btnUpdate);
    buttons->addStretch();
    buttons->addWidget(m_btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
}

TfrmGen::~TfrmGen() = default;

void TfrmGen::setPortName(const QString& name) { m_port->setPortName(name); }

void TfrmGen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; they must not reset the on/off state.
    if (event->spontaneous()) return;
    m_on = false;
    m_closing = false;
    m_btnSetFreq->setText(QStringLiteral("&ON"));
}

void TfrmGen::sendFrequencies() {
    // A value still being typed counts.
    if (!m_freqDUT->commit() || !m_freqDET->commit()) return;
    // The clock is read at each send, so a newly stored calibration applies to the next command. A
    // value inside the field limits can still be refused here.
    const SimpleGeneratorCommand c =
        simpleGeneratorCommand(m_freqDUT->value(), m_freqDET->value(), m_session.DDSClockMain);
    if (!c.ok()) {
        m_messages.show(c.error, MessageKind::Warning);
        return;
    }
    m_port->send(c.lines, WindowPort::After::Close);
}

void TfrmGen::btnSetFreqClick() {
    if (m_closing) return;
    if (!m_on) {
        m_on = true;
        m_btnSetFreq->setText(QStringLiteral("&OFF"));
        sendFrequencies();
    } else {
        m_on = false;
        m_btnSetFreq->setText(QStringLiteral("&ON"));
        m_port->send({protocol::stopCommand()}, WindowPort::After::Close);
    }
}

void TfrmGen::btnUpdateClick() {
    if (m_on && !m_closing) sendFrequencies();
}

// Sends the stop command even when the generator is off. m_closing blocks the other buttons and a
// second close until the port has finished.
void TfrmGen::btnCloseClick() {
    if (m_closing) return;
    m_closing = true;
    m_port->send({protocol::stopCommand()}, WindowPort::After::Close);
}

// Qt calls this for Escape and for the window's close button, so both also send the stop command
// first.
void TfrmGen::reject() { btnCloseClick(); }

void TfrmGen::finishClose() {
    // If the port is still busy the call does nothing, and a later idle signal tries again.
    if (!m_closing || m_port->busy()) return;
    m_port->closeNow();
    m_closing = false;
    m_on = false;
    QDialog::done(QDialog::Accepted);
}

}  // namespace corvane
