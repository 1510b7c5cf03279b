/*
 * Draws the program's own pictures in code. The program picture and the product picture are each
 * made on first use and then kept in a function-local static. The product picture builds, renders
 * and solves a small maze with the maze engine and frames it with the name and year. Button icons
 * are painted fresh on every call: PainterFor picks a glyph function for the icon kind, and it
 * draws into a transparent 64 x 64 image. All glyph coordinates are given on that 64-pixel square.
 */
#include "artwork/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <memory>

#include "artwork/programicon.h"
#include "maze/solver.h"
#include "render/renderer.h"

namespace quillon {
namespace {

// Side in pixels of every button icon and of the program picture.
constexpr int kIconSize = 64;
const QColor kInk(0x30, 0x3a, 0x48);
const QColor kAccent(0xd0, 0x30, 0x30);
const QColor kPaper(0xfa, 0xfa, 0xf5);

// Builds a square maze with cells cells per side, all of one tone, renders it at scale 1, solves
// it and draws the solution onto the rendered picture. The order matters: the solution is drawn
// over the rendered maze.
QImage SolvedMaze(int cells, int cellSize, int tone) {
  auto engine = std::make_unique<MazeEngine>();
  engine->dims = ProjectDims{cells, cells, cellSize, cells, cells};
  for (int c = 0; c < cells; ++c) {
    // Each of the first cells rows of tones gets cells copies of tone, so the whole maze has one
    // uniform tone.
    std::fill(engine->tones[c], engine->tones[c] + cells, tone);
  }
  // A fixed seed, so the picture is the same on every start.
  GenerateMaze(engine->maze, engine->dims, engine->generator, 40, 2026);
  QImage picture;
  RenderMaze(picture, *engine, 1.0f);
  SolveMaze(engine->maze, engine->dims, engine->solution);
  DrawSolution(picture, *engine);
  return picture;
}

// Lays out the 107 x 154 product picture: a paper square at (8, 8) of side 91, the maze inset 2
// pixels inside it at 87 x 87, then the name in the band from y 104 to 128 and the year from 128
// to 146.
QImage MakeProductPicture() {
  QImage picture(107, 154, QImage::Format_ARGB32_Premultiplied);
  picture.fill(QColor(0x26, 0x4a, 0x6e));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QImage maze = SolvedMaze(9, 10, 40);
  painter.fillRect(QRect(8, 8, 91, 91), kPaper);
  // The rendered maze is scaled into 87 x 87 whatever its own pixel size, with smooth scaling
  // switched on above.
  painter.drawImage(QRect(10, 10, 87, 87), maze);
  painter.setPen(Qt::white);
  QFont title = painter.font();
  title.setPixelSize(19);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(QRect(0, 104, 107, 24), Qt::AlignCenter, QStringLiteral("Quillon"));
  // Starts from the bold title font, so size and boldness are both reset for the year.
  QFont year = painter.font();
  year.setPixelSize(13);
  year.setBold(false);
  painter.setFont(year);
  painter.drawText(QRect(0, 128, 107, 18), Qt::AlignCenter, QStringLiteral("2026"));
  return picture;
}

// Round caps and joins give the glyphs soft line ends and corners.
QPen InkPen(qreal width, const QColor& colour = kInk) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The outlined paper page shared by the new maze and export plot glyphs.
void DrawPage(QPainter& p) {
  p.setPen(InkPen(3));
  p.setBrush(kPaper);
  p.drawRect(QRectF(12, 6, 36, 50));
}

// Two polylines make a small maze path on the page, and a red plus at the lower right marks "new".
void DrawNewMazeGlyph(QPainter& p) {
  DrawPage(p);
  p.setPen(InkPen(3));
  p.drawPolyline(QPolygonF({{20, 16}, {40, 16}, {40, 26}, {28, 26}}));
  p.drawPolyline(QPolygonF({{20, 16}, {20, 46}, {34, 46}, {34, 36}}));
  p.setPen(InkPen(5, kAccent));
  p.drawLine(QLineF(50, 40, 50, 58));
  p.drawLine(QLineF(41, 49, 59, 49));
}

// A walled square with two inner walls; the seven red dots run down the left column, across, up
// the middle column and across to the top right, snaking round the walls.
void DrawSolutionGlyph(QPainter& p) {
  p.setPen(InkPen(4));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(6, 6, 52, 52));
  p.drawLine(QLineF(22, 6, 22, 40));
  p.drawLine(QLineF(42, 24, 42, 58));
  p.setPen(Qt::NoPen);
  p.setBrush(kAccent);
  for (const QPointF& dot : {QPointF(14, 14), QPointF(14, 32), QPointF(14, 50), QPointF(32, 50),
                             QPointF(32, 32), QPointF(32, 14), QPointF(50, 14)}) {
    p.drawEllipse(dot, 4, 4);
  }
}

// A small landscape scaled to frame: a light sky, green hills whose points are fractions of the
// frame's width and height, and a sun near the top right. The save and load picture glyphs share
// it.
void DrawPictureFrame(QPainter& p, const QRectF& frame) {
  p.setPen(InkPen(3));
  p.setBrush(QColor(0xd8, 0xec, 0xf8));
  p.drawRect(frame);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x4a, 0x8a, 0x4a));
  p.drawPolygon(QPolygonF({{frame.left() + 3, frame.bottom() - 2},
                           {frame.left() + frame.width() * 0.4, frame.top() + frame.height() * 0.4},
                           {frame.left() + frame.width() * 0.65, frame.bottom() - 10},
                           {frame.right() - 10, frame.top() + frame.height() * 0.55},
                           {frame.right() - 2, frame.bottom() - 2}}));
  p.setBrush(QColor(0xf0, 0xb0, 0x30));
  p.drawEllipse(QPointF(frame.right() - 12, frame.top() + 11), 5, 5);
}

