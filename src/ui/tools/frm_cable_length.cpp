/*
 * Runs a sweep and turns its result into a cable length or a velocity factor. The buttons and the
 * end of the sweep are linked by two flags in the session: a click sets one and starts the sweep,
 * and CalcAfterSweep later reads both to decide what to compute. The flags stay set when
 * CalcAfterSweep returns unless the calculation itself changes them; this window clears them when
 * it is closed.
 */
#include "ui/tools/frm_cable_length.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>

#include "core/messages.h"
#include "core/session.h"
#include "ui/calibration/number_field.h"

namespace corvane {

namespace {

// Adding 0.0 turns a negative zero into a plain zero, so no stray minus sign is shown; other
// values pass unchanged.
QString twoDecimals(double v) { return QLocale().toString(v + 0.0, 'f', 2); }

// Moves the three widgets the window has already made into a new group, which then owns them as
// their Qt parent. An empty unit still gets its caption, so both rows fill the same three columns.
QGroupBox* calculationGroup(const QString& title, const QString& inputCaption, QDoubleSpinBox* input,
                            const QString& inputUnit, const QString& outputCaption, QLabel* output,
                            const QString& outputUnit, QPushButton* button, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    input->setParent(group);
    output->setParent(group);
    button->setParent(group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(makeCaption(inputCaption, group), 0, 0);
    grid->addWidget(input, 0, 1);
    grid->addWidget(makeCaption(inputUnit, group), 0, 2);
    grid->addWidget(makeCaption(outputCaption, group), 1, 0);
    grid->addWidget(output, 1, 1);
    grid->addWidget(makeCaption(outputUnit, group), 1, 2);
    grid->addWidget(button, 2, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

}  // namespace

TfrmCableLength::TfrmCableLength(Session& session, Messages& messages, CableToolSweeps& sweeps, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_session(session), m_messages(messages), m_sweeps(sweeps) {
    setObjectName(QStringLiteral("frmCableLength"));
    setWindowTitle(QStringLiteral("Cable length and velocity calculations"));

    m_nioVelocity = makeNumberField(QStringLiteral("nioVelocity"), 0.1, 1, 2, 0.66, this);
    m_nioVelocity->setSingleStep(0.01);
    m_nlLength = makeReadoutLabel(QStringLiteral("nlLength"), twoDecimals(0), this);
    m_btnCalcL = new QPushButton(QStringLiteral("Calculate"), this);
    m_btnCalcL->setObjectName(QStringLiteral("btnCalcL"));
    m_btnCalcL->setToolTip(QStringLiteral("Sweep and calculate the cable length"));
    m_nioCableLength = makeNumberField(QStringLiteral("nioCableLength"), 0, 1000, 2, 1.0, this);
    m_nlVelocity = makeReadoutLabel(QStringLiteral("nlVelocity"), twoDecimals(0), this);
    m_btnCalcV = new QPushButton(QStringLiteral("Calculate"), this);
    m_btnCalcV->setObjectName(QStringLiteral("btnCalcV"));
    m_btnCalcV->setToolTip(QStringLiteral("Sweep and calculate the velocity factor"));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(calculationGroup(QStringLiteral("Known velocity factor"), QStringLiteral("Velocity factor"),
                                       m_nioVelocity, QString(), QStringLiteral("Cable length"), m_nlLength,
                                       QStringLiteral("m"), m_btnCalcL, this));
    layout->addWidget(calculationGroup(QStringLiteral("Known cable length"), QStringLiteral("Cable length"),
                                       m_nioCableLength, QStringLiteral("m"), QStringLiteral("Velocity factor"),
                                       m_nlVelocity, QString(), m_btnCalcV, this));
    connect(m_btnCalcL, &QPushButton::clicked, this, &TfrmCableLength::btnCalcLClick);
    connect(m_btnCalcV, &QPushButton::clicked, this, &TfrmCableLength::btnCalcVClick);
}

// A spontaneous show comes from the window system, for example on restoring a minimised window; it
// keeps the results and the position. Otherwise old results are zeroed and the window is centred
// by subtracting half its own size: with the owner's centre at (960, 540) and a 400 x 200 window,
// it moves to (761, 441).
void TfrmCableLength::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    m_nlLength->setText(twoDecimals(0));
    m_nlVelocity->setText(twoDecimals(0));
    // Centred on the main window.
    if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
}

// With both flags down, a sweep that ends after closing no longer requests a calculation.
void TfrmCableLength::closeEvent(QCloseEvent* event) {
    m_session.MeasCableLength = false;
    m_session.MeasVelocity = false;
    QWidget::closeEvent(event);
}

// The flag goes up before the sweep starts, so it is set however soon the sweep ends. The velocity
// flag is left alone, so both calculations can be requested together.
void TfrmCableLength::btnCalcLClick() {
    m_nlLength->setText(twoDecimals(0));
    m_session.MeasCableLength = true;
    m_sweeps.startSingleSweep();
}

void TfrmCableLength::btnCalcVClick() {
    m_nlVelocity->setText(twoDecimals(0));
    m_session.MeasVelocity = true;
    m_sweeps.startSingleSweep();
}

// The inputs are read when the sweep ends, not when the button was clicked, so a value changed
// during the sweep counts.
CableCalculationOutcome TfrmCableLength::CalcAfterSweep() {
    CableCalculationRequest request;
    request.length = m_session.MeasCableLength;
    request.velocity = m_session.MeasVelocity;
    request.velocityFactor = m_nioVelocity->value();
    request.cableLengthM = m_nioCableLength->value();
    const CableCalculationOutcome out = runCableCalculations(m_session, m_messages, request, m_sweeps.entryTarget());
    // A result that is missing leaves its read-out as it was.
    if (out.length) m_nlLength->setText(twoDecimals(*out.length));
    if (out.velocityFactor) m_nlVelocity->setText(twoDecimals(*out.velocityFactor));
    if (out.crossings) emit calculated(out);
    return out;
}

}  // namespace corvane
