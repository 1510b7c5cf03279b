/*
 * Turns the widget's mouse presses, moves, releases and paint requests into signals for its owner,
 * with each event's button and position; it draws nothing.
 */
#include "ui/paintbox.h"

#include <QMouseEvent>

namespace quillon {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  // Moves are reported with no button held too.
  setMouseTracking(true);
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
  emit mouseDown(event->button(), event->position());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMove(event->position());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseUp(event->button(), event->position());
}

void TPaintBox::paintEvent(QPaintEvent*) {
  emit paint();
}

}  // namespace quillon
