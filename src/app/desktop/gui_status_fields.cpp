#include "app/desktop/gui_status_fields.h"

#include <QStatusBar>

#include "app/desktop/frm_main.h"
#include "ui/display/elided_label.h"

namespace corvane {

namespace {
ElidedLabel* makeField(TfrmMain& main, const char* name) {
    auto* field = new ElidedLabel(main.statusBar());
    field->setObjectName(QString::fromLatin1(name));
    field->setFrameShape(QFrame::StyledPanel);
    field->setAlignment(Qt::AlignCenter);
    if (const QLabel* panel = main.statusPanel(0)) field->setFont(panel->font());
    main.statusBar()->addPermanentWidget(field);
    return field;
}
}  // namespace

StatusFields::StatusFields(TfrmMain& main)
    : QObject(&main),
      m_calibration(makeField(main, "StatusCalibration")),
      m_connection(makeField(main, "StatusConnection")) {}

void StatusFields::showCalibration(ActiveSetState::State state, const QString& comment) {
    m_calibration->setText(activeSetStatusText(state));
    m_calibration->setHint(activeSetCaption(comment, state == ActiveSetState::State::Modified));
    // Only what needs the user's attention takes room from the read-outs: a set from a file, as it is
    // there, is what the chart caption already names.
    m_calibration->setVisible(state == ActiveSetState::State::Modified || state == ActiveSetState::State::Default);
}

void StatusFields::showConnection(const QString& text) { m_connection->setText(text); }

}  // namespace corvane
