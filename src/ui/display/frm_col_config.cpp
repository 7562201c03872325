/*
 * Builds a dialog that edits the chart colours and keeps its working copy in m_swatchValues, apart
 * from the session. Showing the dialog loads that copy from the session, a click on a button or
 * swatch changes one entry through itemClicked, and saving writes the whole copy back. Every
 * change goes through paintSwatch, which keeps the stored value and the visible colour equal. The
 * button, swatch and value of one colour share an index, the colour's id cast to size_t.
 */
#include "ui/display/frm_col_config.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/session.h"

namespace corvane {

TfrmColConfig::TfrmColConfig(Session& session, QWidget* parent) : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("frmColConfig"));
    setWindowTitle(QStringLiteral("Color configurations"));
    setModal(true);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    int column = 0;
    for (const ChartColourEntry& e : chartColourTable()) {
        const auto i = static_cast<size_t>(e.id);
        auto* b = new QPushButton(QString::fromLatin1(e.caption), this);
        // The button takes the swatch's object name with its first character replaced by "btn".
        b->setObjectName(QStringLiteral("btn") + QString::fromLatin1(e.swatch).mid(1));
        if (*e.hint) b->setToolTip(QString::fromLatin1(e.hint));
        b->setAutoDefault(false);
        // The id is captured by value, so each button keeps its own colour after the loop has
        // moved on.
        connect(b, &QPushButton::clicked, this, [this, id = e.id] { itemClicked(id); });
        auto* s = new QFrame(this);
        s->setObjectName(QString::fromLatin1(e.swatch));
        s->setFrameShape(QFrame::Box);
        s->setMinimumHeight(36);
        s->setAutoFillBackground(true);
        if (*e.hint) s->setToolTip(QString::fromLatin1(e.hint));
        // A QFrame has no clicked signal, so its mouse events are routed through eventFilter.
        s->installEventFilter(this);
        // Each swatch has the width and place of its button.
        grid->addWidget(b, 0, column);
        grid->addWidget(s, 1, column);
        ++column;
        m_buttons[i] = b;
        m_swatches[i] = s;
    }

    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("cbColors"));
    m_list->setPlaceholderText(QStringLiteral("Select color"));
    for (const NamedColour& n : namedColours()) {
        if (n.withImage) {
            QPixmap image(14, 14);
            image.fill(colourOfRef(n.colourRef));
            m_list->addItem(QIcon(image), QString::fromLatin1(n.name));
        } else {
            m_list->addItem(QString::fromLatin1(n.name));
        }
    }
    // Adding items to an empty combo box selects the first one; index -1 undoes that and lets the
    // placeholder show.
    m_list->setCurrentIndex(-1);
    m_list->setMinimumContentsLength(14);

    m_btnDefault = new QPushButton(QStringLiteral("Default colors"), this);
    m_btnDefault->setObjectName(QStringLiteral("btnDefaultColors"));
    m_btnSave = new QPushButton(QStringLiteral("&Save"), this);
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnClose = new QPushButton(QStringLiteral("&Close"), this);
    m_btnClose->setObjectName(QStringLiteral("Button2"));
    // Push buttons in a dialog are auto-default, so Enter could otherwise press one of them by
    // accident.
    for (QPushButton* b : {m_btnDefault, m_btnSave, m_btnClose}) b->setAutoDefault(false);
    connect(m_btnDefault, &QPushButton::clicked, this, &TfrmColConfig::btnDefaultColorsClick);
    connect(m_btnSave, &QPushButton::clicked, this, &TfrmColConfig::btnSaveClick);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_list);
    bottom->addStretch(1);
    bottom->addWidget(m_btnDefault);
    bottom->addWidget(m_btnSave);
    bottom->addWidget(m_btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(bottom);

    // Until a name of the list has matched, the selection holds the window's face colour.
    m_colSel = refOfColour(palette().color(QPalette::Window));
    for (const ChartColourEntry& e : chartColourTable()) paintSwatch(e.id, e.builtIn);
}

ChartColours TfrmColConfig::swatchColours() const {
    ChartColours c;
    for (const ChartColourEntry& e : chartColourTable()) c.set(e.id, m_swatchValues[static_cast<size_t>(e.id)]);
    return c;
}

void TfrmColConfig::paintSwatch(ChartColour id, int colourRef) {
    const auto i = static_cast<size_t>(id);
    // The number is kept beside the palette because swatchColours reads it back from here and not
    // from the widget.
    m_swatchValues[i] = colourRef;
    QPalette p = m_swatches[i]->palette();
    p.setColor(QPalette::Window, colourOfRef(colourRef));
    m_swatches[i]->setPalette(p);
}

void TfrmColConfig::itemClicked(ChartColour id) {
    int named = 0;
    // The lookup writes to a local, so m_colSel changes only when the name matches; otherwise the
    // previous selection is painted again.
    if (namedColour(m_list->currentText(), &named)) m_colSel = named;
    paintSwatch(id, m_colSel);
}

void TfrmColConfig::btnDefaultColorsClick() {
    const ChartColours builtIn;
    // This reaches the session without waiting for a save, and closing with "&Close" afterwards
    // does not bring the old colours back.
    builtIn.toSession(m_session);
    for (const ChartColourEntry& e : chartColourTable()) paintSwatch(e.id, builtIn.value(e.id));
}

void TfrmColConfig::btnSaveClick() {
    // The session must be written before accept(), since the caller may read it as soon as the
    // dialog reports Accepted.
    swatchColours().toSession(m_session);
    accept();
}

void TfrmColConfig::showEvent(QShowEvent* event) {
    // Reloading here drops swatch changes left over from an earlier showing that was closed
    // without saving.
    const ChartColours now = ChartColours::fromSession(m_session);
    for (const ChartColourEntry& e : chartColourTable()) paintSwatch(e.id, now.value(e.id));
    QDialog::showEvent(event);
}

bool TfrmColConfig::eventFilter(QObject* watched, QEvent* event) {
    // The release of any mouse button counts as a click. Returning true ends the event here;
    // everything else goes on to QDialog.
    if (event->type() == QEvent::MouseButtonRelease)
        for (const ChartColourEntry& e : chartColourTable())
            if (watched == m_swatches[static_cast<size_t>(e.id)]) {
                itemClicked(e.id);
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

}  // namespace corvane
