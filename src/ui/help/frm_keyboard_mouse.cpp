/*
 * Fills a text browser once, at construction, with HTML made from the chart input reference, so
 * page and reference come from one source.
 */
#include "ui/help/frm_keyboard_mouse.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "display/chart_input_reference.h"

namespace corvane {

// Qt::Window keeps this a window of its own although it has a parent.
KeyboardMouseWindow::KeyboardMouseWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmKeyboardMouse"));
    setWindowTitle(QStringLiteral("Keyboard and mouse"));
    m_page = new QTextBrowser(this);
    m_page->setObjectName(QStringLiteral("KeyboardMousePage"));
    m_page->setHtml(inputReferenceHtml(chartInputReference()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Close"));
    // A dialog button box reports its Close button as rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_page);
    layout->addWidget(buttons);
    resize(680, 640);
}

}  // namespace corvane
