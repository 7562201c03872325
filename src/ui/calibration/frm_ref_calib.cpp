/*
 * Runs the reflection calibration window: three frames, each with a chart and a button, for the
 * open, short and load standards. A calSett value is the key throughout: a button passes it to
 * measureStandard, which sets the chart's range and starts the acquisition, and fill uses it to
 * draw what RefCal holds for that standard. The comment field, the save and load buttons and the
 * acquisition come from the base class, whose hooks are overridden here to keep the charts and
 * buttons in step.
 */
#include "ui/calibration/frm_ref_calib.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/session.h"
#include "ui/calibration/cal_standard_frame_widget.h"

namespace corvane {

namespace {
// The standard's word serves twice, for the frame and for its hint: with "OPEN" the hint reads:
// The "OPEN" calibration standard is connected to DUT.
CalStandardFrame* makeFrame(const QString& caption, const QString& standard, const QString& buttonName,
                            const QString& buttonText, QWidget* parent) {
    auto* frame = new CalStandardFrame(
        caption, standard, QStringLiteral("The \"%1\" calibration standard is connected to DUT").arg(standard),
        buttonName, buttonText, parent);
    frame->chart()->setAxisCaption(QStringLiteral("A/D units"));
    return frame;
}
}  // namespace

TfrmRefCalib::TfrmRefCalib(Session& session, Messages& messages, Clock& clock, QString calibrationFolder,
                           QString dataFolder, QWidget* parent)
    : CalibrationWindow(session, messages, clock, std::move(calibrationFolder), std::move(dataFolder),
                        CalKind::Reflection, parent) {
    setObjectName(QStringLiteral("frmRefCalib"));
    setWindowTitle(QStringLiteral("Calibration - reflection"));
    commentField()->setObjectName(QStringLiteral("edtCommentR"));
    saveButton()->setObjectName(QStringLiteral("btnSaveRef"));
    loadButton()->setObjectName(QStringLiteral("btnLoadRef"));

    auto* frames = new QWidget(this);
    m_open = makeFrame(QStringLiteral("Open"), QStringLiteral("OPEN"), QStringLiteral("btnRefOpen"),
                       QStringLiteral("Cal O&pen"), frames);
    m_short = makeFrame(QStringLiteral("Short"), QStringLiteral("SHORT"), QStringLiteral("btnRefShort"),
                        QStringLiteral("Cal &Short"), frames);
    m_loadStd = makeFrame(QStringLiteral("Load"), QStringLiteral("LOAD"), QStringLiteral("btnRefLoad"),
                          QStringLiteral("Cal &Load"), frames);
    auto* row = new QHBoxLayout(frames);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_open);
    row->addWidget(m_short);
    row->addWidget(m_loadStd);
    finishLayout(frames);
    resize(900, 420);

    connect(m_open->button(), &QPushButton::clicked, this, &TfrmRefCalib::btnRefOpenClick);
    connect(m_short->button(), &QPushButton::clicked, this, &TfrmRefCalib::btnRefShortClick);
    connect(m_loadStd->button(), &QPushButton::clicked, this, &TfrmRefCalib::btnRefLoadClick);
    // The reflection window shows the count as the bytes arrive.
    connect(&acquisition(), &CalibrationAcquisition::byteCountChanged, this, &TfrmRefCalib::showByteCount);
    // Has to follow the creation of the three frames, since it reaches their charts through
    // frameOf and the frame pointers have no value before that. The base constructor could not do
    // this, as the overrides of this class are not active while it runs.
    clearCharts();
}

void TfrmRefCalib::btnRefOpenClick() { measureStandard(kCalSettRefOpen); }
void TfrmRefCalib::btnRefShortClick() { measureStandard(kCalSettRefShort); }
void TfrmRefCalib::btnRefLoadClick() { measureStandard(kCalSettRefLoad); }

// A call during a running measurement is ignored, which also covers the public click methods when
// they are called directly and not through the disabled buttons. The range for measuring (last
// argument true) is set before the start; fill later puts in the range for stored readings.
void TfrmRefCalib::measureStandard(int calSett) {
    if (acquisition().measuring()) return;
    const ChartRange range = refChartRange(calSett, m_session.Extender, true);
    frameOf(calSett)->chart()->setVerticalRange(range.min, range.max);
    acquisition().measure(calSett);
}

// A value other than short or load gives the open frame. fill picks its readings with the same
// fallback, and the two must stay alike, or one standard's readings would land in another's chart.
CalStandardFrame* TfrmRefCalib::frameOf(int calSett) const {
    if (calSett == kCalSettRefShort) return m_short;
    if (calSett == kCalSettRefLoad) return m_loadStd;
    return m_open;
}

void TfrmRefCalib::fill(int calSett) {
    const CalReIm& reIm = calSett == kCalSettRefShort  ? m_session.RefCal.ShortReIm
                          : calSett == kCalSettRefLoad ? m_session.RefCal.LoadReIm
                                                       : m_session.RefCal.OpenReIm;
    CalStandardChart* chart = frameOf(calSett)->chart();
    const ChartRange range = refChartRange(calSett, m_session.Extender, false);
    chart->setVerticalRange(range.min, range.max);
    QVector<float> re;
    QVector<float> im;
    readingsOf(reIm, m_session.CalibStepsR, re, im);
    chart->setReadings(re, im);
}

void TfrmRefCalib::FillrcOpenR() { fill(kCalSettRefOpen); }
void TfrmRefCalib::FillrcShortR() { fill(kCalSettRefShort); }
void TfrmRefCalib::FillrcLoadR() { fill(kCalSettRefLoad); }

void TfrmRefCalib::FillCharts() {
    FillrcOpenR();
    FillrcShortR();
    FillrcLoadR();
}

// Sets the range for stored readings, as fill does, so a range left over from a measurement goes
// together with the curves.
void TfrmRefCalib::clearCharts() {
    for (int calSett : {kCalSettRefOpen, kCalSettRefShort, kCalSettRefLoad}) {
        CalStandardChart* chart = frameOf(calSett)->chart();
        chart->clear(m_session.CalibStepsR);
        const ChartRange range = refChartRange(calSett, m_session.Extender, false);
        chart->setVerticalRange(range.min, range.max);
    }
}

void TfrmRefCalib::onStandardStored(int calSett) { fill(calSett); }

void TfrmRefCalib::onMeasuringChanged(bool measuring) {
    CalibrationWindow::onMeasuringChanged(measuring);
    for (CalStandardFrame* f : {m_open, m_short, m_loadStd}) f->button()->setEnabled(!measuring);
}

// The set list may have made another set active: show its readings. This window stays open.
void TfrmRefCalib::onLoadReturned() { FillCharts(); }

}  // namespace corvane
