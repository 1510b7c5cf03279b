/*
 * Lays out and paints printed maze pages. PlanMazePage fits the picture above its caption inside
 * the margins, and BestOrientation runs that plan for both orientations to pick the larger result.
 * PaintMazePages walks the requested pages and paints each through PaintPage. PaintPage sets up
 * page points, then a nested picture-pixel system for PaintMaze, and PaintCaption drops back to
 * device units for text. SavedPainterState brackets each change of transform, and one PageProgress
 * counts strokes across every page.
 */
#include "export/mazepages.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace quillon {

namespace {

// 72 points per inch over 25.4 millimetres per inch: the 15 mm margin comes to 15 × 72 / 25.4 ≈
// 42.5 points.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kPointsPerInch = 72.0;

QMarginsF PageMargins() {
  const double m = kPageMarginMillimetres * kPointsPerMillimetre;
  return {m, m, m, m};
}

// Our margins, or the device's own where it cannot print as close to the edge.
QMarginsF MarginsFor(const QPageLayout& layout) {
  // Works on a copy so that changing units leaves the caller's layout alone; minimumMargins is
  // then read in points, like ours.
  QPageLayout inPoints = layout;
  inPoints.setUnits(QPageLayout::Point);
  const QMarginsF least = inPoints.minimumMargins();
  const QMarginsF ours = PageMargins();
  // Each side separately takes the larger value: a device needing 50 points on the left and 10 on
  // top gets 50 left and about 42.5 top.
  return {std::max(ours.left(), least.left()), std::max(ours.top(), least.top()),
          std::max(ours.right(), least.right()), std::max(ours.bottom(), least.bottom())};
}

QPainterPath WallsPath(const WallStroke& stroke, int32_t cellSize) {
  QPainterPath path;
  for (const WallRun& run : stroke.across) {
    const double y = GridLineAt(run.line, cellSize);
    path.moveTo(GridLineAt(run.first, cellSize), y);
    path.lineTo(GridLineAt(run.last + 1, cellSize), y);
  }
  for (const WallRun& run : stroke.down) {
    const double x = GridLineAt(run.line, cellSize);
    path.moveTo(x, GridLineAt(run.first, cellSize));
    path.lineTo(x, GridLineAt(run.last + 1, cellSize));
  }
  return path;
}

// One circle per solution cell, centred on the cell with a radius of a quarter cell; PaintMaze
// fills the whole path at once.
QPainterPath DotsPath(const MazeVectors& maze) {
  QPainterPath path;
  const double r = DotRadius(maze.cellSize);
  for (const CellPos& dot : maze.dots) {
    path.addEllipse(
        QPointF(CellCentreAt(dot.column, maze.cellSize), CellCentreAt(dot.row, maze.cellSize)), r,
        r);
  }
  return path;
}

// Restores the painter however the scope ends, a cancel included.
class SavedPainterState {
 public:
  // save here pairs with restore in the destructor; copying is deleted so that no second restore
  // can run for one save.
  explicit SavedPainterState(QPainter& painter) : painter_(painter) { painter_.save(); }
  ~SavedPainterState() { painter_.restore(); }
  SavedPainterState(const SavedPainterState&) = delete;
  SavedPainterState& operator=(const SavedPainterState&) = delete;

 private:
  QPainter& painter_;
};

// Tells how far the pages have come: `done` strokes of `total`.
struct PageProgress {
  // Held by reference, so the callback must outlive this object.
  const ProgressCallback& callback;
  size_t done = 0;
  size_t total = 0;

