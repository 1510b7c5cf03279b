/*
 * A widget that paints one picture scaled into its own area, drawing only the part each paint
 * event exposes. In Natural fit the widget sizes itself to the layout size times the display
 * scale; other fits leave sizing to the parent. Geometry bundles picture size, widget size, scale
 * and fit so that TargetFor and SourceFor can map an exposed area to destination and source
 * rectangles. Every resize emits displayedSizeChanged.
 */
#include "app/imageview.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace quillon {

TImageView::TImageView(ViewFit fit, QWidget* parent) : QWidget(parent), fit_(fit) {
  // Only the picture is painted; what lies under it shows through elsewhere.
  setAttribute(Qt::WA_TranslucentBackground);
}

void TImageView::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void TImageView::SetLayoutSize(QSize size) {
  layoutSize_ = size;
  ApplyDisplayedSize();
}

void TImageView::SetDisplayScale(double scale) {
  scale_ = scale;
  ApplyDisplayedSize();
  update();
}

void TImageView::ApplyDisplayedSize() {
  if (fit_ != ViewFit::Natural) {
    return;
  }
  // Rounded up so no fraction of the picture is cut off: a layout of 101 x 50 at scale 1.25 gives
  // 126.25 x 62.5, so 127 x 63.
  const QSize displayed(int(std::ceil(layoutSize_.width() * scale_)),
                        int(std::ceil(layoutSize_.height() * scale_)));
  // Resizing only on a real change avoids a needless resize event and displayedSizeChanged signal.
  if (displayed != size()) {
    resize(displayed);
  }
}

ViewGeometry TImageView::Geometry() const {
  return ViewGeometry{picture_.size(), size(), scale_, fit_};
}

void TImageView::PaintVisiblePart(QPainter& painter, const QRect& exposed) const {
  const ViewGeometry geometry = Geometry();
  const QRectF target = geometry.TargetFor(exposed);
  // An empty target means the exposed area misses the picture, so there is nothing to draw.
  if (target.isEmpty()) {
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(target, picture_, geometry.SourceFor(target));
}

void TImageView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintVisiblePart(painter, event->rect());
}

void TImageView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit displayedSizeChanged();
}

}  // namespace quillon
