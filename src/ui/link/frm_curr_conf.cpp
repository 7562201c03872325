/*
 * Draws the configuration as groups of captioned labels, built from nothing at each refresh.
 * refresh takes a snapshot into m_shown and makes the widgets from it; shownValue searches the
 * same snapshot, so it answers with what is on screen even if the session has changed since.
 */
#include "ui/link/frm_curr_conf.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ui/link/close_button_row.h"

namespace corvane {

TfrmCurrConf::TfrmCurrConf(Session& session, QWidget* parent) : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("frmCurrConf"));
    setWindowTitle(QStringLiteral("Corvane - current configuration"));
    setModal(true);
    m_layout = new QVBoxLayout(this);
    // The stretch and the button row go in first; refresh later inserts the body above them.
    m_layout->addStretch();
    m_layout->addLayout(closeButtonRow(this));
    refresh();
}

void TfrmCurrConf::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) refresh();
}

void TfrmCurrConf::refresh() {
    // Until a link provider is set, as during construction, a default LinkConfig stands in.
    m_shown = currentConfiguration(m_session, m_link ? m_link() : LinkConfig());
    // Deleting the body removes its groups and its place in the layout. On the first call it is
    // null, which delete ignores.
    delete m_body;
    m_body = new QWidget(this);
    // Two columns of groups: the sets on the left, the sweep and the instrument on the right.
    auto* grid = new QGridLayout(m_body);
    grid->setContentsMargins(0, 0, 0, 0);
    const int places[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int g = 0; g < m_shown.size(); ++g) {
        auto* box = new QGroupBox(m_shown[g].title, m_body);
        auto* form = new QFormLayout(box);
        for (const ConfigRow& row : m_shown[g].rows) {
            auto* value = new QLabel(row.value, box);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // A comment may be long: it wraps; the numbers keep their line.
            if (row.caption == QLatin1String("Comment")) {
                value->setWordWrap(true);
                const QFontMetrics fm = value->fontMetrics();
                // A wrapping label could shrink to a narrow column. A short comment asks for its
                // own width plus 2 pixels, a long one for the width of 40 letters x.
                value->setMinimumWidth(
                    std::min(fm.horizontalAdvance(row.value) + 2, fm.horizontalAdvance(QString(40, QLatin1Char('x')))));
            }
            form->addRow(row.caption, value);
        }
        const int* at = places[std::min(g, 3)];
        grid->addWidget(box, at[0], at[1]);
    }
    // The empty row 2 takes the spare height, so the groups keep their natural size.
    grid->setRowStretch(2, 1);
    m_layout->insertWidget(0, m_body);
}

QString TfrmCurrConf::shownValue(const QString& group, const QString& caption) const {
    for (const ConfigGroup& g : m_shown)
        if (g.title == group)
            for (const ConfigRow& r : g.rows)
                if (r.caption == caption) return r.value;
    return QString();
}

}  // namespace corvane
