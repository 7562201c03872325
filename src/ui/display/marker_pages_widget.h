#pragma once

// The five-page layout shared by the two marker windows: grouped tool buttons tbS1 ... tbS5 choose a
// page; page k holds the group boxes "Marker set 2k-1", "Marker set 2k" and their difference
// "Delta Set 2k - Set 2k-1", each with one value field per quantity.

#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace corvane {

struct MarkerField {
    QString key;      // used in the fields' object names
    QString caption;  // text before the value
    int decimals;
    QString unit;  // text after the value
};

class MarkerPages : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPages = 5;

    MarkerPages(std::vector<MarkerField> fields, QWidget* parent = nullptr);

    // Marker number 1 ... 10 and pair 1 ... 5 (the delta of markers 2·pair and 2·pair − 1).
    void setValue(int marker, const QString& key, double value);
    void setDelta(int pair, const QString& key, double value);
    QLabel* valueField(int marker, const QString& key) const;
    QLabel* deltaField(int pair, const QString& key) const;

    QToolButton* pageButton(int page) const;  // 1 ... 5
    int currentPage() const;                  // 1 ... 5
    void showPage(int page);

private:
    QWidget* makeGroup(const QString& title, const QString& prefix, QWidget* parent);

    std::vector<MarkerField> m_fields;
    QStackedWidget* m_stack = nullptr;
    std::vector<QToolButton*> m_buttons;
};

}  // namespace corvane