  void Stroked() {
    ++done;
    // Percent of strokes drawn over all pages, 100 when there are none. With 3 strokes on 2 pages
    // the total is 6, and the fourth stroke reports 400 / 6 = 66.
    ReportProgress(callback, total == 0 ? 100 : static_cast<int>(100 * done / total));
  }
};

// In picture pixels: the painter already maps them onto the page.
void PaintMaze(QPainter& painter, const MazeVectors& maze, bool withDots, PageProgress& progress) {
  // Round caps and joins for every stroke; only the width changes. The width is in picture pixels
  // because the painter is already scaled.
  QPen pen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setBrush(Qt::NoBrush);
  for (const WallStroke& stroke : maze.strokes) {
    pen.setWidthF(stroke.width);
    painter.setPen(pen);
    painter.drawPath(WallsPath(stroke, maze.cellSize));
    progress.Stroked();
  }
  // Dots come after the walls so that they lie on top of them: filled red, with no outline.
  if (withDots && !maze.dots.empty()) {
    painter.fillPath(DotsPath(maze), QColor(255, 0, 0));
  }
}

// Text is laid out in device units, where the font's point size means what it
// says; under the page's scaling it would be scaled twice.
void PaintCaption(QPainter& painter, const QRectF& captionPoints, const QStringList& lines) {
  // The box is mapped to device units before the transform is dropped, and its height is split
  // evenly into kCaptionLines rows. At 300 dpi, 28 points become about 116.7 device pixels, about
  // 58 per line.
  const QRectF box = painter.transform().mapRect(captionPoints);
  const double lineHeight = box.height() / kCaptionLines;
  // Not undone here: the guard in PaintPage restores the page's transform afterwards.
  painter.resetTransform();
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  // Without ligatures, so that text taken from the page reads "difficulty",
  // not "di\uFB03culty".
  font.setStyleStrategy(QFont::PreferNoShaping);
  font.setPointSizeF(kCaptionFontPoints);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // Measured on the painter's device so that eliding works in the same units as box.width().
  const QFontMetricsF metrics(font, painter.device());
  // At most kCaptionLines lines are drawn and any further ones are dropped; a line wider than the
  // box is cut with an ellipsis at its right.
  for (qsizetype k = 0; k < std::min<qsizetype>(lines.size(), kCaptionLines); ++k) {
    const QRectF line(box.left(), box.top() + lineHeight * static_cast<double>(k), box.width(),
                      lineHeight);
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop,
                     metrics.elidedText(lines[k], Qt::ElideRight, box.width()));
  }
}

void PaintPage(QPainter& painter, const QPageLayout& layout, double dotsPerInch,
               const MazeVectors& maze, const QStringList& caption, bool withDots,
               PageProgress& progress) {
  // The full page, margins included, because the plan's rectangles are measured from the page's
  // corner.
  const QRectF page = layout.fullRect(QPageLayout::Point);
  const MazePagePlan plan = PlanMazePage(page.size(), MarginsFor(layout), maze.pictureSize());
  const SavedPainterState onPage(painter);
  // Page points from the page's corner; the painter starts where the device's
  // paint area does.
  painter.scale(dotsPerInch / kPointsPerInch, dotsPerInch / kPointsPerInch);
  painter.translate(-layout.paintRect(QPageLayout::Point).topLeft());
  {
    // The inner guard drops the picture scaling before the caption, which is placed in page
    // points.
    const SavedPainterState inPicture(painter);
    painter.translate(plan.maze.topLeft());
    // Scaling by pointsPerPixel maps each picture pixel to page points; when the plan found no
    // room this factor is 0.
    painter.scale(plan.pointsPerPixel, plan.pointsPerPixel);
    PaintMaze(painter, maze, withDots, progress);
  }
  PaintCaption(painter, plan.caption, caption);
}

}  // namespace

// A4 is also what any value not matched below yields.
QPageSize PageSizeOf(PaperSize paper) {
  switch (paper) {
    case PaperSize::Letter:
      return QPageSize(QPageSize::Letter);
    case PaperSize::A3:
      return QPageSize(QPageSize::A3);
    case PaperSize::A4:
      break;
  }
  return QPageSize(QPageSize::A4);
}

