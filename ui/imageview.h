#pragma once

#include <QImage>
#include <QWidget>
#include <vector>

#include "ui/viewgeometry.h"

namespace quillon {

// Shows a picture (up to 16,040 x 16,040 pixels) by painting only the part
// that is exposed, smoothly scaled; the picture is never turned into one large
// pixmap. In natural mode the view's layout size is set by its owner and the
// widget takes that size times the display scale.
//
// Bilinear scaling alone would drop thin walls when shrinking below one half,
// so shrunken views paint from halved copies of the picture (box-filtered,
// made on first need and dropped with the picture) and scale by less than two.
class TImageView : public QWidget {
  Q_OBJECT

 public:
  explicit TImageView(ViewFit fit = ViewFit::Natural, QWidget* parent = nullptr);

  // Shares the picture (Qt copies on write), so handing over a big maze is cheap.
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

  // The size in layout units before the display scale.
  void SetLayoutSize(QSize size);
  QSize LayoutSize() const { return layoutSize_; }

  void SetDisplayScale(double scale);
  double DisplayScale() const { return scale_; }

  // Paints the part of the picture inside `exposed` (view coordinates).
  void PaintVisiblePart(QPainter& painter, const QRect& exposed) const;

 signals:
  void displayedSizeChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ViewGeometry Geometry() const;
  void ApplyDisplayedSize();
  // The picture itself or the halved copy to scale from for this many view
  // pixels per picture pixel.
  const QImage& SourceForScale(double viewPerPicture) const;

  QImage picture_;
  mutable std::vector<QImage> halvings_;
  QSize layoutSize_;
  double scale_ = 1.0;
  ViewFit fit_;
};

}  // namespace quillon