// Picture with a red arrow pointing down, for saving.
void DrawSavePictureGlyph(QPainter& p) {
  DrawPictureFrame(p, QRectF(4, 6, 44, 36));
  p.setPen(InkPen(5, kAccent));
  p.drawLine(QLineF(48, 34, 48, 58));
  p.drawPolyline(QPolygonF({{39, 49}, {48, 58}, {57, 49}}));
}

// A green board with two gold traces, each ending in round pads.
void DrawGerberGlyph(QPainter& p) {
  p.setPen(InkPen(2));
  p.setBrush(QColor(0x2e, 0x7d, 0x32));
  p.drawRoundedRect(QRectF(6, 10, 52, 44), 4, 4);
  p.setPen(InkPen(3, QColor(0xe8, 0xc0, 0x50)));
  p.drawPolyline(QPolygonF({{12, 20}, {28, 20}, {36, 28}, {52, 28}}));
  p.drawPolyline(QPolygonF({{12, 44}, {24, 44}, {32, 36}, {52, 36}}));
  p.setBrush(QColor(0xe8, 0xc0, 0x50));
  p.drawEllipse(QPointF(12, 20), 3, 3);
  p.drawEllipse(QPointF(12, 44), 3, 3);
  p.drawEllipse(QPointF(52, 28), 3, 3);
  p.drawEllipse(QPointF(52, 36), 3, 3);
}

// A circle holding an "i": a thick stroke and, from drawPoint with the 7-wide round pen, a dot
// above it.
void DrawAboutGlyph(QPainter& p) {
  p.setPen(InkPen(4, QColor(0x1e, 0x5a, 0xa0)));
  p.setBrush(QColor(0xe8, 0xf0, 0xfa));
  p.drawEllipse(QPointF(32, 32), 26, 26);
  p.setPen(InkPen(7, QColor(0x1e, 0x5a, 0xa0)));
  p.drawLine(QLineF(32, 29, 32, 46));
  p.drawPoint(QPointF(32, 18));
}

