#include "ui/imageview.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quillon {

TImageView::TImageView(ViewFit fit, QWidget* parent) : QWidget(parent), fit_(fit) {
  // Only the picture is painted; what lies under it shows through elsewhere.
  setAttribute(Qt::WA_TranslucentBackground);
}

void TImageView::SetPicture(const QImage& picture) {
  picture_ = picture;
  halvings_.clear();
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
  const QSize displayed(int(std::ceil(layoutSize_.width() * scale_)),
                        int(std::ceil(layoutSize_.height() * scale_)));
  if (displayed != size()) {
    resize(displayed);
  }
}

ViewGeometry TImageView::Geometry() const {
  return ViewGeometry{picture_.size(), size(), scale_, fit_};
}

const QImage& TImageView::SourceForScale(double viewPerPicture) const {
  const QImage* source = &picture_;
  double remaining = viewPerPicture;
  std::size_t level = 0;
  while (remaining <= 0.5 && source->width() > 1 && source->height() > 1) {
    if (halvings_.size() == level) {
      halvings_.push_back(source->scaled(source->width() / 2, source->height() / 2,
                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    source = &halvings_[level];
    remaining *= 2.0;
    ++level;
  }
  return *source;
}

void TImageView::PaintVisiblePart(QPainter& painter, const QRect& exposed) const {
  const ViewGeometry geometry = Geometry();
  const QRectF target = geometry.TargetFor(exposed);
  if (target.isEmpty()) {
    return;
  }
  const QRectF whole = geometry.PictureRect();
  const double viewPerPicture =
      std::min(whole.width() / picture_.width(), whole.height() / picture_.height());
  const QImage& source = SourceForScale(viewPerPicture);
  const QRectF inPicture = geometry.SourceFor(target);
  const double sx = double(source.width()) / picture_.width();
  const double sy = double(source.height()) / picture_.height();
  const QRectF inSource(inPicture.left() * sx, inPicture.top() * sy, inPicture.width() * sx,
                        inPicture.height() * sy);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(target, source, inSource);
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
