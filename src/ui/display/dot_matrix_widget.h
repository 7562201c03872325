#pragma once

// DotMatrixLine: one line of text on a dot-matrix display (rlLine1, rlLine2 of the single-frequency
// view): lit dots on a dark face, the unlit dots faintly visible, no scrolling. The widget takes the
// size of its text (sizeHint) and resizes itself when the text changes; the dots come from
// display/dot_matrix.h and are drawn into a cached image once per text.

#include <QImage>
#include <QWidget>

#include "display/dot_matrix.h"

namespace corvane {

class DotMatrixLine : public QWidget {
    Q_OBJECT
public:
    explicit DotMatrixLine(QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return m_text; }
    void setStyle(const DotMatrixStyle& style);
    const DotMatrixStyle& style() const { return m_style; }

    QSize sizeHint() const override { return dotMatrixSize(m_text, m_style); }

signals:
    // The text changed and with it, perhaps, the widget's size: the owner may place it anew.
    void textChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    DotMatrixStyle m_style;
    QImage m_image;  // the whole display, null when it must be drawn again
};

}  // namespace corvane
