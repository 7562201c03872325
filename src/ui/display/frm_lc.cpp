/*
 * Shows an equivalent inductance and capacitance in two rows that can be hidden separately.
 * showReactance converts a reactance and hands the result to showValues, which callers with
 * finished values can use directly. Text and visibility are set independently, so a row can be
 * visible while still holding an earlier value.
 */
#include "ui/display/frm_lc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "display/chart_readout.h"

namespace corvane {

namespace {

// Hands back the value label through the reference and returns the row that owns it, so hiding the
// row hides caption, value and unit together.
QWidget* fieldRow(const QString& caption, const QString& unit, QLabel*& value, const QString& name, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* captionLabel = new QLabel(caption, row);
    captionLabel->setMinimumWidth(80);
    value = new QLabel(QStringLiteral("0.000"), row);
    value->setObjectName(name);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(90);
    value->setFrameShape(QFrame::StyledPanel);
    // One line high whichever rows are shown: the window keeps its size when a row is hidden.
    value->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(captionLabel);
    layout->addWidget(value, 1);
    layout->addWidget(new QLabel(unit, row));
    return row;
}

}  // namespace

TfrmLC::TfrmLC(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frmLC"));
    setWindowTitle(QStringLiteral("L/C values"));
    auto* layout = new QVBoxLayout(this);
    m_rowL = fieldRow(QStringLiteral("Inductance"), QStringLiteral("uH"), m_nlL, QStringLiteral("nlL"), this);
    m_rowC = fieldRow(QStringLiteral("Capacitance"), QStringLiteral("pF"), m_nlC, QStringLiteral("nlC"), this);
    layout->addWidget(m_rowL);
    layout->addWidget(m_rowC);
    layout->addStretch(1);
    resize(260, 90);
}

void TfrmLC::showValues(bool inductanceVisible, bool capacitanceVisible, std::optional<double> inductanceUH,
                        std::optional<double> capacitancePF) {
    const QLocale locale;
    if (inductanceUH) m_nlL->setText(chart::formatFixed(*inductanceUH, 3, locale));
    if (capacitancePF) m_nlC->setText(chart::formatFixed(*capacitancePF, 3, locale));
    m_rowL->setVisible(inductanceVisible);
    m_rowC->setVisible(capacitanceVisible);
}

void TfrmLC::showReactance(double fMHz, double x) {
    // For x = 50 ohms at 10 MHz, L = 50 / (2π·10), shown as 0.796 uH with only the inductance row
    // visible. At x = 0 both rows are visible but neither value is given, so both keep their old
    // text.
    const chart::LcValues v = chart::lcFromReactance(x, fMHz);
    showValues(v.showInductance, v.showCapacitance, v.inductanceUH, v.capacitancePF);
}

// isHidden reports the row's own flag; isVisible would also be false whenever the window itself is
// not on screen.
bool TfrmLC::inductanceShown() const { return !m_rowL->isHidden(); }
bool TfrmLC::capacitanceShown() const { return !m_rowC->isHidden(); }

}  // namespace corvane
