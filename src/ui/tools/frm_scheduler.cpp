/*
 * Lets the user set up, start and stop a repeating measurement and watch its log. The dialog
 * passes the interval and the kind of work on to the Scheduler, which holds the running state.
 * News comes back through signals: one sets the caption of the Start button, the other adds lines
 * to the log. The button therefore asks the Scheduler whether it is running instead of keeping a
 * flag of its own.
 */
#include "ui/tools/frm_scheduler.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/messages.h"
#include "tools/scheduler.h"
#include "ui/link/num_io_widget.h"

namespace corvane {

namespace {

// Keeps a caption and its work together, so that reordering or extending the list below cannot
// pair them wrongly. The first entry is the one selected at the start.
struct Choice {
    const char* caption;
    ScheduledWork work;
};
// PNG beside BMP: a bitmap of the chart is large.
constexpr Choice kChoices[] = {{"Save to BMP-files", ScheduledWork::SaveBmp},
                               {"Save to PNG-files", ScheduledWork::SavePng},
                               {"Show all in same graph", ScheduledWork::ShowAll},
                               {"Save as csv-files", ScheduledWork::SaveCsv}};

}  // namespace

TfrmScheduler::TfrmScheduler(Scheduler& scheduler, Messages& messages, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint),
      m_scheduler(scheduler) {
    setObjectName(QStringLiteral("frmScheduler"));
    setWindowTitle(QStringLiteral("Scheduler"));
    setModal(false);

    auto* intervalLabel = new QLabel(QStringLiteral("Interval"), this);
    m_nioInterval = new NumIOWidget(Scheduler::kMinSeconds, Scheduler::kMaxSeconds, 0, Scheduler::kMinSeconds, this);
    m_nioInterval->setObjectName(QStringLiteral("nioInterval"));
    // The range is spelled out in this text, so it has to be changed by hand along with
    // kMinSeconds and kMaxSeconds.
    m_nioInterval->setToolTip(QStringLiteral("Interval between 20 and 86400sec"));
    m_nioInterval->setSelectAllOnFocus(true);
    m_nioInterval->setMinimumWidth(m_nioInterval->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    intervalLabel->setBuddy(m_nioInterval);
    auto* interval = new QHBoxLayout;
    interval->addWidget(intervalLabel);
    interval->addWidget(m_nioInterval);
    interval->addWidget(new QLabel(QStringLiteral("sec"), this));
    interval->addStretch(1);
    // Rounds to the nearest whole second; a plain cast would turn 59.9 into 59 instead of 60.
    connect(m_nioInterval, &NumIOWidget::valueCommitted, this,
            [this](double s) { m_scheduler.setIntervalSeconds(static_cast<int>(std::lround(s))); });
    // The lambda holds a reference to messages, which must therefore outlive the dialog.
    connect(m_nioInterval, &NumIOWidget::invalidEntry, this,
            [&messages](const QString& message) { messages.show(message, MessageKind::Warning); });

    auto* group = new QGroupBox(QStringLiteral("What to do with the measurements?"), this);
    group->setObjectName(QStringLiteral("rgWhatToDo"));
    auto* choices = new QVBoxLayout(group);
    m_rgWhatToDo = new QButtonGroup(this);
    // Each button's id is its index in kChoices, which rgWhatToDoClick uses to find the work.
    for (int i = 0; i < static_cast<int>(std::size(kChoices)); ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(kChoices[i].caption), group);
        m_rgWhatToDo->addButton(b, i);
        choices->addWidget(b);
    }
    // Checking a button from code sends no idClicked, so the matching work is set separately at
    // the end of the constructor.
    choice(0)->setChecked(true);
    connect(m_rgWhatToDo, &QButtonGroup::idClicked, this, [this] { rgWhatToDoClick(); });

    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("memLog"));
    m_log->setReadOnly(true);
    // Beyond 1000 lines the oldest are dropped, so a long schedule does not grow the log without
    // limit.
    m_log->setMaximumBlockCount(1000);
    m_log->setMinimumSize(360, 90);

    m_btnRun = new QPushButton(QStringLiteral("Start"), this);
    m_btnRun->setObjectName(QStringLiteral("btnRun"));
    m_button1 = new QPushButton(QStringLiteral("Close"), this);
    m_button1->setObjectName(QStringLiteral("Button1"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the interval
    // field could then press Start.
    for (QPushButton* b : {m_btnRun, m_button1}) b->setAutoDefault(false);
    connect(m_btnRun, &QPushButton::clicked, this, &TfrmScheduler::btnRunClick);
    connect(m_button1, &QPushButton::clicked, this, &TfrmScheduler::Button1Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnRun);
    buttons->addWidget(m_button1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(interval);
    layout->addWidget(group);
    layout->addWidget(m_log, 1);
    layout->addLayout(buttons);

    // The caption follows the schedule however it stops (also when a file cannot be written).
    connect(&m_scheduler, &Scheduler::runningChanged, this,
            [this](bool on) { m_btnRun->setText(on ? QStringLiteral("Stop") : QStringLiteral("Start")); });
    connect(&m_scheduler, &Scheduler::logLine, this, [this](const QString& line) { m_log->appendPlainText(line); });
    m_scheduler.setWork(kChoices[0].work);
    adjustSize();
}

// Gives nullptr for an index that has no button.
QRadioButton* TfrmScheduler::choice(int index) const {
    return qobject_cast<QRadioButton*>(m_rgWhatToDo->button(index));
}

// The id is -1 when no button is checked, which must not be used as an index.
void TfrmScheduler::rgWhatToDoClick() {
    const int id = m_rgWhatToDo->checkedId();
    if (id >= 0) m_scheduler.setWork(kChoices[id].work);
}

void TfrmScheduler::btnRunClick() {
    // A typed interval counts even when Start is clicked straight after typing it.
    m_nioInterval->commit();
    if (m_scheduler.running())
        m_scheduler.stop();
    else
        m_scheduler.start();
}

// Stops the schedule before closeClicked goes out, so its receivers are told after the stop call.
// The dialog is hidden rather than destroyed, so its log and settings are still there when it is
// shown again.
void TfrmScheduler::Button1Click() {
    m_scheduler.stop();
    emit closeClicked();
    hide();
}

}  // namespace corvane
