#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

namespace quillon {

// The crop window's picture control: shows its picture from the top-left
// corner at natural size (its pixels divided by the scale they were made for,
// so one picture pixel is one device pixel) and reports the mouse in layout
// units of the control.
class TCropView : public QWidget {
  Q_OBJECT

 public:
  explicit TCropView(QWidget* parent = nullptr);

  void SetPicture(const QImage& picture, double pixelsPerUnit);
  const QImage& Picture() const { return picture_; }
  // The picture's extent in layout units.
  QSizeF PictureLayoutSize() const;

 signals:
  void mouseDown(Qt::MouseButton button, QPointF position);
  void mouseMove(QPointF position);
  void mouseUp(Qt::MouseButton button, QPointF position);
  void mouseLeave();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QImage picture_;
  double pixelsPerUnit_ = 1.0;
};

// A translucent filled rectangle or circle laid over the picture control. It
// takes no mouse input, so presses on it reach the control underneath. The
// shape is placed with fractional precision; the widget covers it.
class TCropShape : public QWidget {
  Q_OBJECT

 public:
  enum class Kind { Rectangle, Circle };
  TCropShape(Kind kind, QRgb fill, double opacity, QWidget* parent = nullptr);

  // The shape's rectangle in the parent's coordinates.
  void Place(const QRectF& rect);
  QRectF Placement() const { return placement_; }
  QRgb Fill() const { return fill_; }
  double Opacity() const { return opacity_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Kind kind_;
  QRgb fill_;
  double opacity_;
  QRectF placement_;
};

}  // namespace quillon
