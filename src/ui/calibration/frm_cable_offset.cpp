/*
 * Edits a cable's length, run time and velocity factor, which depend on each other, through one
 * model. Each edit goes into m_model, and showModel then writes all the values back to the fields
 * and emits settingsChanged. The check box is not part of the model: it enables the group and is
 * added when correctionSettings is asked for. The fields are therefore only a view, and a new way
 * of changing a value should change the model and then call showModel.
 */
#include "ui/calibration/frm_cable_offset.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/calibration/number_field.h"

namespace corvane {

namespace {

QString metres3(Extended v) { return QLocale().toString(static_cast<double>(v), 'f', 3); }

}  // namespace

TfrmCableOffset::TfrmCableOffset(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmCableOffset"));
    setWindowTitle(QStringLiteral("Cable offset"));

    m_cbUse = new QCheckBox(QStringLiteral("Use  cable offset  length"), this);
    m_cbUse->setObjectName(QStringLiteral("cbUseCableOffset"));

    m_gbCableDelay = new QGroupBox(QStringLiteral("Cable \"time delay\""), this);
    m_gbCableDelay->setObjectName(QStringLiteral("gbCableDelay"));
    m_nioMechLength = makeNumberField(QStringLiteral("nioMechLength"), 0, static_cast<double>(kMaxMechanicalLength), 3,
                                      0, m_gbCableDelay);
    m_nioTid = makeNumberField(QStringLiteral("nioTid"), 0, static_cast<double>(kMaxRunTimeNs), 3, 0, m_gbCableDelay);
    m_nioVF = makeNumberField(QStringLiteral("nioVF"), static_cast<double>(kMinVelocityFactor),
                              static_cast<double>(kMaxVelocityFactor), 2,
                              static_cast<double>(kDefaultCableVelocityFactor), m_gbCableDelay);
    // Matches the two decimals of the field, so one click on an arrow changes the last digit
    // shown.
    m_nioVF->setSingleStep(0.01);
    // A label rather than a field, because the electrical length is only derived by the model and
    // cannot be typed.
    m_numLab2 = makeReadoutLabel(QStringLiteral("NumLab2"), metres3(0), m_gbCableDelay);
    auto* fields = new QGridLayout;
    const auto row = [&](int r, const QString& caption, QWidget* field, const QString& unit) {
        fields->addWidget(makeCaption(caption, m_gbCableDelay), r, 0);
        fields->addWidget(field, r, 1);
        fields->addWidget(makeCaption(unit, m_gbCableDelay), r, 2);
    };
    row(0, QStringLiteral("Mechanical length"), m_nioMechLength, QStringLiteral("m"));
    row(1, QStringLiteral("Run time"), m_nioTid, QStringLiteral("ns"));
    row(2, QStringLiteral("Velocity factor"), m_nioVF, QString());
    row(3, QStringLiteral("Electrical length"), m_numLab2, QStringLiteral("m"));
    fields->setColumnStretch(1, 1);

    // "Adjustment step": two columns, filled down the first column and then the second.
    auto* steps = new QGroupBox(QStringLiteral("Adjustment step"), m_gbCableDelay);
    steps->setObjectName(QStringLiteral("rgTidStep"));
    auto* stepGrid = new QGridLayout(steps);
    m_rgTidStep = new QButtonGroup(this);
    // Rounds up, so with an odd count the first column is the longer one. Seven steps would give 4
    // per column, and index 5 would go to row 5 % 4 = 1, column 5 / 4 = 1.
    const int perColumn = static_cast<int>(kCableOffsetSteps.size() + 1) / 2;
    for (int i = 0; i < static_cast<int>(kCableOffsetSteps.size()); ++i) {
        auto* item = new QRadioButton(QString::fromLatin1(kCableOffsetSteps[static_cast<size_t>(i)].text), steps);
        item->setObjectName(QStringLiteral("rgTidStep%1").arg(i));
        // The button's id is its index in kCableOffsetSteps; stepSelected passes that id to the
        // model, so the two must stay equal.
        m_rgTidStep->addButton(item, i);
        stepGrid->addWidget(item, i % perColumn, i / perColumn);
    }
    // With one button checked from the start, and the group exclusive by default, checkedId() does
    // not return -1 for "none".
    m_rgTidStep->button(0)->setChecked(true);

    m_btnPlus = new QPushButton(QStringLiteral("+"), m_gbCableDelay);
    m_btnPlus->setObjectName(QStringLiteral("btnPlus"));
    m_btnPlus->setToolTip(QStringLiteral("Add the adjustment step"));
    m_btnMinus = new QPushButton(QStringLiteral("-"), m_gbCableDelay);
    m_btnMinus->setObjectName(QStringLiteral("btnMinus"));
    m_btnMinus->setToolTip(QStringLiteral("Subtract the adjustment step"));
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnPlus);
    buttons->addWidget(m_btnMinus);
    buttons->addStretch();
    auto* stepRow = new QHBoxLayout;
    stepRow->addWidget(steps, 1);
    stepRow->addLayout(buttons);

