/*
 * Collects seven line and load values as text, has them parsed and solved on "Calculate", and
 * shows the two pairs of lengths found. The optional m_match is the state behind the result
 * labels: clearResults() empties it and zeroes the labels, btnCalcClick() fills it, and
 * showResults() copies it out. Edits of an input clear a result at once, except while openWith()
 * fills several fields, when m_filling holds this back until one clear at the end. Failures in
 * parsing or solving end in a warning with the lengths still at zero.
 */
#include "ui/tools/frm_sstlm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "display/chart_readout.h"
#include "ui/tools/series_section_diagram_widget.h"

namespace corvane {

namespace {

QLabel* resultLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(80);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

}  // namespace

TfrmSSTLM::TfrmSSTLM(Messages& messages, QWidget* parent) : QWidget(parent, Qt::Tool), m_messages(messages) {
    setObjectName(QStringLiteral("frmSSTLM"));
    setWindowTitle(QStringLiteral("Series-Section Transmission Line Impedance Matching"));
    const QLocale locale;
    auto text = [&](double v, int decimals) { return chart::formatFixed(v, decimals, locale); };

    auto* fields = new QGridLayout;
    // Puts one input into grid columns 0 to 2 as label, field and unit; the velocity factors sit
    // beside Z0 and Z1 in columns 3 and 4.
    auto row = [&](int r, const char* label, QLineEdit* edit, const char* unit) {
        fields->addWidget(new QLabel(QString::fromLatin1(label), this), r, 0);
        fields->addWidget(edit, r, 1);
        fields->addWidget(new QLabel(QString::fromLatin1(unit), this), r, 2);
    };
    // Starting values are formatted in the user's locale, so 50 with one decimal reads 50.0 where
    // the decimal sign is a point. R Load and the frequency start empty because they depend on the
    // antenna or load at hand; X Load starts at zero.
    m_nioZ0 = addInput(QStringLiteral("nioZ0"), text(50, 1));
    m_nioVF1 = addInput(QStringLiteral("nioVF1"), text(0.66, 2));
    m_nioZ1 = addInput(QStringLiteral("nioZ1"), text(75, 1));
    m_nioVF2 = addInput(QStringLiteral("nioVF2"), text(0.79, 2));
    m_nioRL = addInput(QStringLiteral("nioRL"), QString());
    m_nioXL = addInput(QStringLiteral("nioXL"), text(0, 1));
    m_nioFreq = addInput(QStringLiteral("nioFreq"), QString());
    row(0, "Z0", m_nioZ0, "Ohms");
    fields->addWidget(new QLabel(QStringLiteral("Cable velocity factor"), this), 0, 3);
    fields->addWidget(m_nioVF1, 0, 4);
    row(1, "Z1", m_nioZ1, "Ohms");
    fields->addWidget(new QLabel(QStringLiteral("Cable velocity factor"), this), 1, 3);
    fields->addWidget(m_nioVF2, 1, 4);
    row(2, "R Load", m_nioRL, "Ohms");
    row(3, "X Load", m_nioXL, "Ohms");
    row(4, "Frequency", m_nioFreq, "MHz");

    auto* calc = new QPushButton(QStringLiteral("Calculate"), this);
    calc->setObjectName(QStringLiteral("btnCalc"));
    calc->setDefault(true);
    connect(calc, &QPushButton::clicked, this, &TfrmSSTLM::btnCalcClick);
    fields->addWidget(calc, 4, 4);

    auto* results = new QGroupBox(QStringLiteral("Lengths"), this);
    auto* rl = new QGridLayout(results);
    m_nlL1 = resultLabel(QStringLiteral("nlL1"), results);
    m_nlL2 = resultLabel(QStringLiteral("nlL2"), results);
    m_nlL1b = resultLabel(QStringLiteral("nlL1b"), results);
    m_nlL2b = resultLabel(QStringLiteral("nlL2b"), results);
    rl->addWidget(new QLabel(QStringLiteral("Length L1"), results), 0, 1);
    rl->addWidget(new QLabel(QStringLiteral("Length L2"), results), 0, 3);
    rl->addWidget(new QLabel(QStringLiteral("Solution 1"), results), 1, 0);
    rl->addWidget(m_nlL1, 1, 1);
    rl->addWidget(new QLabel(QStringLiteral("m"), results), 1, 2);
    rl->addWidget(m_nlL2, 1, 3);
    rl->addWidget(new QLabel(QStringLiteral("m"), results), 1, 4);
    rl->addWidget(new QLabel(QStringLiteral("Solution 2"), results), 2, 0);
    rl->addWidget(m_nlL1b, 2, 1);
    rl->addWidget(new QLabel(QStringLiteral("m"), results), 2, 2);
    rl->addWidget(m_nlL2b, 2, 3);
    rl->addWidget(new QLabel(QStringLiteral("m"), results), 2, 4);

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(results);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new SeriesSectionDiagramWidget(this), 1);
    layout->addLayout(right);
    // Needs the four result labels to exist, so it comes after they are created.
    clearResults();
    resize(720, 260);
}

