#pragma once

// The moment a window has been painted for the first time: what the start-up time is measured to,
// and what a screenshot without a sweep waits for.

#include <QObject>
#include <functional>

class QWidget;

namespace corvane {

// Calls `done` once, from the event loop, right after `widget` has finished its first paint (the
// window and its children are drawn in one pass). Nothing is called if the widget goes first.
void afterFirstPaint(QWidget& widget, std::function<void()> done);

}  // namespace corvane
