/*
 * Offers one whole-number field and turns its committed values into factorChanged(), while
 * rejected entries go to Messages as warnings. The field itself holds the state: factor() rounds
 * what it contains, and setFactor() writes to it and signals on a difference. Closing passes
 * through done(), which puts the factor back to 0 before closed() goes out.
 */
#include "ui/tools/frm_smooth.h"

#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

#include "core/messages.h"
#include "tools/smoothing.h"
#include "ui/link/num_io_widget.h"

namespace corvane {

TfrmSmooth::TfrmSmooth(Messages& messages, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_messages(messages) {
    setObjectName(QStringLiteral("frmSmooth"));
    setWindowTitle(QStringLiteral("Smoothing data"));
    setModal(false);
    auto* label = new QLabel(QStringLiteral("Smoothing factor"), this);
    m_nioSmooth = new NumIOWidget(kMinSmoothingFactor, kMaxSmoothingFactor, 0, 0, this);
    m_nioSmooth->setObjectName(QStringLiteral("nioSmooth"));
    m_nioSmooth->setSelectAllOnFocus(true);
    m_nioSmooth->setMinimumWidth(m_nioSmooth->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    label->setBuddy(m_nioSmooth);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_nioSmooth);
    connect(m_nioSmooth, &NumIOWidget::valueCommitted, this,
            [this](double v) { emit factorChanged(static_cast<int>(std::lround(v))); });
    connect(m_nioSmooth, &NumIOWidget::invalidEntry, this,
            [this](const QString& message) { m_messages.show(message, MessageKind::Warning); });
    adjustSize();
}

int TfrmSmooth::factor() const { return static_cast<int>(std::lround(m_nioSmooth->value())); }

// The comparison uses the value read back from the field, so setting 0 while it holds 0 emits
// nothing here.
void TfrmSmooth::setFactor(int factor) {
    const int before = this->factor();
    m_nioSmooth->setValue(factor);
    if (this->factor() != before) emit factorChanged(this->factor());
}

void TfrmSmooth::FormClose() {
    setFactor(0);
    emit closed();
}

// The dialog is closed first; listeners then get factorChanged(0), unless the factor was 0
// already, and closed() last.
void TfrmSmooth::done(int result) {
    QDialog::done(result);
    FormClose();
}

}  // namespace corvane
