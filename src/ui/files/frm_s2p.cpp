/*
 * Leads the user through two measuring passes and writes the result as a two-port Touchstone file.
 * The buttons start a pass in TwoPortProcedure, which answers through passFinished or
 * passAbandoned; those slots then decide which button is enabled next. The second pass needs the
 * first one done, and saving needs both. m_deviceTurned is set when the second pass starts and
 * taken back when it ends or the window closes, and turnDevice passes each change on to a callback
 * if one is set.
 */
#include "ui/files/frm_s2p.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/messages.h"
#include "files/file_output.h"
#include "ui/files/touchstone_fields_widget.h"

namespace corvane {

TfrmS2p::TfrmS2p(TwoPortSweeps& sweeps, Messages& messages, FileDialogs& dialogs, QString exportFolder, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_messages(messages),
      m_dialogs(dialogs),
      m_exportFolder(std::move(exportFolder)) {
    setObjectName(QStringLiteral("frmS2p"));
    setWindowTitle(QStringLiteral("Making s2p file"));
    m_procedure = new TwoPortProcedure(sweeps, this);
    connect(m_procedure, &TwoPortProcedure::passFinished, this, &TfrmS2p::passFinished);
    connect(m_procedure, &TwoPortProcedure::passAbandoned, this, &TfrmS2p::passAbandoned);

    auto* layout = new QVBoxLayout(this);
    m_fields = new TouchstoneFieldsWidget(this);
    layout->addWidget(m_fields);
    m_wait = new QLabel(QStringLiteral("Please be patient and wait while measuring/calculating!"), this);
    m_wait->setObjectName(QStringLiteral("lblWait"));
    QFont bold = m_wait->font();
    bold.setBold(true);
    m_wait->setFont(bold);
    QPalette red = m_wait->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_wait->setPalette(red);
    m_wait->setWordWrap(true);
    // The label's place stays while it is hidden, so the buttons do not move under the mouse.
    QSizePolicy keep = m_wait->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_wait->setSizePolicy(keep);
    m_wait->hide();
    layout->addWidget(m_wait);

    auto* buttons = new QGridLayout;
    const auto button = [this](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    m_first = button(QStringLiteral("Get S11/S21"), QStringLiteral("btnGetS11_S21"));
    m_second = button(QStringLiteral("Get s22/s12"), QStringLiteral("btnGetS22_S12"));
    m_howTo = button(QStringLiteral("How-to-do"), QStringLiteral("Button2"));
    m_save = button(QStringLiteral("&Save"), QStringLiteral("Button1"));
    m_close = button(QStringLiteral("&Close"), QStringLiteral("btnClose"));
    m_second->setEnabled(false);
    buttons->addWidget(m_first, 0, 0);
    buttons->addWidget(m_second, 0, 1);
    buttons->addWidget(m_howTo, 0, 2);
    buttons->addWidget(m_save, 1, 0);
    buttons->addWidget(m_close, 1, 2);
    layout->addLayout(buttons);
    connect(m_first, &QPushButton::clicked, this, &TfrmS2p::btnGetS11_S21Click);
    connect(m_second, &QPushButton::clicked, this, &TfrmS2p::btnGetS22_S12Click);
    connect(m_howTo, &QPushButton::clicked, this, &TfrmS2p::Button2Click);
    connect(m_save, &QPushButton::clicked, this, &TfrmS2p::Button1Click);
    connect(m_close, &QPushButton::clicked, this, &TfrmS2p::btnCloseClick);
    adjustSize();
}

void TfrmS2p::showWait(bool on) {
    m_wait->setVisible(on);
    // Showing a widget only schedules its painting, and the pass starts in the same click handler,
    // so the label is painted at once instead of waiting for the event loop.
    if (on) m_wait->repaint();
}

// Reports changes only, so it can be called from several places: after a finished second pass has
// reported false, closing the window asks for false again and the callback is not called.
void TfrmS2p::turnDevice(bool turned) {
    if (turned == m_deviceTurned) return;
    m_deviceTurned = turned;
    if (m_turnDevice) m_turnDevice(turned);
}

void TfrmS2p::btnGetS11_S21Click() {
    if (m_procedure->state() != TwoPortProcedure::State::Idle) return;
    showWait(true);
    // Disabled before the start, so that if the pass is abandoned during the call, passAbandoned
    // can enable the button again without being overruled afterwards.
    m_first->setEnabled(false);
    m_procedure->startFirstPass();
}

void TfrmS2p::btnGetS22_S12Click() {
    if (m_procedure->state() != TwoPortProcedure::State::FirstPassDone) return;
    m_second->setEnabled(false);
    showWait(true);
    // Comes before the start so that the callback knows of the turned device before the second
    // pass begins.
    turnDevice(true);
    m_procedure->startSecondPass();
}

void TfrmS2p::passFinished(int pass) {
    if (pass == 1) {
        m_messages.show(kMirrorReminder);
        m_second->setEnabled(true);
    } else {
        turnDevice(false);
    }
    showWait(false);
}

// Only the pass that was abandoned gets its button back; after a second pass the first button
// stays disabled. The message comes last, when the controls are already restored, and an empty
// reason gives none.
void TfrmS2p::passAbandoned(int pass, const QString& reason) {
    showWait(false);
    if (pass == 1) {
        m_first->setEnabled(true);
    } else {
        turnDevice(false);
        m_second->setEnabled(true);
    }
    if (!reason.isEmpty()) m_messages.show(reason, MessageKind::Warning);
}

void TfrmS2p::Button2Click() {
    if (m_showHowTo) m_showHowTo();
}

void TfrmS2p::Button1Click() {
    // A click during a pass is ignored without a message; the warning below is for lists that are
    // incomplete while nothing runs.
    if (m_procedure->running()) return;
    if (!m_procedure->lists().complete()) {
        m_messages.show(kBothPassesFirst, MessageKind::Warning);
        return;
    }
    TouchstoneHeader header = m_fields->header();
    if (m_dataNotes) header.notes = m_dataNotes();
    FileDialogRequest request;
    request.folder = m_exportFolder;
    request.defaultSuffix = QStringLiteral("s2p");
    request.filters = QStringList{QStringLiteral("S-parameter files (*.s2p)"), QStringLiteral("All files (*.*)")};
    const std::optional<QString> path = m_dialogs.getSaveFileName(request);
    if (path) {
        const TwoPortLists& lists = m_procedure->lists();
        const Status written = writeFileFormatted(*path, [&](QIODevice& out) { return writeS2p(out, header, lists); });
        if (!written) {
            // Two passes of measuring are not thrown away for a file that could not be written.
            m_messages.show(written.error(), MessageKind::Error);
            return;
        }
        m_fileSaved = true;
    }
    btnCloseClick();
}

void TfrmS2p::btnCloseClick() { close(); }

void TfrmS2p::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    m_procedure->reset();
    m_fields->clearFields();
    m_fileSaved = false;
    m_wait->hide();
    m_first->setEnabled(true);
    m_second->setEnabled(false);
}

// Closing may interrupt a pass, so the procedure is reset and the device reported as no longer
// turned, which covers a window closed in the middle of the second pass. The buttons and the label
// go back to their starting state.
void TfrmS2p::closeEvent(QCloseEvent* event) {
    m_first->setEnabled(true);
    m_second->setEnabled(false);
    m_wait->hide();
    m_procedure->reset();
    turnDevice(false);
    QWidget::closeEvent(event);
}

}  // namespace corvane
