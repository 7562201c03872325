#pragma once

// The two marker windows. TfrmMarker ("Markers information") lists the reflection values of the
// cartesian markers 1 ... 10 on five pages with the difference of each pair; TfrmMarkerT ("Markers -
// transmission mode") the transmission values. Both carry the box "Show values in chart", restored
// from "Curves"/"Show labels in chart" and written back by the settings save. Under the pages, the
// marker searches of the mode (MarkerSearchBar), acting on the markers of the page shown.

#include <QWidget>

#include "core/session.h"

class QCheckBox;

namespace corvane {

class MarkerPages;
class MarkerSearchBar;

class MarkerWindowBase : public QWidget {
    Q_OBJECT
public:
    QCheckBox* cbValuesInChart() const { return m_cbValuesInChart; }
    MarkerPages* pages() const { return m_pages; }
    MarkerSearchBar* searchBar() const { return m_search; }
    bool valuesInChart() const;
    void setValuesInChart(bool on);

signals:
    void valuesInChartChanged(bool on);

protected:
    MarkerWindowBase(const Session& session, const QString& objectName, const QString& caption, MarkerPages* pages,
                     MarkerSearchBar* search, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    virtual void refresh() = 0;

    const Session& m_session;
    MarkerPages* m_pages = nullptr;
    MarkerSearchBar* m_search = nullptr;
    QCheckBox* m_cbValuesInChart = nullptr;
};

class TfrmMarker : public MarkerWindowBase {
    Q_OBJECT
public:
    explicit TfrmMarker(const Session& session, QWidget* parent = nullptr);
    // Writes f, SWR, RL, Ph RL, R, X and |Z| of markers 1 ... 10 and the pair differences.
    void UpDateMarkersR();

protected:
    void refresh() override { UpDateMarkersR(); }
};

}  // namespace corvane
