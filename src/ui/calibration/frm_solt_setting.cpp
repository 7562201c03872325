/*
 * Lets the user enter the open and short standards either as a delay or as a length, and reckons
 * the through standard's attenuation and length. For open and short, a DelayLengthPair holds the
 * value: an entry in one box goes into the pair, and showPair then writes both boxes from it.
 * standards() hands out the two delays. The through fields have no such store; showThrough reads
 * them and updates two labels.
 */
#include "ui/calibration/frm_solt_setting.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/calibration/number_field.h"

namespace corvane {

namespace {

// (+ 0.0 turns a negative zero, the attenuation of a factor of 1, into a plain one.)
QString fixed(Extended v, int decimals) { return QLocale().toString(static_cast<double>(v) + 0.0, 'f', decimals); }

}  // namespace

TfrmSOLTSetting::TfrmSOLTSetting(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSOLTSetting"));
    setWindowTitle(QStringLiteral("Simple SOLT module settings"));

    auto* osl = new QGroupBox(QStringLiteral("OSL Calibration Standard Setup"), this);
    m_nioOpenDelay =
        makeNumberField(QStringLiteral("nioOpenDelay"), 0, static_cast<double>(kOpenMaxDelayPs), 2, 0, osl);
    m_nioOpenLen = makeNumberField(QStringLiteral("nioOpenLen"), 0, static_cast<double>(kOpenMaxLengthMm), 3, 0, osl);
    m_nioShortDelay =
        makeNumberField(QStringLiteral("nioShortDelay"), 0, static_cast<double>(kShortMaxDelayPs), 2, 0, osl);
    m_nioShortLen =
        makeNumberField(QStringLiteral("nioShortLen"), 0, static_cast<double>(kShortMaxLengthMm), 2, 0, osl);
    // Shown for information: the field is disabled, no pointer to it is kept, and standards()
    // carries no load value.
    auto* load = new QLineEdit(QLocale().toString(50.0, 'f', 1), osl);
    load->setObjectName(QStringLiteral("nioLoadR"));
    load->setAlignment(Qt::AlignRight);
    load->setEnabled(false);
    auto* oslGrid = new QGridLayout(osl);
    const auto pairRow = [&](int r, const QString& caption, QDoubleSpinBox* delay, QDoubleSpinBox* length) {
        oslGrid->addWidget(makeCaption(caption, osl), r, 0);
        oslGrid->addWidget(delay, r, 1);
        oslGrid->addWidget(makeCaption(QStringLiteral("pS"), osl), r, 2);
        oslGrid->addWidget(makeCaption(QStringLiteral("=> one way electrical length= "), osl), r, 3);
        oslGrid->addWidget(length, r, 4);
        oslGrid->addWidget(makeCaption(QStringLiteral("mm"), osl), r, 5);
    };
    pairRow(0, QStringLiteral("OPEN:    Delay"), m_nioOpenDelay, m_nioOpenLen);
    pairRow(1, QStringLiteral("SHORT:   Delay"), m_nioShortDelay, m_nioShortLen);
    oslGrid->addWidget(makeCaption(QStringLiteral("LOAD:   R="), osl), 2, 0);
    oslGrid->addWidget(load, 2, 1);
    oslGrid->addWidget(makeCaption(QStringLiteral("Ohms"), osl), 2, 2);

    auto* thru = new QGroupBox(QStringLiteral("THRU Calibration Standard Setup"), this);
    // The factor starts at 1, not 0, because a factor of 0 has no attenuation and the read-out
    // would stay empty at the start.
    m_nioTF = makeNumberField(QStringLiteral("nioTF"), 0, static_cast<double>(kThruMaxFactor), 2, 1, thru);
    m_nioTD = makeNumberField(QStringLiteral("nioTD"), 0, static_cast<double>(kThruMaxDelayPs), 2, 0, thru);
    m_nlThruAttn = makeReadoutLabel(QStringLiteral("nlThruAttn"), QString(), thru);
    m_nlTDLen = makeReadoutLabel(QStringLiteral("nlTDLen"), QString(), thru);
    auto* thruGrid = new QGridLayout(thru);
    thruGrid->addWidget(makeCaption(QStringLiteral("THRU:  Transmission Factor"), thru), 0, 0);
    thruGrid->addWidget(m_nioTF, 0, 1);
    // Column 2 stays empty in this row because the factor has no unit; the read-outs of both rows
    // still line up in column 4.
    thruGrid->addWidget(makeCaption(QStringLiteral("=> Attenuation="), thru), 0, 3);
    thruGrid->addWidget(m_nlThruAttn, 0, 4);
    thruGrid->addWidget(makeCaption(QStringLiteral("dB"), thru), 0, 5);
    thruGrid->addWidget(makeCaption(QStringLiteral("THRU: Transmission Delay"), thru), 1, 0);
    thruGrid->addWidget(m_nioTD, 1, 1);
    thruGrid->addWidget(makeCaption(QStringLiteral("pS"), thru), 1, 2);
    thruGrid->addWidget(makeCaption(QStringLiteral("=> one way electrical length= "), thru), 1, 3);
    thruGrid->addWidget(m_nlTDLen, 1, 4);
    thruGrid->addWidget(makeCaption(QStringLiteral("mm"), thru), 1, 5);

    m_btnClose = new QPushButton(QStringLiteral("&Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    // A dialog's auto-default button is pressed by Enter. Here Enter is also how a number is
    // confirmed in a field, so without this line confirming a value could close the window.
    m_btnClose->setAutoDefault(false);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(osl);
    layout->addWidget(thru);
    layout->addLayout(buttons);

    // The inner lambdas outlive this call. They may hold the pair by reference because it is a
    // member of the dialog, which is also the receiver of the connection; the two box pointers are
    // copied.
    const auto wire = [this](DelayLengthPair& pair, QDoubleSpinBox* delay, QDoubleSpinBox* length) {
        connect(delay, &QDoubleSpinBox::valueChanged, this, [this, &pair, delay, length](double v) {
            pair.setDelay(v);
            showPair(pair, delay, length);
        });
        connect(length, &QDoubleSpinBox::valueChanged, this, [this, &pair, delay, length](double v) {
            pair.setLength(v);
            showPair(pair, delay, length);
        });
    };
    wire(m_open, m_nioOpenDelay, m_nioOpenLen);
    wire(m_short, m_nioShortDelay, m_nioShortLen);
    connect(m_nioTF, &QDoubleSpinBox::valueChanged, this, &TfrmSOLTSetting::showThrough);
    connect(m_nioTD, &QDoubleSpinBox::valueChanged, this, &TfrmSOLTSetting::showThrough);
    // The fields got their start values before they were connected, so no signal has filled the
    // two read-outs yet.
    showThrough();
}

// Reads the pairs and not the boxes, which round a delay to two decimals for display.
SoltStandards TfrmSOLTSetting::standards() const { return {m_open.delayPs(), m_short.delayPs()}; }

// Both boxes are blocked while they are written. Otherwise setValue would emit valueChanged and
// the rounded display value would go back into the pair: a delay of 12.346 is shown as 12.35, and
// feeding 12.35 back would change the length the user has just typed. The blockers release the
// signals when the method ends.
void TfrmSOLTSetting::showPair(const DelayLengthPair& pair, QDoubleSpinBox* delay, QDoubleSpinBox* length) {
    const QSignalBlocker d(delay);
    const QSignalBlocker l(length);
    delay->setValue(static_cast<double>(pair.delayPs()));
    length->setValue(static_cast<double>(pair.lengthMm()));
}

void TfrmSOLTSetting::showThrough() {
    // A factor of 0 or less has no attenuation: the read-out keeps its last value.
    if (const std::optional<Extended> db = thruAttenuationDb(m_nioTF->value())) m_nlThruAttn->setText(fixed(*db, 3));
    m_nlTDLen->setText(fixed(thruDelayLengthMm(m_nioTD->value()), 3));
}

}  // namespace corvane
