#pragma once

// A status-bar field: a one-line label as wide as its text, so read-outs are never cut off while
// there is room. When the window is too narrow for every field, the text is elided at its end and
// the full text becomes the field's tooltip. While it shows text, the field does not narrow again
// for a shorter text (a moving read-out would make its neighbours jump); an empty text lets it go
// back to its base width.

#include <QLabel>

namespace corvane {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The width it keeps when empty (pixels, frame and margins included).
    void setBaseWidth(int width);
    int baseWidth() const { return m_baseWidth; }
    // The tooltip while the whole text shows (an elided text shows the text itself).
    void setHint(const QString& hint);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Whether the last paint had to cut the text short.
    bool isElided() const { return m_elided; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int textWidth() const;

    QString m_hint;
    int m_baseWidth = 0;
    mutable int m_widest = 0;  // the widest text width since the field was last empty
    bool m_elided = false;
};

}  // namespace corvane
