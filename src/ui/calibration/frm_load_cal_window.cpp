/*
 * Shows the calibration sets of one mode's file and lets the user activate or delete one. The list
 * is refilled from the file at each showing and after each marking, and an entry is handed on by
 * its comment text alone. Deleting takes two steps, marking and purging, each under its own hold
 * of the data folder's lock. Where the two modes differ in closing the window, the derived class
 * answers through the closes... functions, which are asked at run time and not in the constructor.
 */
#include "ui/calibration/frm_load_cal_window.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "calibration/default_cal_sets.h"

namespace corvane {

LoadCalWindow::LoadCalWindow(Session& session, Messages& messages, QString calibrationFolder, QString dataFolder,
                             CalKind kind, const Texts& texts, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_calibrationFolder(std::move(calibrationFolder)),
      m_dataFolder(std::move(dataFolder)),
      m_kind(kind),
      m_noFileMessage(texts.noFileMessage),
      m_frame(new QGroupBox(texts.frame, this)),
      m_hint(new QLabel(texts.hint, m_frame)),
      m_list(new QListWidget(m_frame)),
      m_useSet(new QPushButton(QStringLiteral("Use set"), this)),
      m_close(new QPushButton(QStringLiteral("Close"), this)),
      m_mark(new QPushButton(texts.markButton, this)),
      m_cleanUp(new QPushButton(QStringLiteral("Clean up"), this)),
      m_deleteSet(new QAction(QStringLiteral("Delete calibration set"), m_list)) {
    setWindowTitle(texts.caption);
    m_list->setObjectName(texts.listName);
    m_useSet->setObjectName(texts.useName);
    m_close->setObjectName(texts.closeName);
    m_mark->setObjectName(texts.markName);
    m_cleanUp->setObjectName(texts.cleanUpName);
    // Both buttons stay connected though hidden; the context menu's action does their two steps in
    // one go.
    m_mark->setVisible(false);
    m_cleanUp->setVisible(false);
    for (QPushButton* b : {m_useSet, m_close, m_mark, m_cleanUp}) b->setAutoDefault(false);
    m_list->addAction(m_deleteSet);
    // With this policy Qt builds the context menu from the list's own actions, so the added action
    // needs no menu code.
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->addWidget(m_hint);
    frameLayout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_mark);
    buttons->addWidget(m_cleanUp);
    buttons->addStretch();
    buttons->addWidget(m_useSet);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_frame);
    layout->addLayout(buttons);
    resize(640, 360);  // wide enough for the comment the calibration window proposes

    // A double-click activates the set and leaves the window open in both modes; the button alone
    // asks closesAfterUse().
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { useSelectedSet(); });
    connect(m_useSet, &QPushButton::clicked, this, [this] {
        useSelectedSet();
        if (closesAfterUse()) accept();
    });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_mark, &QPushButton::clicked, this, &LoadCalWindow::markSelectedSet);
    connect(m_cleanUp, &QPushButton::clicked, this, &LoadCalWindow::cleanUp);
    connect(m_deleteSet, &QAction::triggered, this, &LoadCalWindow::deleteSelectedSet);

    // Without a set file the mode works with the built-in default set.
    if (!QFileInfo(setFilePath()).isFile()) {
        // The default goes straight into the session's active set, when the window is created and
        // not when it is shown.
        if (m_kind == CalKind::Reflection)
            DefaultRefCalib(m_session.RefCal);
        else
            DefaultTraCalib(m_session.TraCal);
        // Nobody can be connected to a signal during construction, so the opener reads this flag
        // afterwards.
        m_installedDefault = true;
    }
}

void LoadCalWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Rejecting inside the show event would close the dialog while it is still being shown. The
    // zero timer puts it off until control is back in the event loop, and is dropped if the window
    // is destroyed first.
    if (!rebuildList() && closesWithoutFile()) QTimer::singleShot(0, this, &QDialog::reject);
}

// True means that the file exists, even if it yields no entries. A missing file leaves the list
// empty and shows the mode's message.
bool LoadCalWindow::rebuildList() {
    m_list->clear();
    const QString path = setFilePath();
    if (!QFileInfo(path).isFile()) {
        m_messages.show(m_noFileMessage);
        return false;
    }
    m_list->addItems(m_kind == CalKind::Reflection ? listRefSets(path, m_session.Extender) : listTraSets(path));
    return true;
}

// An item can be current without being selected, for example after Ctrl-click takes the selection
// away, so both are checked. No selection gives an empty string.
QString LoadCalWindow::selectedText() const {
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void LoadCalWindow::useSelectedSet() {
    const QString text = selectedText();
    const UseSetOutcome outcome = m_kind == CalKind::Reflection ? useRefSet(m_session, setFilePath(), text)
                                                                : useTraSet(m_session, setFilePath(), text);
    // Without a match no signal goes out, so listeners keep showing what they had.
    if (outcome.matches > 0) emit setUsed(outcome);
}

void LoadCalWindow::markSelectedSet() {
    if (!m_list->currentItem() || !m_list->currentItem()->isSelected()) return;
    Status marked = Status::success();
    // The lock ends with this if statement, before the error message and the refill of the list.
    if (Result<DataFolderLock> lock = DataFolderLock::acquire(m_dataFolder); !lock)
        marked = statusOf(lock);
    else
        marked = markDeleted(*lock, setFilePath(), m_kind, m_list->currentItem()->text());
    if (!marked) m_messages.show(marked.error(), MessageKind::Error);
    // The refill also follows a failure, so the list shows what the file really holds.
    rebuildList();
}

void LoadCalWindow::purge() {
    Status purged = Status::success();
    if (Result<DataFolderLock> lock = DataFolderLock::acquire(m_dataFolder); !lock)
        purged = statusOf(lock);
    else
        purged = purgeSets(*lock, m_calibrationFolder, m_kind);
    if (!purged) m_messages.show(purged.error(), MessageKind::Error);
}

// The list is not refilled here, since marking has already done that.
void LoadCalWindow::cleanUp() {
    purge();
    if (closesAfterPurge()) accept();
}

// By the time cleanUp() runs, the lock taken for marking has been released, so purge() can acquire
// its own.
void LoadCalWindow::deleteSelectedSet() {
    markSelectedSet();
    cleanUp();
}

}  // namespace corvane
