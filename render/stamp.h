#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

namespace quillon {

// One antialiased shape rasterized once by the painter, to be laid wherever
// the same shape recurs at the same sub-pixel position. For every pixel it
// keeps how much of what lies below stays visible: 255 minus the painter's
// coverage, so 255 leaves a pixel alone and 0 covers it fully.
struct Stamp {
  // Where the stamp's first pixel lies, counted from the pixel that holds the
  // shape's anchor point.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // Bytes from one row to the next: the width rounded up to whole blocks of
  // kStampBlock, the rest of each row 255, so that rows are laid block by
  // block, the same number of blocks in every row, without a tail.
  int stride = 0;
  std::vector<uint8_t> remains;

  const uint8_t* Row(int y) const { return remains.data() + static_cast<std::size_t>(y) * stride; }
};

inline constexpr int kStampBlock = 16;

// Which way a wall side runs from its first end point: left and right sides
// run down, top and bottom sides run to the right.
enum class SideRun { kDown, kRight };

// The stroke of a wall side of each of `widths`, cellSize pixels long, round
// caps, drawn by the painter as the maze's walls are: the anchor is the side's
// first end point, which lies on a whole pixel for even cell sizes and in the
// middle of one for odd cell sizes, as every wall's end points do.
std::vector<Stamp> WallSideStamps(SideRun run, int32_t cellSize, const std::vector<float>& widths);

// The same for sides whose stroke the painter rasterizes differently at
// different places (see stampedsides.cpp): each stamp is painted at the very
// place of one side, given by its first end point's pixel, on `picture`
// itself (the maze's own picture, premultiplied ARGB), where the painter
// works exactly as it does for the whole maze. The pixels it paints on are
// left changed; the picture is to be drawn over.
struct PlacedSide {
  SideRun run = SideRun::kDown;
  float width = 0;
  int anchorX = 0;
  int anchorY = 0;
};
std::vector<Stamp> PlacedSideStamps(QImage& picture, int32_t cellSize,
                                    const std::vector<PlacedSide>& sides);

// A filled solution dot of radius cellSize / 4 around its anchor, the cell's
// centre, which always lies on a pixel corner.
Stamp SolutionDotStamp(int32_t cellSize);

}  // namespace quillon
