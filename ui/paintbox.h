#pragma once

#include <QPointF>
#include <QWidget>

namespace quillon {

// A transparent area that only reports the mouse to its owner.
class TPaintBox : public QWidget {
  Q_OBJECT

 public:
  explicit TPaintBox(QWidget* parent = nullptr);

 signals:
  void mouseDown(Qt::MouseButton button, QPointF position);
  void mouseMove(QPointF position);
  void mouseUp(Qt::MouseButton button, QPointF position);
  void paint();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillon
