#pragma once

// TfrmMarkerT, "Markers - transmission mode": f, TL and Ph TL of the cartesian markers 1 ... 10 and
// the signed differences of each pair, on the same five pages as TfrmMarker.

#include "ui/display/frm_marker.h"

namespace corvane {

class TfrmMarkerT : public MarkerWindowBase {
    Q_OBJECT
public:
    explicit TfrmMarkerT(const Session& session, QWidget* parent = nullptr);
    void UpdateMarkersT();

protected:
    void refresh() override { UpdateMarkersT(); }
};

}  // namespace corvane
