#pragma once

// The "Keyboard and mouse" window: what every key and mouse action of the charts does.

#include <QWidget>

class QTextBrowser;

namespace corvane {

class KeyboardMouseWindow : public QWidget {
    Q_OBJECT

public:
    explicit KeyboardMouseWindow(QWidget* parent = nullptr);

    QTextBrowser* page() const { return m_page; }

private:
    QTextBrowser* m_page = nullptr;
};

}  // namespace corvane