// The starting text goes in through the QLineEdit constructor, before textChanged is connected.
// Setting it after the connection would run clearResults() while the result labels are still null,
// since the constructor of the window creates the inputs first.
QLineEdit* TfrmSSTLM::addInput(const QString& name, const QString& text) {
    auto* e = new QLineEdit(text, this);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-1000.000000")) + 12);
    e->setMaximumWidth(130);
    // Every change of an input makes the shown lengths stale.
    connect(e, &QLineEdit::textChanged, this, [this] {
        if (!m_filling) clearResults();
    });
    return e;
}

// Looks up by type as well as name, so an unknown name, or the name of a result label, gives null.
QLineEdit* TfrmSSTLM::input(const QString& name) const { return findChild<QLineEdit*>(name); }
QLabel* TfrmSSTLM::result(const QString& name) const { return findChild<QLabel*>(name); }

// Zeros in the labels mean that there is no result; lastMatch() tells this apart from a computed
// length of zero, as it is empty here.
void TfrmSSTLM::clearResults() {
    m_match.reset();
    const QString zero = chart::formatFixed(0, 3, QLocale());
    for (QLabel* l : {m_nlL1, m_nlL2, m_nlL1b, m_nlL2b}) l->setText(zero);
}

// Requires m_match to hold a value, which btnCalcClick() checks before calling; dereferencing an
// empty optional is undefined.
void TfrmSSTLM::showResults() {
    const QLocale locale;
    m_nlL1->setText(chart::formatFixed(m_match->first.l1Metres, 3, locale));
    m_nlL2->setText(chart::formatFixed(m_match->first.l2Metres, 3, locale));
    m_nlL1b->setText(chart::formatFixed(m_match->second.l1Metres, 3, locale));
    m_nlL2b->setText(chart::formatFixed(m_match->second.l2Metres, 3, locale));
}

void TfrmSSTLM::openWith(std::optional<double> fMHz, std::optional<double> rLoad, std::optional<double> xLoad) {
    const QLocale locale;
    // Without the flag, each setText() that changes a field would clear the results separately.
    // Z0, Z1 and the velocity factors are not touched and keep what the user last entered.
    m_filling = true;
    // The frequency keeps the read-out's six decimals: a sweep point may lie between hundredths.
    m_nioFreq->setText(fMHz ? chart::formatFixed(*fMHz, 6, locale) : QString());
    m_nioRL->setText(rLoad ? chart::formatFixed(*rLoad, 2, locale) : QString());
    m_nioXL->setText(xLoad ? chart::formatFixed(*xLoad, 1, locale) : QString());
    m_filling = false;
    // Has to be called explicitly, because the change signals above were ignored and old lengths
    // would otherwise stand beside the new load.
    clearResults();
    show();
    raise();
    activateWindow();
}

void TfrmSSTLM::btnCalcClick() {
    // Clearing first means that both early returns below leave zeros and an empty m_match, not the
    // lengths of an earlier calculation.
    clearResults();
    // The texts are passed by position, so their order must stay that of the fields in the input
    // type: Z0, VF1, Z1, VF2, R, X, frequency.
    const Result<SeriesSectionInput> in =
        readSeriesSectionInput({m_nioZ0->text(), m_nioVF1->text(), m_nioZ1->text(), m_nioVF2->text(), m_nioRL->text(),
                                m_nioXL->text(), m_nioFreq->text()});
    if (!in) {
        m_messages.show(in.error(), MessageKind::Warning);
        return;
    }
    m_match = seriesSectionMatch(in.value());
    if (!m_match) {
        m_messages.show(kSeriesSectionNoSolution, MessageKind::Warning);
        return;
    }
    showResults();
}

// The base class handles the event first; closed() then lets the opener react.
void TfrmSSTLM::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

}  // namespace corvane
