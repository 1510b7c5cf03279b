#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <vector>

#include "export/mazecaption.h"
#include "export/mazevectors.h"
#include "maze/progress.h"

class QPagedPaintDevice;
class QPainter;

namespace quillon {

enum class PaperSize { A4, Letter, A3 };

QPageSize PageSizeOf(PaperSize paper);

// Room a printer cannot reach and a hand holds, on every side of the page.
inline constexpr double kPageMarginMillimetres = 15.0;
// The caption under the maze, in points: the maze's size, seed and
// difficulty, and below them how hard it turned out.
inline constexpr double kCaptionFontPoints = 9.0;
inline constexpr double kCaptionLinePoints = 14.0;
inline constexpr int kCaptionLines = 2;
inline constexpr double kCaptionHeightPoints = kCaptionLinePoints * kCaptionLines;
inline constexpr double kCaptionGapPoints = 8.0;

// Where the maze and its caption go on a page, in points from the page's
// top-left corner.
struct MazePagePlan {
  QRectF maze;     // the whole picture, its white margin included
  QRectF caption;  // the caption's lines, as wide as the space inside the margins
  double pointsPerPixel = 0;
};

// The picture as large as it fits inside the margins above the caption, the
// maze and caption together centred.
MazePagePlan PlanMazePage(const QSizeF& pagePoints, const QMarginsF& marginPoints,
                          const QSizeF& picturePixels);

// Portrait or landscape, whichever shows the picture larger (portrait on a tie).
QPageLayout::Orientation BestOrientation(const QPageSize& page, const QSizeF& picturePixels);

// The page of a maze file: the paper turned the way the maze fits best,
// without device margins (the page plan keeps its own).
QPageLayout MazePageLayout(const QPageSize& page, const QSizeF& picturePixels);

enum class MazePage { Puzzle, AnswerKey };

// Paints one page per entry on `painter`, which is active on `device`,
// starting on the device's current page: the maze fitted to the device's page
// inside the margins with the caption under it; an answer key page also shows
// the maze's dots. The painter's state is restored after each page. Reports
// its progress stroke by stroke; throws Cancelled when asked to stop.
void PaintMazePages(QPainter& painter, QPagedPaintDevice& device, const MazeVectors& maze,
                    const MazeFacts& facts, const std::vector<MazePage>& pages,
                    const ProgressCallback& progress = {});

// The caption's first line on a page of this kind.
QString PageCaption(MazePage page, const MazeFacts& facts);
// Every line of the caption: the first, then the measures when they are known.
QStringList PageCaptionLines(MazePage page, const MazeFacts& facts);

}  // namespace quillon
