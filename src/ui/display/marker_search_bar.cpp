/*
 * Offers the controls of a marker search and turns clicks into signals; it does not search itself.
 * The minimum and maximum signals carry the selected curve's trace number, the bandwidth signal
 * the level. The reflection flag given at construction decides whether that level is an SWR or a
 * distance in dB. Text for the result comes back through setReadout.
 */
#include "ui/display/marker_search_bar.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace corvane {

MarkerSearchBar::MarkerSearchBar(std::vector<std::pair<int, QString>> curves, bool reflection, QWidget* parent)
    : QWidget(parent), m_reflection(reflection) {
    setObjectName(QStringLiteral("markerSearch"));
    m_cbCurve = new QComboBox(this);
    m_cbCurve->setObjectName(QStringLiteral("cbSearchCurve"));
    // The trace number travels as item data, so curve() returns 7 or 8, say, whatever the caption
    // or the place in the list.
    for (const auto& [trace, caption] : curves) m_cbCurve->addItem(caption, trace);
    m_btnMin = new QPushButton(QStringLiteral("To mi&nimum"), this);
    m_btnMin->setObjectName(QStringLiteral("btnToMinimum"));
    m_btnMin->setToolTip(QStringLiteral("Places the page's first marker on the curve's lowest point"));
    m_btnMax = new QPushButton(QStringLiteral("To ma&ximum"), this);
    m_btnMax->setObjectName(QStringLiteral("btnToMaximum"));
    m_btnMax->setToolTip(QStringLiteral("Places the page's first marker on the curve's highest point"));

    m_nioLevel = new QDoubleSpinBox(this);
    m_nioLevel->setObjectName(QStringLiteral("nioBandLevel"));
    m_nioLevel->setAlignment(Qt::AlignRight);
    if (reflection) {
        // The level is an SWR here. The range starts just above 1, the value of a perfect match,
        // below which no SWR can lie.
        m_nioLevel->setRange(1.01, 100);
        m_nioLevel->setDecimals(2);
        m_nioLevel->setSingleStep(0.1);
        m_nioLevel->setValue(2);
    } else {
        // The level is a distance below the peak, entered as a positive number: with the peak at
        // -2 dB, 3 stands for -5 dB.
        m_nioLevel->setRange(0.1, 60);
        m_nioLevel->setDecimals(1);
        m_nioLevel->setSingleStep(1);
        m_nioLevel->setValue(3);
        m_nioLevel->setSuffix(QStringLiteral(" dB"));
    }
    m_btnBand = new QPushButton(QStringLiteral("&Bandwidth"), this);
    m_btnBand->setObjectName(QStringLiteral("btnBandwidth"));
    m_btnBand->setToolTip(reflection
                              ? QStringLiteral("Places the page's two markers where the SWR rises above the level "
                                               "on each side of its minimum")
                              : QStringLiteral("Places the page's two markers where the transmission falls this far "
                                               "below its peak"));
    m_lblBand = new QLabel(this);
    m_lblBand->setObjectName(QStringLiteral("lblBandwidth"));
    m_lblBand->setWordWrap(true);
    // Lets the user select the result with the mouse and copy it.
    m_lblBand->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("Search"), this), 0, 0);
    grid->addWidget(m_cbCurve, 0, 1);
    grid->addWidget(m_btnMin, 0, 2);
    grid->addWidget(m_btnMax, 0, 3);
    grid->addWidget(new QLabel(reflection ? QStringLiteral("SWR <=") : QStringLiteral("Level -"), this), 1, 0);
    grid->addWidget(m_nioLevel, 1, 1);
    grid->addWidget(m_btnBand, 1, 2);
    grid->addWidget(m_lblBand, 2, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    // These handlers read the curve and the level when the click comes, so each signal carries
    // what is set at that moment.
    connect(m_btnMin, &QPushButton::clicked, this, [this] { emit toMinimumClicked(curve()); });
    connect(m_btnMax, &QPushButton::clicked, this, [this] { emit toMaximumClicked(curve()); });
    connect(m_btnBand, &QPushButton::clicked, this, [this] { emit bandwidthClicked(level()); });
}

// With an empty list there is no current data, and the result is 0.
int MarkerSearchBar::curve() const { return m_cbCurve->currentData().toInt(); }

// Selects by trace number rather than by position. A trace that is not in the list returns false
// and leaves the selection unchanged.
bool MarkerSearchBar::setCurve(int trace) {
    const int i = m_cbCurve->findData(trace);
    if (i < 0) return false;
    m_cbCurve->setCurrentIndex(i);
    return true;
}

double MarkerSearchBar::level() const { return m_nioLevel->value(); }

void MarkerSearchBar::setLevel(double level) { m_nioLevel->setValue(level); }

void MarkerSearchBar::setReadout(const QString& text) { m_lblBand->setText(text); }

QString MarkerSearchBar::readout() const { return m_lblBand->text(); }

}  // namespace corvane