// Picture with a red arrow pointing up, for loading.
void DrawLoadPictureGlyph(QPainter& p) {
  DrawPictureFrame(p, QRectF(4, 18, 44, 38));
  p.setPen(InkPen(5, kAccent));
  p.drawLine(QLineF(50, 4, 50, 30));
  p.drawPolyline(QPolygonF({{41, 13}, {50, 4}, {59, 13}}));
}

// A page with a chart line and a red pen tilted across its top right corner.
void DrawExportPlotGlyph(QPainter& p) {
  DrawPage(p);
  p.setPen(InkPen(2));
  p.drawPolyline(QPolygonF({{18, 44}, {26, 30}, {32, 40}, {40, 20}}));
  // save and restore keep the translation and rotation from affecting anything the painter draws
  // afterwards.
  p.save();
  p.translate(46, 16);
  // With y pointing down, a positive angle turns the pen clockwise about (46, 16).
  p.rotate(35);
  p.setPen(InkPen(2));
  p.setBrush(kAccent);
  p.drawRect(QRectF(-4, -16, 8, 26));
  p.drawPolygon(QPolygonF({{-4, 10}, {4, 10}, {0, 17}}));
  p.restore();
}

// A printer with a maze page coming out of it.
void DrawPrintGlyph(QPainter& p) {
  p.setPen(InkPen(3));
  p.setBrush(kPaper);
  p.drawRect(QRectF(18, 4, 28, 18));
  p.setBrush(QColor(0xb8, 0xc4, 0xd0));
  p.drawRoundedRect(QRectF(4, 20, 56, 24), 5, 5);
  p.setBrush(kPaper);
  p.drawRect(QRectF(16, 36, 32, 24));
  p.setPen(InkPen(2));
  p.drawPolyline(QPolygonF({{22, 42}, {42, 42}, {42, 54}}));
  p.drawPolyline(QPolygonF({{22, 42}, {22, 54}, {34, 54}, {34, 48}}));
  p.setPen(Qt::NoPen);
  p.setBrush(kAccent);
  p.drawEllipse(QPointF(52, 28), 3, 3);
}

// A globe: outer circle, a narrow ellipse for a meridian, and lines for the equator, the axis and
// two parallels.
void DrawWebSiteGlyph(QPainter& p) {
  p.setPen(InkPen(3, QColor(0x1e, 0x5a, 0xa0)));
  p.setBrush(QColor(0xe8, 0xf0, 0xfa));
  p.drawEllipse(QPointF(32, 32), 26, 26);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(32, 32), 11, 26);
  p.drawLine(QLineF(6, 32, 58, 32));
  p.drawLine(QLineF(32, 6, 32, 58));
  p.drawLine(QLineF(11, 18, 53, 18));
  p.drawLine(QLineF(11, 46, 53, 46));
}

// Two speech bubbles; the back one is drawn first so the front one overlaps it.
void DrawForumGlyph(QPainter& p) {
  p.setPen(InkPen(3));
  p.setBrush(QColor(0xfd, 0xf0, 0xc8));
  QPainterPath back;
  back.addRoundedRect(QRectF(22, 6, 38, 26), 6, 6);
  p.drawPath(back);
  p.setBrush(QColor(0xd8, 0xec, 0xf8));
  QPainterPath front;
  front.addRoundedRect(QRectF(4, 22, 40, 26), 6, 6);
  front.moveTo(12, 48);
  front.lineTo(10, 58);
  front.lineTo(22, 48);
  // simplified merges the tail triangle into the rounded rectangle, so the outline runs around
  // both as one shape instead of across the join.
  p.drawPath(front.simplified());
  p.setPen(InkPen(3));
  p.drawLine(QLineF(12, 31, 36, 31));
  p.drawLine(QLineF(12, 39, 30, 39));
}

