/*
 * Writes the sweep held in the session to a one-port Touchstone file. Each of the get buttons
 * leads to save with its own form, which gathers the header, asks for a path and has the writer
 * fill the file. The dialog request m_sdsParam lives as long as the window, so what one use sets
 * in it carries over to the next unless it is set again.
 */
#include "ui/files/frm_s1p.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/session.h"
#include "files/file_output.h"
#include "ui/files/touchstone_fields_widget.h"

namespace corvane {

TfrmS1p::TfrmS1p(Session& session, Messages& messages, FileDialogs& dialogs, QString exportFolder, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_session(session),
      m_messages(messages),
      m_dialogs(dialogs),
      m_exportFolder(std::move(exportFolder)) {
    setObjectName(QStringLiteral("frmS1p"));
    setWindowTitle(QStringLiteral("Export diplayed data to a s1p-file"));
    m_sdsParam.defaultSuffix = QStringLiteral("s1p");
    m_sdsParam.filters = QStringList{QStringLiteral("s-parameter files (*.s1p)"), QStringLiteral("All files (*.*)")};

    auto* layout = new QVBoxLayout(this);
    m_fields = new TouchstoneFieldsWidget(this);
    layout->addWidget(m_fields);
    auto* buttons = new QHBoxLayout;
    // Adds each button to the row as it is made, so the order of the calls is the order on screen,
    // and the stretch added before the last call pushes &Close to the right edge.
    const auto button = [this, buttons](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    m_s11ri = button(QStringLiteral("Get s11 (RI)"), QStringLiteral("btnS11RI"));
    m_s11 = button(QStringLiteral("Get s11 (MA)"), QStringLiteral("btnS11"));
    m_s21 = button(QStringLiteral("Get s21"), QStringLiteral("btnGetS21"));
    buttons->addStretch(1);
    m_close = button(QStringLiteral("&Close"), QStringLiteral("btnClose"));
    layout->addLayout(buttons);
    connect(m_s11ri, &QPushButton::clicked, this, &TfrmS1p::btnS11RIClick);
    connect(m_s11, &QPushButton::clicked, this, &TfrmS1p::btnS11Click);
    connect(m_s21, &QPushButton::clicked, this, &TfrmS1p::btnGetS21Click);
    connect(m_close, &QPushButton::clicked, this, &TfrmS1p::btnCloseClick);
    adjustSize();
}

void TfrmS1p::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimized
    // window; the typed fields are then kept.
    if (!event->spontaneous()) m_fields->clearFields();
}

void TfrmS1p::btnGetS21Click() {
    m_sdsParam.filters = QStringList{QStringLiteral("S-parameter files (*.s1p)"), QStringLiteral("All files (*.*)")};
    m_sdsParam.defaultSuffix = QStringLiteral("s1p");
    save(S1pForm::S21MagnitudeAngle);
}

void TfrmS1p::save(S1pForm form) {
    if (!m_session.FirstSweepDone) return;
    TouchstoneHeader header = m_fields->header();
    // Calling an empty std::function throws, so the notes are asked for only when a source was
    // set.
    if (m_dataNotes) header.notes = m_dataNotes();
    m_sdsParam.folder = m_exportFolder;
    m_sdsParam.fileName.clear();
    const std::optional<QString> path = m_dialogs.getSaveFileName(m_sdsParam);
    if (!path) return;
    const MeasDataType& meas = m_session.MeasData;
    const int last = m_session.StepsToScan;
    const Status written =
        writeFileFormatted(*path, [&](QIODevice& out) { return writeS1p(out, header, meas, last, form); });
    if (!written) m_messages.show(written.error(), MessageKind::Error);
}

}  // namespace corvane
