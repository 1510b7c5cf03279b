/*
 * A widget that paints the exposed part of a picture, smoothly scaled, from either the picture or
 * the halved copy that suits the current scale. The copies are kept in mutable members that are
 * filled lazily from const paint code. SourceForScale makes missing copies at once for pictures up
 * to kHalveAtOnceUpTo pixels. For larger ones, StartHalving runs MakeHalvings on a QThread whose
 * finished signal calls TakeHalvings on the widget. halvingFor_ records the picture's cacheKey, so
 * copies finished for an earlier picture are dropped.
 */
#include "ui/imageview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "ui/halvings.h"

namespace quillon {

namespace {

// Halvings of pictures up to this many pixels take a few milliseconds and are
// made at once.
constexpr long long kHalveAtOnceUpTo = 8'000'000;

}  // namespace

TImageView::TImageView(ViewFit fit, QWidget* parent) : QWidget(parent), fit_(fit) {
  // Only the picture is painted; what lies under it shows through elsewhere.
  setAttribute(Qt::WA_TranslucentBackground);
}

TImageView::~TImageView() {
  // The worker captures `this` and writes halved_, so the destructor waits for it before the
  // members are destroyed.
  if (halver_) {
    halver_->wait();
  }
}

void TImageView::SetPicture(const QImage& picture) {
  SetPicture(picture, {});
}

// A running worker is left alone here; its result is checked against halvingFor_ when it arrives.
// The given halvings must come from this picture in MakeHalvings order, because halvings_[i] is
// taken as halving i + 1.
void TImageView::SetPicture(const QImage& picture, std::vector<QImage> halvings) {
  picture_ = picture;
  halvings_ = std::move(halvings);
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
  // Only natural mode sizes the widget itself; in other modes its size is left to whoever places
  // it.
  if (fit_ != ViewFit::Natural) {
    return;
  }
  // Rounds up so the scaled picture is never cut: a 101 x 50 layout at scale 1.5 gives 152 x 75.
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
  const int wanted = HalvingsForScale(viewPerPicture);
  if (static_cast<int>(halvings_.size()) < wanted) {
    const long long pixels = static_cast<long long>(picture_.width()) * picture_.height();
    if (pixels <= kHalveAtOnceUpTo) {
      // New copies continue from the last copy made, which keeps halvings_[i] the (i + 1)-th
      // halving.
      const QImage& from = halvings_.empty() ? picture_ : halvings_.back();
      std::vector<QImage> more = MakeHalvings(from, wanted - static_cast<int>(halvings_.size()));
      halvings_.insert(halvings_.end(), more.begin(), more.end());
    } else {
      StartHalving(wanted);
    }
  }
  // Caps the level because the worker may still be busy and MakeHalvings can stop early. The paint
  // then uses the deepest copy ready, possibly the picture itself, instead of waiting.
  const int level = std::min(wanted, static_cast<int>(halvings_.size()));
  return level == 0 ? picture_ : halvings_[static_cast<std::size_t>(level - 1)];
}

void TImageView::StartHalving(int wanted) const {
  // Only one worker runs at a time. A deeper request made meanwhile is retried at the paint that
  // follows TakeHalvings' update().
  if (halver_) {
    return;
  }
  const QImage from = halvings_.empty() ? picture_ : halvings_.back();
  const int count = wanted - static_cast<int>(halvings_.size());
  halvingFor_ = picture_.cacheKey();
  halver_.reset(QThread::create([this, from, count] { halved_ = MakeHalvings(from, count); }));
  // connect needs a non-const receiver. StartHalving is const so that the const paint path can
  // call it.
  auto* self = const_cast<TImageView*>(this);
  connect(halver_.get(), &QThread::finished, self, &TImageView::TakeHalvings);
  halver_->start(QThread::LowPriority);
}

void TImageView::TakeHalvings() {
  // A second call finds nothing to take, for example when the queued finished signal arrives after
  // WaitForHalvings has already taken the result.
  if (!halver_) {
    return;
  }
  // finished is emitted from the worker just before its thread ends, so waiting first avoids
  // destroying a QThread that is still running.
  halver_->wait();
  halver_.reset();
  std::vector<QImage> made = std::move(halved_);
  halved_.clear();
  // A picture that has changed meanwhile gets its own halvings at its next paint.
  if (halvingFor_ == picture_.cacheKey()) {
    halvings_.insert(halvings_.end(), made.begin(), made.end());
  }
  update();
}

void TImageView::WaitForHalvings() {
  if (halver_) {
    TakeHalvings();
  }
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
  // Maps picture coordinates to the copy's. Rounded-down sizes make this not exactly a power of
  // one half: a 1001-pixel-wide picture halved twice is 250 wide, so sx is about 0.2498.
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
  // Emitted on every resize, including those that ApplyDisplayedSize causes.
  emit displayedSizeChanged();
}

}  // namespace quillon
