#include "render/stamp.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <functional>

namespace quillon {

namespace {

// Room around a shape's exact reach for the pixels antialiasing touches.
constexpr int kSlotMargin = 3;
// Stamps are painted side by side on sheets of at most this many.
constexpr std::size_t kStampsPerSheet = 256;
constexpr int kSheetWidth = 2048;

// The same narrowing to single precision the maze's own coordinates get.
QPointF CanvasPoint(double x, double y) {
  return {static_cast<double>(static_cast<float>(x)), static_cast<double>(static_cast<float>(y))};
}

// A place on a sheet: the pixel rectangle given to one shape and the pixel
// that holds its anchor.
struct Slot {
  QRect area;
  QPoint anchor;
};

// Where each shape of the given reach (pixels on each side of its anchor
// pixel, margin included) goes, shelf by shelf.
std::vector<Slot> LayOutSlots(const std::vector<QRect>& reaches, int& sheetHeight) {
  std::vector<Slot> places;
  int x = 0;
  int shelfTop = 0;
  int shelfHeight = 0;
  for (const QRect& reach : reaches) {
    if (x > 0 && x + reach.width() > kSheetWidth) {
      x = 0;
      shelfTop += shelfHeight;
      shelfHeight = 0;
    }
    const QRect area(x, shelfTop, reach.width(), reach.height());
    places.push_back({area, area.topLeft() - reach.topLeft()});
    x += reach.width();
    shelfHeight = std::max(shelfHeight, reach.height());
  }
  sheetHeight = shelfTop + shelfHeight;
  return places;
}

// The painter's coverage inside `slot` (the alpha of what it painted on a
// transparent sheet), trimmed to the pixels it touched.
Stamp CutStamp(const QImage& sheet, const Slot& slot) {
  QRect touched;
  for (int y = slot.area.top(); y <= slot.area.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
    for (int x = slot.area.left(); x <= slot.area.right(); ++x) {
      if (qAlpha(line[x]) != 0) {
        touched |= QRect(x, y, 1, 1);
      }
    }
  }
  Stamp stamp;
  if (touched.isEmpty()) {
    return stamp;
  }
  stamp.left = touched.left() - slot.anchor.x();
  stamp.top = touched.top() - slot.anchor.y();
  stamp.width = touched.width();
  stamp.height = touched.height();
  stamp.stride = (stamp.width + kStampBlock - 1) / kStampBlock * kStampBlock;
  stamp.remains.assign(static_cast<std::size_t>(stamp.stride) * stamp.height, 255);
  for (int y = 0; y < stamp.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(sheet.constScanLine(touched.top() + y));
    uint8_t* row = stamp.remains.data() + static_cast<std::size_t>(y) * stamp.stride;
    for (int x = 0; x < stamp.width; ++x) {
      row[x] = static_cast<uint8_t>(255 - qAlpha(line[touched.left() + x]));
    }
  }
  return stamp;
}

using PaintShape = std::function<void(QPainter&, std::size_t shape, QPoint anchor)>;

// Paints shapes with one antialiasing painter on a transparent sheet, each in
// its own slot, and cuts out their stamps.
std::vector<Stamp> PaintStamps(const std::vector<QRect>& reaches, const PaintShape& paint) {
  int sheetHeight = 0;
  const std::vector<Slot> places = LayOutSlots(reaches, sheetHeight);
  QImage sheet(kSheetWidth, std::max(sheetHeight, 1), QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::transparent);
  {
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t k = 0; k < places.size(); ++k) {
      paint(painter, k, places[k].anchor);
    }
  }
  std::vector<Stamp> stamps;
  stamps.reserve(places.size());
  for (const Slot& slot : places) {
    stamps.push_back(CutStamp(sheet, slot));
  }
  return stamps;
}

// The pixels a side's stroke may touch around its anchor pixel.
QRect SideReach(SideRun run, int32_t cellSize, float width) {
  const int half = static_cast<int>(std::ceil(width / 2.0F)) + kSlotMargin;
  const int along = cellSize + 2 * half + 1;
  const int across = 2 * half + 1;
  return run == SideRun::kDown ? QRect(-half, -half, across, along)
                               : QRect(-half, -half, along, across);
}

// Strokes a side whose first end point lies in the pixel `anchor`, as far
// into it as every wall's end points lie for this cell size.
void PaintSide(QPainter& painter, SideRun run, int32_t cellSize, float width, QPoint anchor) {
  const double offset = (cellSize % 2) / 2.0;
  const double x = anchor.x() + offset;
  const double y = anchor.y() + offset;
  const QPointF from = CanvasPoint(x, y);
  const QPointF to =
      run == SideRun::kDown ? CanvasPoint(x, y + cellSize) : CanvasPoint(x + cellSize, y);
  painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(QLineF(from, to));
}

void ClearToTransparent(uchar* bits, qsizetype bytesPerLine, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
    std::fill(line + area.left(), line + area.right() + 1, QRgb{0});
  }
}

}  // namespace

std::vector<Stamp> WallSideStamps(SideRun run, int32_t cellSize, const std::vector<float>& widths) {
  std::vector<Stamp> stamps;
  stamps.reserve(widths.size());
  for (std::size_t first = 0; first < widths.size(); first += kStampsPerSheet) {
    const std::size_t count = std::min(kStampsPerSheet, widths.size() - first);
    std::vector<QRect> reaches;
    for (std::size_t k = 0; k < count; ++k) {
      reaches.push_back(SideReach(run, cellSize, widths[first + k]));
    }
    const PaintShape paint = [&](QPainter& painter, std::size_t k, QPoint anchor) {
      PaintSide(painter, run, cellSize, widths[first + k], anchor);
    };
    for (Stamp& stamp : PaintStamps(reaches, paint)) {
      stamps.push_back(std::move(stamp));
    }
  }
  return stamps;
}

std::vector<Stamp> PlacedSideStamps(QImage& picture, int32_t cellSize,
                                    const std::vector<PlacedSide>& sides) {
  std::vector<Stamp> stamps;
  if (sides.empty()) {
    return stamps;
  }
  uchar* bits = picture.bits();
  const qsizetype bytesPerLine = picture.bytesPerLine();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const PlacedSide& side : sides) {
    const QPoint anchor(side.anchorX, side.anchorY);
    const QRect area =
        SideReach(side.run, cellSize, side.width).translated(anchor) & picture.rect();
    // Sides are painted one at a time, so no other stroke adds to the coverage.
    ClearToTransparent(bits, bytesPerLine, area);
    PaintSide(painter, side.run, cellSize, side.width, anchor);
    stamps.push_back(CutStamp(picture, {area, anchor}));
  }
  return stamps;
}

Stamp SolutionDotStamp(int32_t cellSize) {
  const double radius = cellSize / 4.0;
  const int reach = static_cast<int>(std::ceil(radius)) + kSlotMargin;
  const PaintShape paint = [radius](QPainter& painter, std::size_t, QPoint anchor) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(CanvasPoint(anchor.x() - radius, anchor.y() - radius),
                               CanvasPoint(anchor.x() + radius, anchor.y() + radius)));
  };
  return PaintStamps({QRect(-reach, -reach, 2 * reach + 1, 2 * reach + 1)}, paint).front();
}

}  // namespace quillon
