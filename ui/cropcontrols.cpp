/*
 * Provides two widgets for the crop window. TCropView paints its picture from the top-left corner,
 * scaled down by pixelsPerUnit, and passes mouse events on as signals with positions in widget
 * units. TCropShape paints a translucent rectangle or ellipse at a fractional placement over the
 * view and lets mouse events through to it.
 */
#include "ui/cropcontrols.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillon {

TCropView::TCropView(QWidget* parent) : QWidget(parent) {}

void TCropView::SetPicture(const QImage& picture, double pixelsPerUnit) {
  picture_ = picture;
  // A zero or negative scale falls back to 1, so the layout size never divides by zero.
  pixelsPerUnit_ = pixelsPerUnit > 0.0 ? pixelsPerUnit : 1.0;
  update();
}

QSizeF TCropView::PictureLayoutSize() const {
  // Example: a 400 by 300 picture at 2 pixels per unit takes 200 by 150 units.
  return QSizeF(picture_.width() / pixelsPerUnit_, picture_.height() / pixelsPerUnit_);
}

void TCropView::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) {
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(QRectF(QPointF(0, 0), PictureLayoutSize()), picture_, QRectF(picture_.rect()));
}

void TCropView::mousePressEvent(QMouseEvent* event) {
  emit mouseDown(event->button(), event->position());
}

void TCropView::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMove(event->position());
}

void TCropView::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseUp(event->button(), event->position());
}

void TCropView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  emit mouseLeave();
}

TCropShape::TCropShape(Kind kind, QRgb fill, double opacity, QWidget* parent)
    : QWidget(parent), kind_(kind), fill_(fill), opacity_(opacity) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  hide();
}

void TCropShape::Place(const QRectF& rect) {
  placement_ = rect;
  // One pixel of margin so that the smoothed edge of a fractional placement
  // is not cut off.
  setGeometry(rect.toAlignedRect().adjusted(-1, -1, 1, 1));
  update();
}

void TCropShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setOpacity(opacity_);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(fill_));
  // The placement is in parent coordinates; subtracting the widget's position moves it into the
  // widget's own, where the one-pixel margin keeps it inside.
  const QRectF local = placement_.translated(-QPointF(pos()));
  if (kind_ == Kind::Circle) {
    painter.drawEllipse(local);
  } else {
    painter.drawRect(local);
  }
}

}  // namespace quillon
