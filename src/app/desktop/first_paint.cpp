#include "app/desktop/first_paint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace corvane {

namespace {

class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget& widget, std::function<void()> done)
        : QObject(&widget), m_widget(&widget), m_done(std::move(done)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == QEvent::Paint && m_done) {
            m_widget->removeEventFilter(this);
            // The paint event is still to be delivered: the call comes once it (and the children's
            // paint in the same pass) is done.
            QTimer::singleShot(0, m_widget, std::exchange(m_done, nullptr));
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    std::function<void()> m_done;
};

}  // namespace

void afterFirstPaint(QWidget& widget, std::function<void()> done) { new FirstPaintWatcher(widget, std::move(done)); }

}  // namespace corvane