    auto* group = new QVBoxLayout(m_gbCableDelay);
    group->addLayout(fields);
    group->addLayout(stepRow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_cbUse);
    layout->addWidget(m_gbCableDelay);
    // Matches the check box, which starts unchecked.
    m_gbCableDelay->setEnabled(false);

    // clicked is emitted for the user's action but not for setChecked. Code that sets the box must
    // update the group and announce the change itself.
    connect(m_cbUse, &QCheckBox::clicked, this, &TfrmCableOffset::cbUseCableOffsetClick);
    // These three connections also fire on programmatic changes of value, which is why showModel
    // blocks the fields' signals while it writes to them.
    connect(m_nioTid, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        m_model.setRunTime(v);
        showModel();
    });
    connect(m_nioVF, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        m_model.setVelocityFactor(v);
        showModel();
    });
    connect(m_nioMechLength, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        m_model.setMechanicalLength(v);
        showModel();
    });
    connect(m_btnPlus, &QPushButton::clicked, this, &TfrmCableOffset::btnPlusClick);
    connect(m_btnMinus, &QPushButton::clicked, this, &TfrmCableOffset::btnMinusClick);
    // Replaces the initial values given above by those of the model. The signal emitted here
    // reaches no outside listener, as none can be connected during construction.
    showModel();
}

// Combines the model's values with the current state of the check box, so a listener to
// settingsChanged can fetch a consistent set here.
CableOffsetSettings TfrmCableOffset::correctionSettings() const { return m_model.settings(m_cbUse->isChecked()); }

void TfrmCableOffset::cbUseCableOffsetClick() {
    // Disabling the group disables everything in it, so the values cannot be edited while the
    // offset is off. They are kept and apply again once the box is checked.
    m_gbCableDelay->setEnabled(m_cbUse->isChecked());
    emit settingsChanged();
}

void TfrmCableOffset::stepSelected(int direction) {
    // The size comes from the checked radio button and the sign from the caller; the model does
    // the arithmetic, and showModel displays whatever it arrived at.
    m_model.step(m_rgTidStep->checkedId(), direction);
    showModel();
}

void TfrmCableOffset::showModel() {
    // Without the blockers, each setValue would feed its field back into the model. That would
    // also return rounded numbers: a run time of 1.23456 ns is shown as 1.235, while the model
    // keeps its full value. They last until the end of the function, so directly connected
    // listeners run while the fields are still silent.
    const QSignalBlocker length(m_nioMechLength);
    const QSignalBlocker runTime(m_nioTid);
    const QSignalBlocker vf(m_nioVF);
    m_nioMechLength->setValue(static_cast<double>(m_model.mechanicalLength()));
    m_nioTid->setValue(static_cast<double>(m_model.runTimeNs()));
    m_nioVF->setValue(static_cast<double>(m_model.velocityFactor()));
    m_numLab2->setText(metres3(m_model.electricalLength()));
    emit settingsChanged();
}

}  // namespace corvane
