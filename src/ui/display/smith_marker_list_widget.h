#pragma once

// The marker list beside the Smith chart (`rcMarkersSC`): a narrow chart without scales that holds
// left-justified texts at positions x 0 ... 5, y -1.3 ... 1.3 (top), each with an item class so a
// marker's block can be removed on its own.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <QWidget>

namespace corvane {

class SmithMarkerListWidget : public QWidget {
    Q_OBJECT
public:
    explicit SmithMarkerListWidget(QWidget* parent = nullptr);

    void Text(double x, double y, const QString& text, int pointSize);
    void setDataColor(const QColor& color) { m_dataColor = color; }
    void setClassDefault(int itemClass) { m_classDefault = itemClass; }
    void ClearGraf();
    void RemoveItemsByClass(int itemClass);
    void ShowGraf() { update(); }
    void setChartColor(const QColor& color);

    int itemCount(int itemClass) const;
    // The texts of one class, in the order drawn (for the read-back of a block).
    QStringList texts(int itemClass) const;
    // Position of a text of the class, in list coordinates; (nan, nan) when there is none.
    QPointF textPosition(int itemClass, const QString& text) const;
    // The font a text of that point size is drawn in: smaller than asked when the list is too low
    // for lines of that size to stay apart (one list line is 0.06 of the 2.6 high range).
    QFont textFont(int pointSize) const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Item {
        int itemClass = 0;
        QColor color;
        QPointF pos;
        QString text;
        int pointSize = 7;
    };
    QList<Item> m_items;
    QColor m_dataColor = QColor(0x00, 0x80, 0x00);
    QColor m_chartColor = QColor(0xFF, 0xFF, 0xC0);
    int m_classDefault = 0;
};

}  // namespace corvane
