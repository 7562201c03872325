/*
 * Adds adjustable smoothing to the corrected sweeps and keeps the button, the menu item and the
 * smoothing window in step. install() puts a SweepSmoother into the display's filter chain; the
 * window's factorChanged signal then sets its factor. The button and the check item both end in
 * showOrClose(), while Smooth1 only shows the window. Touchstone windows get callbacks that ask
 * for the smoothing note, taken from the factor the sweep was really made with rather than the one
 * now set.
 */
#include "app/desktop/gui_smoothing_feature.h"

#include <QAction>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_memories_feature.h"
#include "app/desktop/gui_sweep_display.h"
#include "app/desktop/gui_touchstone_feature.h"
#include "files/two_port_procedure.h"
#include "tools/smoothing.h"
#include "ui/files/frm_s1p.h"
#include "ui/files/frm_s2p.h"
#include "ui/tools/frm_smooth.h"

namespace corvane {

GuiSmoothingFeature::GuiSmoothingFeature(TfrmMain& main, SweepDisplay& display, GuiTouchstoneFeature& touchstone)
    : QObject(&main), m_main(main), m_display(display), m_touchstone(touchstone) {
    setObjectName(QStringLiteral("GuiSmoothingFeature"));
    m_frmSmooth = new TfrmSmooth(main.messages(), &main);
}

// The sweep display, created before this feature among the main window's children, goes first.
GuiSmoothingFeature::~GuiSmoothingFeature() = default;

void GuiSmoothingFeature::install() {
    // The smoother takes over the filter in place at this moment and then stands in its stead.
    // Fetching the old filter must come first, and a filter set on the display later would replace
    // the smoother.
    m_smoother = std::make_unique<SweepSmoother>(m_display.correctedSweepFilter());
    m_display.setCorrectedSweepFilter(m_smoother.get());

    if (QAction* b = m_main.actions().tbSmooth) {
        b->setVisible(true);
        b->setToolTip(QStringLiteral("Adjustable smoothing of measured data"));
        connect(b, &QAction::triggered, this, &GuiSmoothingFeature::tbSmoothClick);
    }
    if (QAction* item = m_main.actions().Smoothingdata1) {
        item->setCheckable(true);
        item->setVisible(true);
        connect(item, &QAction::triggered, this, &GuiSmoothingFeature::Smoothingdata1Click);
    }
    if (QAction* item = m_main.actions().Smooth1) {
        item->setVisible(true);
        connect(item, &QAction::triggered, this, &GuiSmoothingFeature::Smooth1Click);
    }
    connect(m_frmSmooth, &TfrmSmooth::factorChanged, this, [this](int k) { m_smoother->setFactor(k); });
    connect(m_frmSmooth, &TfrmSmooth::closed, this, [this] {
        // setChecked() doesn't emit triggered, so releasing the button here doesn't run
        // tbSmoothClick() again.
        if (QAction* b = m_main.actions().tbSmooth) b->setChecked(false);
    });

    // Touchstone files of a smoothed sweep say how it was smoothed.
    const auto notes = [this] {
        const QString note = smoothingNote(m_smoother->factorOfLastSweep());
        return note.isEmpty() ? QStringList() : QStringList{note};
    };
    if (TfrmS1p* s1p = m_touchstone.frmS1p()) s1p->setDataNotes(notes);
    // A two-port file holds two passes, each of its own sweeps: the factor of each pass is noted.
    if (TfrmS2p* s2p = m_touchstone.frmS2p()) {
        // Pass 2 goes to index 1, any other pass to index 0. The factor is stored as the pass
        // ends, since later sweeps may use another one.
        connect(&s2p->procedure(), &TwoPortProcedure::passFinished, this,
                [this](int pass) { m_passFactors[pass == 2 ? 1 : 0] = m_smoother->factorOfLastSweep(); });
        s2p->setDataNotes([this] {
            // Equal factors give one common line: 3 and 3 yield a single note, 0 and 0 none.
            // Unequal factors are noted per pass, so 3 and 0 give only the "S11, S21: " line.
            const auto [first, second] = m_passFactors;
            if (first == second) return first > 0 ? QStringList{smoothingNote(first)} : QStringList();
            QStringList lines;
            if (first > 0) lines << QStringLiteral("S11, S21: ") + smoothingNote(first);
            if (second > 0) lines << QStringLiteral("S22, S12: ") + smoothingNote(second);
            return lines;
        });
    }
}

void GuiSmoothingFeature::showOrClose(bool show) {
    if (show) {
        showCentredOn(m_frmSmooth, &m_main);
    } else {
        // The factor goes to 0 through the window, whose factorChanged signal carries it to the
        // smoother.
        m_frmSmooth->setFactor(0);
        m_frmSmooth->close();
    }
}

void GuiSmoothingFeature::tbSmoothClick() {
    QAction* b = m_main.actions().tbSmooth;
    const bool down = b && b->isChecked();
    showOrClose(down);
    // Closing has released the button already when it was up.
    if (QAction* item = m_main.actions().Smoothingdata1) item->setChecked(down);
}

void GuiSmoothingFeature::Smoothingdata1Click() {
    // The check mark has been toggled by the click.
    QAction* item = m_main.actions().Smoothingdata1;
    const bool on = item && item->isChecked();
    // The button only follows here; its own click handler isn't triggered, so showOrClose() has to
    // be called directly.
    if (QAction* b = m_main.actions().tbSmooth) b->setChecked(on);
    showOrClose(on);
}

void GuiSmoothingFeature::Smooth1Click() { showCentredOn(m_frmSmooth, &m_main); }

}  // namespace corvane
