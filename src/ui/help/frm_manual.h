#pragma once

// The user manual's window: the manual (Markdown, its pictures in the same folder) with its contents
// beside it, back and forward through followed links, and a find field.

#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvane {

class ManualWindow : public QWidget {
    Q_OBJECT

public:
    explicit ManualWindow(QWidget* parent = nullptr);

    // Reads the manual from `file` and lists its headings. False, showing nothing new, when the file
    // cannot be read.
    bool openManual(const QString& file);

    QTextBrowser* browser() const { return m_browser; }
    QTreeWidget* contents() const { return m_contents; }
    QLineEdit* findField() const { return m_find; }

    // Scrolls to the next place that holds the find field's text, from the top again after the last.
    // False when the manual does not hold it.
    bool findNext();

private:
    void rebuildContents();
    void showHeading(QTreeWidgetItem* item);

    QTextBrowser* m_browser = nullptr;
    QTreeWidget* m_contents = nullptr;
    QLineEdit* m_find = nullptr;
};

}  // namespace corvane