// A red circle with a cross.
void DrawCloseGlyph(QPainter& p) {
  p.setPen(InkPen(3, QColor(0x90, 0x20, 0x20)));
  p.setBrush(QColor(0xfa, 0xe0, 0xe0));
  p.drawEllipse(QPointF(32, 32), 26, 26);
  p.setPen(InkPen(7, QColor(0x90, 0x20, 0x20)));
  p.drawLine(QLineF(22, 22, 42, 42));
  p.drawLine(QLineF(42, 22, 22, 42));
}

// A folder holding a small maze: a project file.
void DrawProjectFolder(QPainter& p) {
  p.setPen(InkPen(3));
  p.setBrush(QColor(0xf4, 0xd0, 0x7a));
  QPainterPath folder;
  folder.moveTo(4, 14);
  folder.lineTo(22, 14);
  folder.lineTo(27, 20);
  folder.lineTo(56, 20);
  folder.lineTo(56, 54);
  folder.lineTo(4, 54);
  folder.closeSubpath();
  p.drawPath(folder);
  p.setPen(InkPen(3));
  p.drawPolyline(QPolygonF({{14, 30}, {34, 30}, {34, 40}}));
  p.drawPolyline(QPolygonF({{14, 30}, {14, 46}, {26, 46}}));
}

// Folder with a red arrow pointing up, out of the folder, for opening.
void DrawOpenProjectGlyph(QPainter& p) {
  DrawProjectFolder(p);
  p.setPen(InkPen(5, kAccent));
  p.drawLine(QLineF(48, 56, 48, 30));
  p.drawPolyline(QPolygonF({{39, 39}, {48, 30}, {57, 39}}));
}

// Folder with a red arrow pointing down into it, for saving.
void DrawSaveProjectGlyph(QPainter& p) {
  DrawProjectFolder(p);
  p.setPen(InkPen(5, kAccent));
  p.drawLine(QLineF(48, 4, 48, 30));
  p.drawPolyline(QPolygonF({{39, 21}, {48, 30}, {57, 21}}));
}

using IconPainter = void (*)(QPainter&);

// Maps each listed kind to its glyph function. A value outside the listed kinds falls through the
// switch and gets the about glyph.
IconPainter PainterFor(IconKind kind) {
  switch (kind) {
    case IconKind::NewMaze:
      return DrawNewMazeGlyph;
    case IconKind::Solution:
      return DrawSolutionGlyph;
    case IconKind::SavePicture:
      return DrawSavePictureGlyph;
    case IconKind::Gerber:
      return DrawGerberGlyph;
    case IconKind::About:
      return DrawAboutGlyph;
    case IconKind::LoadPicture:
      return DrawLoadPictureGlyph;
    case IconKind::ExportPlot:
      return DrawExportPlotGlyph;
    case IconKind::Print:
      return DrawPrintGlyph;
    case IconKind::WebSite:
      return DrawWebSiteGlyph;
    case IconKind::Forum:
      return DrawForumGlyph;
    case IconKind::Close:
      return DrawCloseGlyph;
    case IconKind::OpenProject:
      return DrawOpenProjectGlyph;
    case IconKind::SaveProject:
      return DrawSaveProjectGlyph;
  }
  return DrawAboutGlyph;
}

}  // namespace

// Made on the first call and kept for the rest of the run.
const QImage& ProgramPicture() {
  static const QImage picture = DrawProgramIcon(kIconSize);
  return picture;
}

QIcon ProgramIcon() {
  return QIcon(QPixmap::fromImage(ProgramPicture()));
}

const QImage& ProductPicture() {
  static const QImage picture = MakeProductPicture();
  return picture;
}

// Draws a fresh image on every call, with a transparent background so only the glyph shows.
QIcon ButtonIcon(IconKind kind) {
  QImage image(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  PainterFor(kind)(painter);
  // Ends painting before the image is converted, so the pixmap holds the finished drawing.
  painter.end();
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace quillon
