/*
 * Supplies the transmission-mode marker window with its fields, its search curves and its refresh.
 * The constructor hands new page and search widgets to the shared base; each refresh copies the
 * session's marker values and pair differences into the pages.
 */
#include "ui/display/frm_marker_t.h"

#include "display/chart_markers.h"
#include "ui/display/marker_pages_widget.h"
#include "ui/display/marker_search_bar.h"

namespace corvane {

TfrmMarkerT::TfrmMarkerT(const Session& session, QWidget* parent)
    : MarkerWindowBase(
          session, QStringLiteral("frmMarkerT"), QStringLiteral("Markers - transmission mode"),
          new MarkerPages(
              {{"f", "f", 6, "MHz"}, {"TL", "TL", 1, "dB"}, {"PhTL", "Ph TL", 1, QStringLiteral("\u00B0")}}),
          new MarkerSearchBar({{7, QStringLiteral("Transmission Loss")}, {8, QStringLiteral("Phase (TL)")}}, false),
          parent) {}

void TfrmMarkerT::UpdateMarkersT() {
    const MarkType& m = m_session.Markers;
    for (int n = 1; n <= 10; ++n) {
        const size_t e = static_cast<size_t>(n - 1);
        m_pages->setValue(n, "f", m.f[e]);
        m_pages->setValue(n, "TL", m.TL[e]);
        m_pages->setValue(n, "PhTL", m.PhTL[e]);
    }
    for (int pair = 1; pair <= 5; ++pair) {
        // Marker numbers count from 1, array indices from 0: pair 1 compares indices 0 and 1, pair
        // 5 compares 8 and 9.
        const chart::MarkerDelta d = chart::markerDelta(m, 2 * pair - 2, 2 * pair - 1);
        m_pages->setDelta(pair, "f", d.f);
        m_pages->setDelta(pair, "TL", d.tl);
        m_pages->setDelta(pair, "PhTL", d.phTl);
    }
}

}  // namespace corvane
