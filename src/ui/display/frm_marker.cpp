/*
 * Provides a tool window with marker pages, a search bar and a check box, and the variant that
 * fills the pages with reflection values. The base class does the layout and calls the virtual
 * refresh each time the window is shown; TfrmMarker answers by copying the session's markers into
 * the pages. The session is only read here. While the window stays open, new marker values appear
 * only when UpDateMarkersR is called again.
 */
#include "ui/display/frm_marker.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "display/chart_markers.h"
#include "ui/display/marker_pages_widget.h"
#include "ui/display/marker_search_bar.h"

namespace corvane {

namespace {

const QString kOhm = QStringLiteral("\u2126");
const QString kDegree = QStringLiteral("\u00B0");

}  // namespace

// The subclass creates the pages and the search bar and passes them in; both must be non-null.
// Reparenting them makes this window their owner, so they are destroyed with it.
MarkerWindowBase::MarkerWindowBase(const Session& session, const QString& objectName, const QString& caption,
                                   MarkerPages* pages, MarkerSearchBar* search, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_session(session), m_pages(pages), m_search(search) {
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    m_pages->setParent(this);
    layout->addWidget(m_pages, 1);
    m_search->setParent(this);
    layout->addWidget(m_search);
    auto* bottom = new QHBoxLayout;
    m_cbValuesInChart = new QCheckBox(QStringLiteral("Show values in chart"), this);
    m_cbValuesInChart->setObjectName(QStringLiteral("cbValuesInChart"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    bottom->addWidget(m_cbValuesInChart);
    bottom->addStretch(1);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // toggled fires for setChecked as well as for a user's click, so setValuesInChart also raises
    // valuesInChartChanged when it changes the state.
    connect(m_cbValuesInChart, &QCheckBox::toggled, this, &MarkerWindowBase::valuesInChartChanged);
    resize(494, 280);
}

bool MarkerWindowBase::valuesInChart() const { return m_cbValuesInChart->isChecked(); }

void MarkerWindowBase::setValuesInChart(bool on) {
    if (on != valuesInChart()) m_cbValuesInChart->setChecked(on);
}

void MarkerWindowBase::showEvent(QShowEvent* event) {
    // The pages are filled here and not in the base constructor, where the subclass's refresh
    // could not yet be reached because refresh is still pure virtual.
    refresh();
    QWidget::showEvent(event);
}

// The first string of each column is the key that UpDateMarkersR passes to setValue and setDelta,
// and the second is its caption: "PhRL" is the key for "Ph RL". A key renamed here must be renamed
// there too.
TfrmMarker::TfrmMarker(const Session& session, QWidget* parent)
    : MarkerWindowBase(session, QStringLiteral("frmMarker"), QStringLiteral("Markers information"),
                       new MarkerPages({{"f", "f", 6, "MHz"},
                                        {"SWR", "SWR", 2, ":1"},
                                        {"RL", "RL", 1, "dB"},
                                        {"PhRL", "Ph RL", 1, kDegree},
                                        {"R", "R", 1, kOhm},
                                        {"X", "X", 1, kOhm},
                                        {"Z", "|Z|", 1, kOhm}}),
                       new MarkerSearchBar({{0, QStringLiteral("SWR")},
                                            {1, QStringLiteral("Return Loss")},
                                            {2, QStringLiteral("Phase (RL)")},
                                            {3, QStringLiteral("Z")},
                                            {4, QStringLiteral("Phase (Z)")},
                                            {5, QStringLiteral("R")},
                                            {6, QStringLiteral("X")}},
                                           true),
                       parent) {}

void TfrmMarker::UpDateMarkersR() {
    const MarkType& m = m_session.Markers;
    for (int n = 1; n <= 10; ++n) {
        // Markers are numbered from 1 on the pages but from 0 in the session's arrays, so marker
        // 10 reads element 9.
        const size_t e = static_cast<size_t>(n - 1);
        m_pages->setValue(n, "f", m.f[e]);
        m_pages->setValue(n, "SWR", m.SWR[e]);
        m_pages->setValue(n, "RL", m.RL[e]);
        m_pages->setValue(n, "PhRL", m.PhRL[e]);
        m_pages->setValue(n, "R", m.R[e]);
        m_pages->setValue(n, "X", m.X[e]);
        m_pages->setValue(n, "Z", m.Z[e]);
    }
    for (int pair = 1; pair <= 5; ++pair) {
        // Pairs join neighbouring markers by their zero-based indices: pair 1 takes 0 and 1
        // (markers 1 and 2), pair 5 takes 8 and 9 (markers 9 and 10).
        const chart::MarkerDelta d = chart::markerDelta(m, 2 * pair - 2, 2 * pair - 1);
        m_pages->setDelta(pair, "f", d.f);
        m_pages->setDelta(pair, "SWR", d.swr);
        m_pages->setDelta(pair, "RL", d.rl);
        m_pages->setDelta(pair, "PhRL", d.phRl);
        m_pages->setDelta(pair, "R", d.r);
        m_pages->setDelta(pair, "X", d.x);
        m_pages->setDelta(pair, "Z", d.z);
    }
}

}  // namespace corvane
