#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

namespace quillon {

// The parts of one row of a stamp: the pixels before `begin` and from `end`
// on are left alone, those from `coveredFrom` to `coveredTo` are covered
// fully, the others partly.
struct StampRow {
  int begin = 0;
  int coveredFrom = 0;
  int coveredTo = 0;
  int end = 0;
};

// Rows of a stamp that are all the same as the first of them: a stroke's
// straight stretch is one such run.
struct StampRun {
  int first = 0;
  int count = 0;
  StampRow row;
};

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
  std::vector<uint8_t> remains;
  std::vector<StampRun> runs;

  const uint8_t* Row(int y) const { return remains.data() + static_cast<std::size_t>(y) * width; }
};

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
