#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

#include "ui/viewgeometry.h"

class QThread;

namespace quillon {

// Shows a picture (up to 16,040 x 16,040 pixels) by painting only the part
// that is exposed, smoothly scaled; the picture is never turned into one large
// pixmap. In natural mode the view's layout size is set by its owner and the
// widget takes that size times the display scale.
//
// Bilinear scaling alone would drop thin walls when shrinking below one half,
// so shrunken views paint from halved copies of the picture (ui/halvings.h).
// Whoever draws a new picture can hand the copies over with it; copies still
// missing are made on first need: at once for small pictures, on a worker
// thread for large ones, painting from the nearest copy there is until they
// are ready, so a paint never waits for them.
class TImageView : public QWidget {
  Q_OBJECT

 public:
  explicit TImageView(ViewFit fit = ViewFit::Natural, QWidget* parent = nullptr);
  ~TImageView() override;

  // Shares the picture (Qt copies on write), so handing over a big maze is cheap.
  void SetPicture(const QImage& picture);
  // The same with halvings already made from it (MakeHalvings).
  void SetPicture(const QImage& picture, std::vector<QImage> halvings);
  const QImage& Picture() const { return picture_; }
  // How many halved copies of the picture are ready.
  int HalvingsReady() const { return static_cast<int>(halvings_.size()); }

  // The size in layout units before the display scale.
  void SetLayoutSize(QSize size);
  QSize LayoutSize() const { return layoutSize_; }

  void SetDisplayScale(double scale);
  double DisplayScale() const { return scale_; }

  // Paints the part of the picture inside `exposed` (view coordinates).
  void PaintVisiblePart(QPainter& painter, const QRect& exposed) const;

  // Blocks until halvings being made in the background are in (benchmarks,
  // tests).
  void WaitForHalvings();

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
  void StartHalving(int wanted) const;
  void TakeHalvings();

  QImage picture_;
  mutable std::vector<QImage> halvings_;
  QSize layoutSize_;
  double scale_ = 1.0;
  ViewFit fit_;

  // The copies being made on a worker: for which picture, and the result.
  mutable std::unique_ptr<QThread> halver_;
  mutable qint64 halvingFor_ = 0;
  mutable std::vector<QImage> halved_;
};

}  // namespace quillon
