#pragma once

// The picture beside the matching calculator's fields: the main line Z0 from the transmitter, the
// matching section Z1 of length L2, the main line again for L1, and the load R + jX.

#include <QWidget>

namespace corvane {

class SeriesSectionDiagramWidget : public QWidget {
    Q_OBJECT
public:
    explicit SeriesSectionDiagramWidget(QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(300, 120); }
    QSize minimumSizeHint() const override { return QSize(200, 100); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace corvane
