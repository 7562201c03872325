/*
 * Runs the transmission calibration window with two frames, open and through. A button hands its
 * calSett value to measureStandard, which starts the acquisition; the Fillrc methods draw the
 * readings that TraCal holds, using the step count CalibStepsT. Saving, loading and the
 * acquisition itself come from the base class, and the overridden hooks redraw the charts and
 * switch the buttons.
 */
#include "ui/calibration/frm_tra_calib.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/session.h"
#include "ui/calibration/cal_standard_frame_widget.h"

namespace corvane {

TfrmTraCalib::TfrmTraCalib(Session& session, Messages& messages, Clock& clock, QString calibrationFolder,
                           QString dataFolder, QWidget* parent)
    : CalibrationWindow(session, messages, clock, std::move(calibrationFolder), std::move(dataFolder),
                        CalKind::Transmission, parent) {
    setObjectName(QStringLiteral("frmTraCalib"));
    setWindowTitle(QStringLiteral("Calibration - transmission"));
    commentField()->setObjectName(QStringLiteral("edtCommentT"));
    saveButton()->setObjectName(QStringLiteral("btnSaveTra"));
    loadButton()->setObjectName(QStringLiteral("btnLoadTra"));

    auto* frames = new QWidget(this);
    m_open = new CalStandardFrame(QStringLiteral("Open"), QStringLiteral("OPEN"),
                                  QStringLiteral("No connection between DUT and DET"), QStringLiteral("btnTraOpen"),
                                  QStringLiteral("Cal &Open"), frames);
    m_open->setToolTip(QStringLiteral("Crosstalk"));
    m_through = new CalStandardFrame(QStringLiteral("Through"), QStringLiteral("THROUGH"),
                                     QStringLiteral("A short coax cable to be connected between DUT and DET"),
                                     QStringLiteral("btnTraThrough"), QStringLiteral("Cal &Through"), frames);
    // The range depends neither on the standard nor on the extender, so it is set once here and
    // the fill and clear methods leave it alone, unlike in the reflection window.
    const ChartRange range = traChartRange();
    for (CalStandardFrame* f : {m_open, m_through}) f->chart()->setVerticalRange(range.min, range.max);
    auto* row = new QHBoxLayout(frames);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_open);
    row->addWidget(m_through);
    finishLayout(frames);
    resize(640, 420);

    connect(m_open->button(), &QPushButton::clicked, this, &TfrmTraCalib::btnTraOpenClick);
    connect(m_through->button(), &QPushButton::clicked, this, &TfrmTraCalib::btnTraThroughClick);
}

void TfrmTraCalib::btnTraOpenClick() { measureStandard(kCalSettTraOpen); }
void TfrmTraCalib::btnTraThroughClick() { measureStandard(kCalSettTraThrough); }

// Ignored while a measurement runs. The label is emptied after the start, so no count from an
// earlier measurement stands beside the new one; this class does not connect byteCountChanged to
// follow the bytes.
void TfrmTraCalib::measureStandard(int calSett) {
    if (acquisition().measuring()) return;
    acquisition().measure(calSett);
    byteCountLabel()->clear();
}

void TfrmTraCalib::FillrcOpenT() {
    QVector<float> re;
    QVector<float> im;
    readingsOf(m_session.TraCal.OpenReIm, m_session.CalibStepsT, re, im);
    m_open->chart()->setReadings(re, im);
}

void TfrmTraCalib::FillrcThroughT() {
    QVector<float> re;
    QVector<float> im;
    readingsOf(m_session.TraCal.ThroughReIm, m_session.CalibStepsT, re, im);
    m_through->chart()->setReadings(re, im);
}

void TfrmTraCalib::FillCharts() {
    FillrcOpenT();
    FillrcThroughT();
}

void TfrmTraCalib::clearCharts() {
    m_open->chart()->clear(m_session.CalibStepsT);
    m_through->chart()->clear(m_session.CalibStepsT);
}

// Any value other than open redraws the through chart, so a further standard would need its own
// branch here.
void TfrmTraCalib::onStandardStored(int calSett) {
    if (calSett == kCalSettTraOpen)
        FillrcOpenT();
    else
        FillrcThroughT();
}

// Both measuring buttons go off together, since the two standards share one acquisition.
void TfrmTraCalib::onMeasuringChanged(bool measuring) {
    CalibrationWindow::onMeasuringChanged(measuring);
    for (CalStandardFrame* f : {m_open, m_through}) f->button()->setEnabled(!measuring);
}

// The transmission window closes when the set list returns.
void TfrmTraCalib::onLoadReturned() {
    // The charts are redrawn from TraCal first, as the set list may have made another set active.
    FillCharts();
    reject();
}

}  // namespace corvane
