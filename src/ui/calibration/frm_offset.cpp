/*
 * Lets the user try a delay on the last reflection sweep and then move the reference plane of a
 * reflection calibration set by it. m_logic holds the sweep's points, the trial delay and a
 * working copy of the set; the window forwards clicks to it and redraws from it. openFor() starts
 * afresh with a sweep and a copy, the delay buttons act on the trial on the left, and the buttons
 * on the right change the copy. Nothing reaches the set file until the copy is written back, and
 * closing the window drops the copy.
 */
#include "ui/calibration/frm_offset.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "calibration/cal_files.h"
#include "core/data_folder_lock.h"
#include "core/messages.h"
#include "core/session.h"
#include "ui/calibration/cal_data_chart_widget.h"
#include "ui/calibration/number_field.h"
#include "ui/display/smith_chart_widget.h"

namespace corvane {

namespace {

constexpr int kTrialTraceClass = 200;
const QColor kTrialColour(0, 0, 160);

}  // namespace

TfrmOffset::TfrmOffset(Session& session, Messages& messages, QString dataFolder, QString calibrationFolder,
                       QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_dataFolder(std::move(dataFolder)),
      m_calibrationFolder(std::move(calibrationFolder)) {
    setObjectName(QStringLiteral("frmOffset"));
    setWindowTitle(QStringLiteral("Moving calibration"));

    // Left: the trial on the last sweep.
    auto* trial = new QGroupBox(QStringLiteral("Last sweep"), this);
    m_scTrim = new SmithChartWidget(trial);
    m_scTrim->setObjectName(QStringLiteral("scTrim"));
    m_scTrim->setMargins(SmithMargins{5, 5, 5, 5});
    // Full reflection lies on the circle of radius 1, so a range of 1.2 to each side leaves a
    // margin of 0.2 around the chart.
    m_scTrim->SetRange(-1.2, -1.2, 1.2, 1.2);
    m_scTrim->setMinimumSize(240, 240);
    m_nioLen = makeNumberField(QStringLiteral("nioLen"), -100, 100, 12, 0, trial);
    m_nioLen->setVisible(false);  // the trial delay in seconds is kept, and shown as a length
    m_numLab1 = makeReadoutLabel(QStringLiteral("NumLab1"), QString(), trial);
    auto* turns = new QHBoxLayout;
    // The hints spell out the steps as text, so a change of kTrialBigStep or kTrialSmallStep has
    // to be repeated there.
    const struct {
        const char* name;
        const char* text;
        Extended seconds;
        const char* hint;
    } trialButtons[] = {
        {"btnMinusMinus", "--", -kTrialBigStep, "Turn back by 0.5 ns"},
        {"btnMinus", "-", -kTrialSmallStep, "Turn back by 0.05 ns"},
        {"btnPlus", "+", kTrialSmallStep, "Turn by 0.05 ns"},
        {"btnPlusPlus", "++", kTrialBigStep, "Turn by 0.5 ns"},
    };
    for (const auto& b : trialButtons) {
        QPushButton* button =
            makeButton(QString::fromLatin1(b.name), QString::fromLatin1(b.text), QString::fromLatin1(b.hint));
        // Copied for the lambda, because b refers to an array that is gone when the constructor
        // returns, long before the first click.
        const Extended seconds = b.seconds;
        connect(button, &QPushButton::clicked, this, [this, seconds] { tryDelay(seconds); });
        turns->addWidget(button);
    }
    QPushButton* getData = makeButton(QStringLiteral("btnGetData"), QStringLiteral("Get data"),
                                      QStringLiteral("Take the last sweep again"));
    connect(getData, &QPushButton::clicked, this, &TfrmOffset::btnGetDataClick);
    auto* lengthRow = new QHBoxLayout;
    lengthRow->addWidget(makeCaption(QStringLiteral("Delay as length (VF 0.66)"), trial));
    lengthRow->addWidget(m_numLab1, 1);
    lengthRow->addWidget(makeCaption(QStringLiteral("m"), trial));
    auto* trialLayout = new QVBoxLayout(trial);
    trialLayout->addWidget(m_scTrim, 1);
    trialLayout->addLayout(turns);
    trialLayout->addLayout(lengthRow);
    trialLayout->addWidget(getData);

    // Right: the working copy of the set.
    auto* set = new QGroupBox(QStringLiteral("Calibration data"), this);
    m_rc = new CalDataChart(set);
    m_btnAdjust = makeButton(QStringLiteral("btnAdjust"), QStringLiteral("Adjust calibration"),
                             QStringLiteral("Move the set's reference plane by the delay tried on the left"));
    m_btnDelay = makeButton(QStringLiteral("Button1"), QStringLiteral("Delay"),
                            QStringLiteral("Correct the set for the open and short delays of the SOLT settings"));
    m_btnWriteBack = makeButton(QStringLiteral("btnWriteBack"), QStringLiteral("Write calibration back"),
                                QStringLiteral("Store the adjusted set and use it from now on"));
    QPushButton* close = makeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QString());
    connect(m_btnAdjust, &QPushButton::clicked, this, &TfrmOffset::btnAdjustClick);
    connect(m_btnDelay, &QPushButton::clicked, this, &TfrmOffset::Button1Click);
    connect(m_btnWriteBack, &QPushButton::clicked, this, &TfrmOffset::btnWriteBackClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* setButtons = new QHBoxLayout;
    setButtons->addWidget(m_btnAdjust);
    setButtons->addWidget(m_btnDelay);
    setButtons->addWidget(m_btnWriteBack);
    setButtons->addStretch();
    setButtons->addWidget(close);
    auto* setLayout = new QVBoxLayout(set);
    setLayout->addWidget(m_rc, 1);
    setLayout->addLayout(setButtons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(trial, 2);
    layout->addWidget(set, 3);
    resize(860, 460);
    // No copy exists before openFor(), so there is nothing these buttons could work on yet.
    enableSetButtons(false);
    showDelay();
}

// The button starts as a child of the dialog and moves to its group box when the layout holding it
// is installed there. Auto-default is off so that Return does not click a button by accident.
QPushButton* TfrmOffset::makeButton(const QString& name, const QString& text, const QString& hint) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

// Delay, copy and both charts are cleared first, so nothing from an earlier opening shows through.
// In any mode but reflection they stay empty and the set buttons disabled.
void TfrmOffset::openFor(bool reflectionMode) {
    m_logic.resetDelay();
    m_logic.dropCopy();
    m_scTrim->ClearGraf();
    m_rc->clear();
    if (reflectionMode) {
        if (m_logic.takeSweep(m_session))
            drawTrial();
        else
            m_messages.show(kNoSweepYetMessage, MessageKind::Information);
        // Taken even when there is no sweep: the set can still be corrected for the standards'
        // delays without a trial.
        m_logic.takeCopy(m_session.RefCal);
        drawCalibration();
    }
    // The buttons follow the copy and not the mode, so they also stay off if taking the copy
    // yielded none.
    enableSetButtons(m_logic.hasCopy());
    showDelay();
    // open() returns at once and does not wait for the window to close; a missing sweep has been
    // reported before this.
    open();
}

// When there is no sweep to take, the chart is left as it was drawn.
void TfrmOffset::btnGetDataClick() {
    if (m_logic.takeSweep(m_session))
        drawTrial();
    else
        m_messages.show(kNoSweepYetMessage, MessageKind::Information);
}

// Read-out and trace are both refreshed from m_logic after the step, so they show the same delay.
void TfrmOffset::tryDelay(Extended seconds) {
    m_logic.tryDelay(seconds);
    showDelay();
    drawTrial();
}

// Moves the working copy by the trial delay held in m_logic. On failure the reason is shown as a
// warning and the chart is not redrawn.
void TfrmOffset::btnAdjustClick() {
    const Status s = m_logic.adjustCalibration();
    if (!s) {
        m_messages.show(s.error(), MessageKind::Warning);
        return;
    }
    drawCalibration();
}

void TfrmOffset::Button1Click() {
    // The settings are fetched at each click, so changes made while the window is open count.
    // Without a provider, default-constructed standards are used.
    const Status s = m_logic.correctForStandards(m_solt ? m_solt() : SoltStandards{});
    if (!s) {
        m_messages.show(s.error(), MessageKind::Warning);
        return;
    }
    drawCalibration();
}

void TfrmOffset::btnWriteBackClick() {
    Result<int> r = Result<int>::failure(QString());
    // Both branches replace the initial failure. The lock covers the whole of writeBack() and is
    // released at the end of the if statement, before the error is shown or the signal sent.
    if (Result<DataFolderLock> lock = DataFolderLock::acquire(m_dataFolder); !lock)
        r = Result<int>::failure(lock.error());
    else
        r = m_logic.writeBack(m_session, *lock, calFilePath(m_calibrationFolder, CalKind::Reflection));
    if (!r) {
        m_messages.show(r.error(), MessageKind::Error);
        return;
    }
    // The comment is read from the session's set after the write, not from the copy. The window
    // stays open and the copy is not dropped here, so the user can go on adjusting.
    emit calibrationWrittenBack(m_session.RefCal.Header.Comment, *r);
}

// Close, Escape and the title bar all pass through here. The set buttons go off together with the
// copy they need.
void TfrmOffset::done(int result) {
    // The adjustment not written back is discarded with the window.
    m_logic.dropCopy();
    m_rc->clear();
    enableSetButtons(false);
    QDialog::done(result);
}

void TfrmOffset::showDelay() {
    m_nioLen->setValue(static_cast<double>(m_logic.delay()));
    // Adding 0.0 turns a negative zero into a positive one, so a length of exactly -0.0 reads 0.00
    // and not -0.00. The number is written with the decimal sign of the default locale.
    m_numLab1->setText(QLocale().toString(static_cast<double>(m_logic.delayAsLength()) + 0.0, 'f', 2));
}

void TfrmOffset::enableSetButtons(bool on) {
    for (QPushButton* b : {m_btnAdjust, m_btnDelay, m_btnWriteBack}) b->setEnabled(on);
}

// Draws the sweep as one connected line: with three points, MoveTo() goes to the first and
// DrawTo() adds two segments. A single point gives no segment.
void TfrmOffset::drawTrial() {
    m_scTrim->ClearGraf();
    const std::vector<tmpRhoType>& points = m_logic.points();
    // front() on an empty vector is undefined, so without points the drawing is skipped.
    if (!points.empty()) {
        m_scTrim->setDataColor(kTrialColour);
        m_scTrim->setClassDefault(kTrialTraceClass);
        // The points are kept in polar form while the chart takes real and imaginary parts, so
        // each is converted as it is drawn.
        const auto at = [](const tmpRhoType& p) {
            const TComplex z = ConvertPolarToRect(p.RhoPol);
            return std::pair(static_cast<double>(z.re), static_cast<double>(z.im));
        };
        const auto [re0, im0] = at(points.front());
        m_scTrim->MoveTo(re0, im0);
        for (size_t i = 1; i < points.size(); ++i) {
            const auto [re, im] = at(points[i]);
            m_scTrim->DrawTo(re, im);
        }
    }
    // Called without points too, so that the cleared chart is what appears.
    m_scTrim->ShowGraf();
}

void TfrmOffset::drawCalibration() {
    if (!m_logic.hasCopy()) {
        m_rc->clear();
        return;
    }
    const RefCalibType& cal = m_logic.copy();
    // This is the last index and not a count, hence the size last + 1 and the loops that include
    // last: an index of 100 means 101 readings.
    const int last = m_logic.copyLastPoint();
    QVector<double> freq(last + 1);
    for (int k = 0; k <= last; ++k) freq[k] = cal.Freq[k];
    // Colours as the chart has always shown them: open blue and navy, short red and fuchsia, load
    // green and lime (real, imaginary).
    const struct {
        // A reference into the working copy, which avoids copying six arrays; it is used within
        // this function only.
        const CalArray& row;
        const char* name;
        QColor colour;
    } rows[] = {
        {cal.OpenReIm[0], "Open re", QColor(0, 0, 255)},   {cal.OpenReIm[1], "Open im", QColor(0, 0, 128)},
        {cal.ShortReIm[0], "Short re", QColor(255, 0, 0)}, {cal.ShortReIm[1], "Short im", QColor(255, 0, 255)},
        {cal.LoadReIm[0], "Load re", QColor(0, 128, 0)},   {cal.LoadReIm[1], "Load im", QColor(0, 255, 0)},
    };
    // Each trace gets its own vector, converted to double, so the data handed to the chart does
    // not point into the copy that done() drops.
    QVector<CalDataChart::Trace> traces;
    for (const auto& r : rows) {
        CalDataChart::Trace t{QString::fromLatin1(r.name), r.colour, QVector<double>(last + 1)};
        for (int k = 0; k <= last; ++k) t.values[k] = r.row[k];
        traces.push_back(std::move(t));
    }
    m_rc->setCaption(cal.Header.Comment);
    // The axis runs over the range in the set's header, not from the first to the last entry of
    // Freq.
    m_rc->setFrequencyRange(static_cast<double>(cal.Header.Start), static_cast<double>(cal.Header.Stop));
    // One vertical range serves all six traces, so their heights can be compared directly.
    const ChartRange range = m_logic.readingsRange();
    m_rc->setVerticalRange(range.min, range.max);
    m_rc->setData(freq, traces);
}

}  // namespace corvane
