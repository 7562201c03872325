/*
 * Shows a Markdown manual in a text browser and derives the contents tree from the headings of the
 * loaded document. Each tree item carries the character position of its heading, and clicking it
 * turns that position back into a text block to scroll to. Such positions hold for one document,
 * so the tree is built again whenever the browser's source changes. The find field works on the
 * same browser by moving its text cursor.
 */
#include "ui/help/frm_manual.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace corvane {

namespace {

// The item data slot for a heading's character position: rebuildContents writes it and showHeading
// reads it.
constexpr int kPositionRole = Qt::UserRole;

QToolButton* textButton(const QString& text, const QString& tip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

ManualWindow::ManualWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmManual"));
    setWindowTitle(QStringLiteral("Corvane desktop — user manual"));

    auto* back = textButton(QStringLiteral("◀ Back"), QStringLiteral("Back to the page shown before"), this);
    auto* forward = textButton(QStringLiteral("Forward ▶"), QStringLiteral("Forward again"), this);
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("ManualFind"));
    m_find->setPlaceholderText(QStringLiteral("Find in the manual (Enter: next)"));
    m_find->setClearButtonEnabled(true);
    auto* findLabel = new QLabel(QStringLiteral("&Find:"), this);
    findLabel->setBuddy(m_find);
    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addStretch(1);
    bar->addWidget(findLabel);
    bar->addWidget(m_find, 2);

    m_contents = new QTreeWidget(this);
    m_contents->setObjectName(QStringLiteral("ManualContents"));
    m_contents->setHeaderLabel(QStringLiteral("Contents"));
    m_contents->header()->setStretchLastSection(true);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("ManualPage"));
    // Web addresses open in the desktop's browser; links between the manual's own files stay here.
    m_browser->setOpenExternalLinks(true);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_contents);
    split->addWidget(m_browser);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({230, 650});
    split->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    // A new browser has no history, and its two signals report later changes, so both buttons must
    // start out disabled.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    // A followed link can load another file, whose headings and positions differ from those in the
    // tree.
    connect(m_browser, &QTextBrowser::sourceChanged, this, &ManualWindow::rebuildContents);
    // Where a single click also activates an item, both signals arrive. The second call merely
    // scrolls to the same place.
    connect(m_contents, &QTreeWidget::itemClicked, this, &ManualWindow::showHeading);
    connect(m_contents, &QTreeWidget::itemActivated, this, &ManualWindow::showHeading);
    connect(m_find, &QLineEdit::returnPressed, this, &ManualWindow::findNext);
    auto* findShortcut = new QAction(this);
    findShortcut->setShortcut(QKeySequence::Find);
    connect(findShortcut, &QAction::triggered, this, [this] {
        m_find->setFocus(Qt::ShortcutFocusReason);
        m_find->selectAll();
    });
    // The shortcut works once the action belongs to a widget, here the window itself.
    addAction(findShortcut);
    resize(900, 660);
}

bool ManualWindow::openManual(const QString& file) {
    const QFileInfo info(file);
    // Checked before the browser is touched, so a missing or unreadable file leaves the page and
    // the contents as they were.
    if (!info.isFile() || !info.isReadable()) return false;
    // Read as Markdown whatever its name; pictures are found beside it, relative to its folder.
    m_browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()), QTextDocument::MarkdownResource);
    // Without this, Back could lead to a page shown before the manual was opened.
    m_browser->clearHistory();
    // Repeating a rebuild that sourceChanged already did is harmless, because the tree is cleared
    // first.
    rebuildContents();
    return !m_browser->document()->isEmpty();
}

void ManualWindow::rebuildContents() {
    m_contents->clear();
    // One entry per heading, under the nearest heading of a higher level before it.
    std::vector<QTreeWidgetItem*> open;  // the last item of each level, 1-based
    const QTextDocument* doc = m_browser->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        // Ordinary paragraphs have heading level 0. A heading without text would give a blank
        // entry, so it is left out too.
        if (level <= 0 || b.text().trimmed().isEmpty()) continue;
        while (!open.empty() && static_cast<int>(open.size()) >= level) open.pop_back();
        auto* item = open.empty() ? new QTreeWidgetItem(m_contents) : new QTreeWidgetItem(open.back());
        item->setText(0, b.text().trimmed());
        item->setData(0, kPositionRole, b.position());
        open.push_back(item);
    }
    // Depth counts from 0, so opening items down to depth 1 makes three levels visible.
    m_contents->expandToDepth(1);
}

void ManualWindow::showHeading(QTreeWidgetItem* item) {
    if (!item) return;
    QTextDocument* doc = m_browser->document();
    const QTextBlock block = doc->findBlock(item->data(0, kPositionRole).toInt());
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    // Moving the cursor scrolls by itself, just far enough to show it, so the scroll bar has to be
    // set afterwards. A following search also starts from this heading.
    m_browser->setTextCursor(cursor);
    // The heading at the top of the page, not merely somewhere on screen.
    const QRectF where = doc->documentLayout()->blockBoundingRect(block);
    // The scroll bar limits the value to its range, so a heading near the end of the manual may
    // stay below the top.
    m_browser->verticalScrollBar()->setValue(static_cast<int>(where.top()));
}

bool ManualWindow::findNext() {
    const QString text = m_find->text();
    if (text.isEmpty()) return false;
    // The search starts at the cursor and selects what it finds, so repeated calls walk from match
    // to match. Case is ignored by default.
    if (m_browser->find(text)) return true;
    // From the top again.
    QTextCursor top(m_browser->document());
    // A text found nowhere leaves the cursor at the start of the manual.
    m_browser->setTextCursor(top);
    return m_browser->find(text);
}

}  // namespace corvane
