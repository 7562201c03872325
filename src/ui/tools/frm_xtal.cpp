/*
 * Presents a crystal measurement that XtalProcedure carries out: the buttons forward to the
 * procedure, and refresh() then copies its state back into the widgets. Number labels are
 * registered by addField() together with a function that fetches their value, so one loop in
 * refresh() updates them. FormShow() resets the procedure and redraws, both at construction and
 * when open() finds the window hidden. The measured values also feed the two chart windows handed
 * in by setCurveWindows(), and the table lines can be written to a file.
 */
#include "ui/tools/frm_xtal.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/native_path.h"
#include "display/chart_readout.h"
#include "files/output_file.h"
#include "ui/tools/xtal_curve_window.h"

namespace corvane {

namespace {

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Messages and the file dialogs are kept by reference and must outlive the window. The procedure
// is created in the initialiser list, so it exists before the getters below are bound to it.
TfrmXtal::TfrmXtal(Session& session, Messages& messages, FileDialogs& dialogs, XtalSweeps& sweeps, QString exportFolder,
                   QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      m_procedure(std::make_unique<XtalProcedure>(session, messages, sweeps)),
      m_messages(messages),
      m_exportFolder(std::move(exportFolder)),
      m_dialogs(dialogs) {
    setObjectName(QStringLiteral("frmXtal"));
    setWindowTitle(QStringLiteral("Xtal motional parameters"));

    // Results: "Ref #" and the seven parameters with their units.
    auto* results = new QGridLayout;
    results->addWidget(new QLabel(QStringLiteral("Ref #"), this), 0, 0);
    m_numSampleNo = new QSpinBox(this);
    m_numSampleNo->setObjectName(QStringLiteral("numSampleNo"));
    m_numSampleNo->setRange(XtalProcedure::kFirstSample, XtalProcedure::kLastSample);
    // Connected after setRange(), so that a start value moved into the range does not reach the
    // procedure as a user's choice.
    connect(m_numSampleNo, &QSpinBox::valueChanged, this, [this](int n) { m_procedure->setSampleNumber(n); });
    results->addWidget(m_numSampleNo, 0, 1);
    // One line of the results column; the pointer to member says which number of XtalFields the
    // label shows.
    struct Row {
        const char* label;
        const char* name;
        int decimals;
        const char* unit;
        Extended XtalFields::*value;
    };
    const Row rows[] = {{"Rm", "numLabRm", 6, "Ohms", &XtalFields::rm}, {"Cm", "numLabCm", 6, "fF", &XtalFields::cmFF},
                        {"Lm", "numLabLm", 6, "mH", &XtalFields::lmMH}, {"fs", "nlFreq", 1, "Hz", &XtalFields::fsHz},
                        {"Q", "numLabQ", 1, "", &XtalFields::q},        {"fa", "nlfa", 3, "Hz", &XtalFields::faHz},
                        {"C0", "nlC0", 6, "pF", &XtalFields::c0PF}};
    // Row 0 holds "Ref #", so the seven parameters take rows 1 to 7 and r ends at 8, the empty row
    // that gets the stretch below.
    int r = 1;
    for (const Row& row : rows) {
        results->addWidget(new QLabel(QString::fromLatin1(row.label), this), r, 0);
        // Copied out of the table because the getter outlives it: rows is local to the
        // constructor, whereas refresh() calls the getter for as long as the window exists.
        const auto member = row.value;
        results->addWidget(addField(QString::fromLatin1(row.name), row.decimals,
                                    [this, member] { return static_cast<double>(m_procedure->fields().*member); }),
                           r, 1);
        results->addWidget(new QLabel(QString::fromLatin1(row.unit), this), r, 2);
        ++r;
    }
    results->setColumnMinimumWidth(1, 130);
    results->setRowStretch(r, 1);

    // The steps, in a column.
    auto* steps = new QVBoxLayout;
    // The index runs from 0 while captions and names count from 1: m_steps[0] is "Step 1" with the
    // name btnS1.
    for (int i = 0; i < 5; ++i) {
        m_steps[static_cast<size_t>(i)] =
            button(QStringLiteral("Step %1").arg(i + 1), QStringLiteral("btnS%1").arg(i + 1), this);
        steps->addWidget(m_steps[static_cast<size_t>(i)]);
    }
    m_steps[4]->setToolTip(QStringLiteral("Change sweep range to find where X passes 0"));
    steps->addStretch(1);
    connect(m_steps[0], &QPushButton::clicked, this, &TfrmXtal::btnS1Click);
    connect(m_steps[1], &QPushButton::clicked, this, &TfrmXtal::btnS2Click);
    connect(m_steps[2], &QPushButton::clicked, this, &TfrmXtal::btnS3Click);
    connect(m_steps[3], &QPushButton::clicked, this, &TfrmXtal::btnS4Click);
    connect(m_steps[4], &QPushButton::clicked, this, &TfrmXtal::btnS5Click);

    // Debugging info: the intermediate values of step 2 and the point of step 5.
    auto* debug = new QGroupBox(QStringLiteral("Debugging info"), this);
    auto* dl = new QGridLayout(debug);
    // Adds label, number and unit in three neighbouring columns, starting at 0 for the left group
    // and 3 for the right. A null unit leaves the third cell free for a label of the caller's own.
    auto debugRow = [&](int row, int column, const char* label, const char* name, int decimals, const char* unit,
                        std::function<double()> value) {
        dl->addWidget(new QLabel(QString::fromLatin1(label), debug), row, column);
        dl->addWidget(addField(QString::fromLatin1(name), decimals, std::move(value)), row, column + 1);
        if (unit) dl->addWidget(new QLabel(QString::fromLatin1(unit), debug), row, column + 2);
    };
    using Point = std::optional<XtalSweepPoint>;
    // A point not measured yet is shown as 0. Both helpers are captured by value in the getters,
    // since they are locals of the constructor.
    auto frequency = [](const Point& p) { return p ? p->freqMHz : 0.0; };
    // The same member serves two quantities: it is shown in degrees for the lower and upper
    // points, and in ohms as X1 and X2 for the series and parallel points.
    auto reading = [](const Point& p) { return p ? static_cast<double>(p->value) : 0.0; };
    // Getters capturing p refer to the procedure object itself, not to this local name. They stay
    // valid because m_procedure is not replaced during the window's life.
    const XtalProcedure& p = *m_procedure;
    debugRow(0, 0, "Lower", "nlXtal1", 6, "MHz", [&p, frequency] { return frequency(p.seriesSearch().lower); });
    debugRow(1, 0, "Upper", "nlXtal2", 6, "MHz", [&p, frequency] { return frequency(p.seriesSearch().upper); });
    debugRow(2, 0, "Difference", "nlXtalDiff", 3, nullptr, [&p] { return p.seriesSearch().difference; });
    // The unit of the difference is not fixed: refresh() replaces this text with the one the
    // search supplies, so number and unit have to be updated together.
    m_diffUnit = new QLabel(QStringLiteral("MHz"), debug);
    m_diffUnit->setObjectName(QStringLiteral("nlXtalDiffUnit"));
    dl->addWidget(m_diffUnit, 2, 2);
    debugRow(0, 3, "Phase", "nlXtalPHRL1", 3, "deg", [&p, reading] { return reading(p.seriesSearch().lower); });
    debugRow(1, 3, "Phase", "nlXtalPHRL2", 3, "deg", [&p, reading] { return reading(p.seriesSearch().upper); });
    debugRow(2, 3, "Difference", "nlXtalPHRLDiff", 3, "deg",
             [&p] { return static_cast<double>(p.seriesSearch().phaseDifference); });
    debugRow(3, 0, "fs", "NumLab4", 6, "MHz", [&p, frequency] { return frequency(p.seriesSearch().series); });
    debugRow(3, 3, "X1", "NumLab2", 2, "Ohms", [&p, reading] { return reading(p.seriesSearch().series); });
    debugRow(4, 0, "fa", "NumLab1", 6, "MHz", [&p, frequency] { return frequency(p.parallelPoint()); });
    debugRow(4, 3, "X2", "NumLab3", 2, "Ohms", [&p, reading] { return reading(p.parallelPoint()); });
    debugRow(5, 0, "Rs", "numLabXtalRs", 6, "Ohms", [&p] { return static_cast<double>(p.fields().rs); });
    QLabel* rs = field(QStringLiteral("numLabXtalRs"));
    rs->setToolTip(QStringLiteral("Double-click to use this value as Rm"));
    // QLabel has no double-click signal, so the event is caught in eventFilter().
    rs->installEventFilter(this);

    // The table of measured crystals and the messages of step 2.
    m_memXtalMP = new QPlainTextEdit(this);
    m_memXtalMP->setObjectName(QStringLiteral("memXtalMP"));
    m_memXtalMP->setReadOnly(true);
    m_memXtalMP->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memXtalMP->setMinimumHeight(70);
    m_memo1 = new QPlainTextEdit(this);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setReadOnly(true);
    m_memo1->setMaximumHeight(76);

    auto* buttons = new QHBoxLayout;
    QPushButton* ts = button(QStringLiteral("Trim sens"), QStringLiteral("btnTS"), this);
    QPushButton* pull = button(QStringLiteral("Pulling range"), QStringLiteral("btnPull"), this);
    QPushButton* save = button(QStringLiteral("Save stored"), QStringLiteral("btnSaveXMP"), this);
    QPushButton* close = button(QStringLiteral("&Close"), QStringLiteral("btnClose"), this);
    connect(ts, &QPushButton::clicked, this, &TfrmXtal::btnTSClick);
    connect(pull, &QPushButton::clicked, this, &TfrmXtal::btnPullClick);
    connect(save, &QPushButton::clicked, this, &TfrmXtal::btnSaveXMPClick);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    for (QPushButton* b : {ts, pull, save, close}) buttons->addWidget(b);

    auto* top = new QHBoxLayout;
    top->addLayout(results);
    top->addSpacing(8);
    top->addLayout(steps);
    top->addSpacing(8);
    top->addWidget(debug, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_memo1, 1);
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->addStretch(1);
    buttonColumn->addLayout(buttons);
    bottom->addLayout(buttonColumn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("Measured crystals"), this));
    layout->addWidget(m_memXtalMP, 1);
    layout->addLayout(bottom);
    resize(860, 480);
    // Must stay last: refresh() writes to the spin box, both text boxes, the unit label and the
    // step buttons, which are null until created above.
    FormShow();
}

TfrmXtal::~TfrmXtal() = default;

// Both pointers are stored without taking ownership and may be null, in which case the chart
// buttons do nothing.
void TfrmXtal::setCurveWindows(TfrmPulling* pulling, TfrmTS* ts) {
    m_pulling = pulling;
    m_ts = ts;
}

// Creates the label without a text; its number appears at the next refresh(). The label starts as
// a child of this window, and the layout it is added to may move it to another parent, such as the
// debugging group.
QLabel* TfrmXtal::addField(const QString& name, int decimals, std::function<double()> value) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(110);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_fields.push_back(Field{l, decimals, std::move(value)});
    return l;
}

// The search is recursive, so it also finds labels that now belong to the debugging group; an
// unknown name gives null.
QLabel* TfrmXtal::field(const QString& name) const { return findChild<QLabel*>(name); }

// Steps count from 1, so step 5 is m_steps[4]; numbers outside 1 to 5 give null.
QPushButton* TfrmXtal::stepButton(int step) const {
    return step >= 1 && step <= 5 ? m_steps[static_cast<size_t>(step - 1)] : nullptr;
}

// Redraws the whole window from the procedure and changes nothing in it. Call it after anything
// that alters the procedure's state, as the labels do not follow by themselves.
void TfrmXtal::refresh() {
    const XtalProcedure& p = *m_procedure;
    // At most one step button is enabled at a time: if enabledStep() is 3, "Step 3" can be pressed
    // and the other four cannot.
    for (int i = 1; i <= 5; ++i) stepButton(i)->setEnabled(p.enabledStep() == i);
    const XtalSeriesSearch& s = p.seriesSearch();
    const QLocale locale;
    for (const Field& f : m_fields) f.label->setText(chart::formatFixed(f.value(), f.decimals, locale));
    m_diffUnit->setText(s.differenceUnit);
    m_memo1->setPlainText(s.memo.join(QLatin1Char('\n')));
    m_memXtalMP->setPlainText(p.tableLines().join(QLatin1Char('\n')));
    // Blocks valueChanged while the number is written back; otherwise showing the procedure's
    // sample number would call setSampleNumber() again.
    const QSignalBlocker quiet(m_numSampleNo);
    m_numSampleNo->setValue(p.sampleNumber());
}

void TfrmXtal::FormShow() {
    // The reset comes first so that refresh() shows the emptied state, not the previous
    // measurement.
    m_procedure->reset();
    refresh();
}

void TfrmXtal::open() {
    // A visible window skips this block and so keeps its measurement and its position.
    if (!isVisible()) {
        FormShow();
        if (QWidget* owner = parentWidget()) {
            const QRect frame = owner->window()->frameGeometry();
            // Centres by half the window's own size: at 860 x 480 the top left corner lies 430
            // left of and 240 above the centre of the owner's frame.
            move(frame.center() - QPoint(width() / 2, height() / 2));
        }
    }
    show();
    raise();
    activateWindow();
}

// The five step handlers share one pattern: the procedure does the work, and the display is
// redrawn only if it returns true.
void TfrmXtal::btnS1Click() {
    if (m_procedure->btnS1Click()) refresh();
}
void TfrmXtal::btnS2Click() {
    if (m_procedure->btnS2Click()) refresh();
}
void TfrmXtal::btnS3Click() {
    if (m_procedure->btnS3Click()) refresh();
}
void TfrmXtal::btnS4Click() {
    if (m_procedure->btnS4Click()) refresh();
}
void TfrmXtal::btnS5Click() {
    if (m_procedure->btnS5Click()) refresh();
}

// Reached by a double-click on the Rs label through eventFilter(); the redraw is unconditional, as
// no result is checked.
void TfrmXtal::numLabXtalRsDblClick() {
    m_procedure->numLabXtalRsDblClick();
    refresh();
}

void TfrmXtal::btnTSClick() {
    const XtalFields& f = m_procedure->fields();
    // The three arguments are Cm in fF, C0 in pF and fs in Hz. They are passed as plain doubles,
    // so a swapped order would still compile. btnPullClick() hands over the same three.
    if (m_ts) m_ts->showFor(static_cast<double>(f.cmFF), static_cast<double>(f.c0PF), static_cast<double>(f.fsHz));
}

void TfrmXtal::btnPullClick() {
    const XtalFields& f = m_procedure->fields();
    if (m_pulling)
        m_pulling->showFor(static_cast<double>(f.cmFF), static_cast<double>(f.c0PF), static_cast<double>(f.fsHz));
}

// Writes the same table lines that the window displays, and closes the window once the file is
// written.
void TfrmXtal::btnSaveXMPClick() {
    FileDialogRequest request;
    request.title = QStringLiteral("Save stored");
    request.folder = m_exportFolder;
    request.fileName = QStringLiteral("Xtal measurements");
    request.filters = QStringList{QStringLiteral("All files (*.*)"), QStringLiteral("All csv-files (*.csv)")};
    request.selectedFilter = 1;
    request.defaultSuffix = QStringLiteral("csv");
    request.over = this;
    const std::optional<QString> chosen = m_dialogs.getSaveFileName(request);
    // No path chosen: the window stays open and no message appears.
    if (!chosen) return;
    const QString& path = *chosen;
    const Status written = writeOutputFile(path, xtalTableBytes(m_procedure->tableLines()));
    // After a failed write the window stays open with its table, so saving can be tried again,
    // perhaps to another place.
    if (!written) {
        m_messages.show(written.error(), MessageKind::Error);
        return;
    }
    m_messages.show(kXtalFileSaved);
    // Comes only after a successful write, because the next open() of the hidden window resets the
    // procedure and with it the table.
    close();
}

bool TfrmXtal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("numLabXtalRs")) {
        numLabXtalRsDblClick();
        // Reports the double-click as handled, so the label does not also use it to select text.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace corvane
