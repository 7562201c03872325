/*
 * Shows the minimum SWR handed to it and its frequency, laid out anew on each resize, with an
 * optional colour behind the SWR. Showing and hiding the window switches the session's MinSWR
 * flag. The last minimum found is kept, so ticking the colour box can colour it without a new
 * search.
 */
#include "ui/display/frm_tune.h"

#include <QCheckBox>
#include <QHideEvent>
#include <QShowEvent>

#include "core/session.h"
#include "ui/display/num_label_widget.h"

namespace corvane {

namespace {

QColor toColor(chart::ColorRef c) { return QColor(chart::redOf(c), chart::greenOf(c), chart::blueOf(c)); }

}  // namespace

TfrmTune::TfrmTune(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_session(session) {
    setObjectName(QStringLiteral("frmTune"));
    setWindowTitle(QStringLiteral("Antenna tune"));
    m_nlMinSWR = new NumLabel(this);
    m_nlMinSWR->setObjectName(QStringLiteral("nlMinSWR"));
    m_nlMinSWR->setLeftText(QStringLiteral("Min SWR:  "));
    m_nlMinSWR->setRightText(QStringLiteral(": 1"));
    m_nlMinSWR->setDecimals(2);
    m_nlMinSWR->setBold(true);
    m_nlFreq = new NumLabel(this);
    m_nlFreq->setObjectName(QStringLiteral("nlFreq"));
    m_nlFreq->setLeftText(QStringLiteral("at:"));
    m_nlFreq->setRightText(QStringLiteral("MHz"));
    m_nlFreq->setDecimals(3);
    m_nlFreq->setBold(true);
    m_cbColorInd = new QCheckBox(QStringLiteral("Indicate with colors"), this);
    m_cbColorInd->setObjectName(QStringLiteral("cbColorInd"));
    connect(m_cbColorInd, &QCheckBox::toggled, this, &TfrmTune::cbColorIndClick);
    setMinimumSize(200, 110);
    resize(400, 190);
}

void TfrmTune::showMinimum(const MinSwrResult& result) {
    // A search that found nothing leaves the earlier figures and the stored minimum in place.
    if (!result.found) return;
    m_nlMinSWR->setValue(result.swr);
    m_nlFreq->setValue(result.fMHz);
    m_lastMinimum = result.swr;
    if (m_cbColorInd->isChecked()) {
        // Below 1 the colour stays as it was.
        if (const auto colour = minSwrIndicatorColour(result.swr)) m_shownColour = colour;
        // Empty until a colour has been chosen since the box was ticked; the background is then
        // left alone.
        if (m_shownColour) m_nlMinSWR->setValueBackground(toColor(*m_shownColour));
    }
}

void TfrmTune::cbColorIndClick() {
    if (!m_cbColorInd->isChecked()) {
        // Unticked: the read-out goes back to the window's colour at once.
        m_shownColour.reset();
        m_nlMinSWR->setValueBackground(std::nullopt);
        return;
    }
    // Sends the stored minimum through showMinimum again to get its colour. Before the first
    // result there is nothing to colour. The -1 is not read there.
    if (m_lastMinimum) showMinimum(MinSwrResult{true, -1, *m_lastMinimum, m_nlFreq->value().value_or(0)});
}

void TfrmTune::FormResize() {
    const QSize box = m_cbColorInd->sizeHint();
    const TuneLayout t = tuneLayout(width(), box.height());
    m_fontSize = t.fontSize;
    m_nlMinSWR->setFontSize(t.fontSize);
    m_nlMinSWR->setLeftSpace(t.minSwrLeftSpace);
    m_nlMinSWR->setLabelWidth(t.minSwrLabelWidth);
    m_nlMinSWR->setGeometry(t.minSwr);
    m_nlFreq->setFontSize(t.fontSize);
    m_nlFreq->setLeftSpace(t.freqLeftSpace);
    m_nlFreq->setLabelWidth(t.freqLabelWidth);
    m_nlFreq->setGeometry(t.freq);
    // Takes the window's width less 16, but no less than the size hint: a window 400 wide gives
    // 384 unless the hint is wider.
    m_cbColorInd->setGeometry(QRect(t.colourBox.topLeft(), QSize(std::max(box.width(), width() - 16), box.height())));
}

void TfrmTune::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TfrmTune::centreOnOwner() {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner) return;
    // move() positions the frame, not the client area, so the centring works on frameGeometry().
    QRect frame = frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    move(frame.topLeft());
}

void TfrmTune::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window; the user's placement is then kept.
    if (!event->spontaneous()) centreOnOwner();
    QWidget::showEvent(event);
    // Set before shown() goes out, so its receivers already find the flag on.
    m_session.MinSWR = true;
    emit shown();
}

// A spontaneous hide, such as minimising, leaves the flag set, so the searches go on.
void TfrmTune::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Closing the window (or hiding it with its owner) ends the search after each sweep.
    if (!event->spontaneous()) m_session.MinSWR = false;
}

}  // namespace corvane
