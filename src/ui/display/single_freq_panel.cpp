/*
 * Builds the two instrument panels and the fixed look of their meters. The children belong to
 * their panel and sit in no Qt layout: each resize computes their rectangles afresh through free
 * functions. In SingleFreqPanel a changed line text does the same, because the lines' size hints
 * are inputs of the layout.
 */
#include "ui/display/single_freq_panel.h"

#include <QSlider>

#include "display/single_freq_readout.h"
#include "ui/display/dot_matrix_widget.h"
#include "ui/display/meter_widget.h"

namespace corvane {

namespace {

// Red is in the low byte and blue in the high one: 0x00FFFF is red plus green, hence yellow, and
// 0x800000 is a half-bright blue.
constexpr chart::ColorRef kLime = 0x00FF00;
constexpr chart::ColorRef kYellow = 0x00FFFF;
constexpr chart::ColorRef kNavy = 0x800000;
constexpr chart::ColorRef kWhite = 0xFFFFFF;

}  // namespace

MeterSettings swrMeterSettings() {
    MeterSettings m;
    m.caption = QStringLiteral("SWR");
    m.scale = MeterScale{1, 30, true, 10, true};
    m.background = kWhite;
    // Two thresholds part the scale into three bands, so bandColours holds one entry more: lime up
    // to 2, yellow from 2 to 3, red above.
    m.thresholds = {2, 3};
    m.bandColours = {kLime, kYellow, chart::kRed};
    m.scaleColour = kNavy;
    m.captionColour = chart::kRed;
    return m;
}

// Thresholds, band colours and caption colour are not set here and keep the defaults of
// MeterSettings.
MeterSettings impedanceMeterSettings() {
    MeterSettings m;
    m.caption = QStringLiteral("ohms");
    m.scale = MeterScale{1, 500, true, 5, false};
    m.background = kWhite;
    m.scaleColour = chart::kBlack;
    return m;
}

MeterSettings fieldStrengthMeterSettings() {
    MeterSettings m;
    m.caption = QStringLiteral("FSM");
    m.scale = MeterScale{0, 10, false, 5, false};
    m.background = kWhite;
    // Zero or more decimals makes MeterWidget print the value on the dial; with 2, a value of
    // 3.14159 reads 3.14 in a locale with a decimal point.
    m.valueDecimals = 2;
    return m;
}

SingleFreqPanel::SingleFreqPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlSingleFreq"));
    m_rlLine1 = new DotMatrixLine(this);
    m_rlLine1->setObjectName(QStringLiteral("rlLine1"));
    m_rlLine2 = new DotMatrixLine(this);
    m_rlLine2->setObjectName(QStringLiteral("rlLine2"));
    m_mSWR2 = new MeterWidget(this);
    m_mSWR2->setObjectName(QStringLiteral("mSWR2"));
    m_mSWR2->setSettings(swrMeterSettings());
    m_mrImp = new MeterWidget(this);
    m_mrImp->setObjectName(QStringLiteral("mrImp"));
    m_mrImp->setSettings(impedanceMeterSettings());
    m_tbMFJ = new QSlider(Qt::Horizontal, this);
    m_tbMFJ->setObjectName(QStringLiteral("tbMFJ"));
    m_tbMFJ->setRange(0, 800);
    m_tbMFJ->setPageStep(10);
    m_tbMFJ->setTickInterval(50);
    m_tbMFJ->setTickPosition(QSlider::TicksAbove);
    m_tbMFJ->setToolTip(QStringLiteral("Move the pointer to show values at different frequencies in the scan range"));
    // Connected only once all five children exist, because the slot uses every one of them.
    connect(m_rlLine1, &DotMatrixLine::textChanged, this, &SingleFreqPanel::ScaleInstrumentPanel);
    connect(m_rlLine2, &DotMatrixLine::textChanged, this, &SingleFreqPanel::ScaleInstrumentPanel);
}

void SingleFreqPanel::ScaleInstrumentPanel() {
    // The qualifier selects the free function, which the member of the same name would otherwise
    // hide. The size hints are read at each call, so the layout follows the present texts.
    const InstrumentPanelLayout l = corvane::ScaleInstrumentPanel(size(), m_rlLine1->sizeHint(), m_rlLine2->sizeHint(),
                                                                  m_tbMFJ->sizeHint().height());
    m_rlLine1->setGeometry(l.line1);
    m_rlLine2->setGeometry(l.line2);
    m_mSWR2->setGeometry(l.swrMeter);
    m_mrImp->setGeometry(l.impMeter);
    m_tbMFJ->setGeometry(l.slider);
}

void SingleFreqPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ScaleInstrumentPanel();
}

FsmPanel::FsmPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlFSM"));
    m_mFSM = new MeterWidget(this);
    m_mFSM->setObjectName(QStringLiteral("mFSM"));
    m_mFSM->setSettings(fieldStrengthMeterSettings());
}

void FsmPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The constructor sets no geometry because Qt delivers a resize event before the panel is
    // first shown.
    m_mFSM->setGeometry(fieldStrengthMeterRect(size()));
}

}  // namespace corvane