MazePagePlan PlanMazePage(const QSizeF& pagePoints, const QMarginsF& marginPoints,
                          const QSizeF& picturePixels) {
  // The usable area: the page from its corner with each margin taken off.
  const QRectF inside = QRectF(QPointF(0, 0), pagePoints).marginsRemoved(marginPoints);
  // Room kept under the maze: 8 + 28 = 36 points of gap and caption.
  const double below = kCaptionGapPoints + kCaptionHeightPoints;
  MazePagePlan plan;
  // With an empty picture, no width inside, or no height beyond the caption, the default plan
  // comes back: scale 0 and empty rectangles.
  if (picturePixels.isEmpty() || inside.width() <= 0 || inside.height() <= below) {
    return plan;
  }
  // The tighter of the two ratios wins. On A4 portrait with 42.5-point margins the inside is about
  // 510.2 × 756.9 points. For a 1510 × 1010 pixel picture the width ratio is 510.2 / 1510 ≈ 0.338
  // and the height ratio is 720.9 / 1010 ≈ 0.714, so 0.338 points per pixel.
  plan.pointsPerPixel = std::min(inside.width() / picturePixels.width(),
                                 (inside.height() - below) / picturePixels.height());
  const QSizeF maze = picturePixels * plan.pointsPerPixel;
  // Maze, gap and caption are centred vertically as one block; the maze alone is centred
  // horizontally.
  const double top = inside.top() + (inside.height() - maze.height() - below) / 2.0;
  const double left = inside.left() + (inside.width() - maze.width()) / 2.0;
  plan.maze = QRectF(QPointF(left, top), maze);
  // The caption spans the full inside width, one gap below the maze's bottom edge.
  plan.caption = QRectF(inside.left(), plan.maze.bottom() + kCaptionGapPoints, inside.width(),
                        kCaptionHeightPoints);
  return plan;
}

QPageLayout::Orientation BestOrientation(const QPageSize& page, const QSizeF& picturePixels) {
  const QSizeF portrait = page.size(QPageSize::Point);
  const QSizeF landscape = portrait.transposed();
  // For the 1510 × 1010 picture on A4, landscape gives min(756.9 / 1510, 474.2 / 1010) ≈ 0.47
  // against 0.338 upright, so landscape wins. The strict > keeps portrait on a tie.
  const double upright = PlanMazePage(portrait, PageMargins(), picturePixels).pointsPerPixel;
  const double turned = PlanMazePage(landscape, PageMargins(), picturePixels).pointsPerPixel;
  return turned > upright ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageLayout MazePageLayout(const QPageSize& page, const QSizeF& picturePixels) {
  // Zero device margins; PaintPage keeps its own through MarginsFor.
  return QPageLayout(page, BestOrientation(page, picturePixels), QMarginsF(0, 0, 0, 0),
                     QPageLayout::Point);
}

QString PageCaption(MazePage page, const MazeFacts& facts) {
  const QString caption = MazeCaption(facts);
  // Only the answer key's first line is prefixed; the measures line is the same on both kinds of
  // page.
  return page == MazePage::AnswerKey ? QStringLiteral("Answer key: ") + caption : caption;
}

QStringList PageCaptionLines(MazePage page, const MazeFacts& facts) {
  QStringList lines{PageCaption(page, facts)};
  // The measures line is added only when it is non-empty, so facts without statistics give a
  // single line.
  if (const QString measures = MazeMeasures(facts); !measures.isEmpty()) {
    lines.append(measures);
  }
  return lines;
}

void PaintMazePages(QPainter& painter, QPagedPaintDevice& device, const MazeVectors& maze,
                    const MazeFacts& facts, const std::vector<MazePage>& pages,
                    const ProgressCallback& progress) {
  // An empty maze paints nothing, reports no progress and never calls newPage.
  if (maze.empty()) {
    return;
  }
  // Total = strokes × pages, since every page repaints every stroke.
  PageProgress pageProgress{progress, 0, maze.strokes.size() * pages.size()};
  ReportProgress(progress, 0);
  bool first = true;
  for (const MazePage page : pages) {
    // A new page only between pages; the first goes onto the device's current page.
    if (!first) {
      device.newPage();
    }
    first = false;
    // The layout is read again for each page, and logicalDpiX scales both axes. Dots are shown on
    // answer key pages only.
    PaintPage(painter, device.pageLayout(), device.logicalDpiX(), maze,
              PageCaptionLines(page, facts), page == MazePage::AnswerKey, pageProgress);
  }
}

}  // namespace quillon
