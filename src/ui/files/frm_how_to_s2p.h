#pragma once

// TfrmHowTos2p, caption "How-to-s2p": how a two-port file is measured, as a read-only text, and
// "&Close".

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace corvane {

class TfrmHowTos2p : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHowTos2p(QWidget* parent = nullptr);

    QPlainTextEdit* text() const { return m_text; }
    QPushButton* btnClose() const { return m_close; }

private:
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_close = nullptr;
};

// The procedure as the window explains it.
extern const char* const kHowToS2pText;

}  // namespace corvane
