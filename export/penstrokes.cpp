/*
 * Turns the maze's walls into plotter pen strokes. FillWalls visits every horizontal wall slot,
 * then every vertical one, and WallFiller fills each drawn wall with parallel strokes along its
 * axis, numbering them in that order. Merged joins collinear strokes that touch and sorts them
 * back by number, and PenStrokes makes each a from-to pair in plotter units.
 */
#include "export/penstrokes.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "export/plotwalls.h"

namespace quillon {

namespace {

// A stroke along one axis: `fixed` is its y (horizontal) or x (vertical).
struct AxisStroke {
  bool vertical;
  int32_t fixed;
  int32_t low;
  int32_t high;
  uint32_t order;  // of the first wall piece that made it
};

int32_t Units(double value) {
  return static_cast<int32_t>(std::lround(value));
}

class WallFiller {
 public:
  WallFiller(const PlotLayout& layout, double penWidthMm)
      : layout_(layout), penWidthMm_(penWidthMm) {}

  // A wall on the grid line at `linePx`, from `startPx` to `endPx` along it,
  // `halfWidthPx` to each side.
  void Fill(bool vertical, double linePx, double startPx, double endPx, float halfWidthPx) {
    const double k = layout_.mmPerPixel;
    const int count = StrokesAcross(2.0 * halfWidthPx * k, penWidthMm_);
    // The wall's ink reaches its half-width past both ends (the corners
    // covered); a round pen already reaches half its width past a stroke's end.
    const double reach = std::max(double{halfWidthPx} - penWidthMm_ / (2.0 * k), 0.0);
    const double line = vertical ? layout_.XUnits(linePx) : layout_.YUnits(linePx);
    const double a = Along(vertical, startPx - reach);
    const double b = Along(vertical, endPx + reach);
    // min and max keep low at or below high whichever way the layout maps this axis.
    const int32_t low = Units(std::min(a, b));
    const int32_t high = Units(std::max(a, b));
    const double spacing = penWidthMm_ * kPlotUnitsPerMm;
    for (int j = 0; j < count; ++j) {
      // Offsets are centred on the line: three strokes sit at -1, 0 and +1 spacings, two at -0.5
      // and +0.5.
      const double offset = (j - (count - 1) / 2.0) * spacing;
      strokes_.push_back({vertical, Units(line + offset), low, high, next_++});
    }
  }

  std::vector<AxisStroke> Take() && { return std::move(strokes_); }

 private:
  double Along(bool vertical, double px) const {
    return vertical ? layout_.YUnits(px) : layout_.XUnits(px);
  }

  const PlotLayout& layout_;
  double penWidthMm_;
  std::vector<AxisStroke> strokes_;
  uint32_t next_ = 0;
};

std::vector<AxisStroke> FillWalls(const MazeEngine& engine, const PlotLayout& layout,
                                  double penWidthMm) {
  const ProjectDims& dims = engine.dims;
  const double s = dims.cellSize;
  const double hs = s / 2.0;
  WallFiller filler(layout, penWidthMm);
  for (int i = 0; i <= dims.rows; ++i) {
    for (int c = 0; c < dims.columns; ++c) {
      // Only walls with a positive half-width are filled; grid line i lies at i * s + hs pixels.
      if (const float m = HorizontalHalfWidth(engine, i, c); m > 0.0F) {
        filler.Fill(false, i * s + hs, c * s + hs, (c + 1) * s + hs, m);
      }
    }
  }
  for (int r = 0; r < dims.rows; ++r) {
    for (int j = 0; j <= dims.columns; ++j) {
      if (const float m = VerticalHalfWidth(engine, j, r); m > 0.0F) {
        filler.Fill(true, j * s + hs, r * s + hs, (r + 1) * s + hs, m);
      }
    }
  }
  return std::move(filler).Take();
}

// Joins strokes on the same line whose extents touch or overlap.
std::vector<AxisStroke> Merged(std::vector<AxisStroke> strokes) {
  std::sort(strokes.begin(), strokes.end(), [](const AxisStroke& p, const AxisStroke& q) {
    return std::tie(p.vertical, p.fixed, p.low, p.order) <
           std::tie(q.vertical, q.fixed, q.low, q.order);
  });
  std::vector<AxisStroke> merged;
  for (const AxisStroke& s : strokes) {
    if (!merged.empty()) {
      AxisStroke& last = merged.back();
      // Sorted by line, then by low, a stroke joins the previous one when it starts at or before
      // that one's end; keeping the smaller order leaves the merged stroke where its first piece
      // was written.
      if (last.vertical == s.vertical && last.fixed == s.fixed && s.low <= last.high) {
        last.high = std::max(last.high, s.high);
        last.order = std::min(last.order, s.order);
        continue;
      }
    }
    merged.push_back(s);
  }
  // Sorting by order restores the order the walls were filled, horizontal lines first.
  std::sort(merged.begin(), merged.end(),
            [](const AxisStroke& p, const AxisStroke& q) { return p.order < q.order; });
  return merged;
}

PenStroke ToPenStroke(const AxisStroke& s) {
  if (s.vertical) {
    return {{s.fixed, s.low}, {s.fixed, s.high}};
  }
  return {{s.low, s.fixed}, {s.high, s.fixed}};
}

}  // namespace

int StrokesAcross(double wallWidthMm, double penWidthMm) {
  // Example: a 1.0 mm wall and a 0.35 mm pen give round(2.86) = 3 strokes; a wall narrower than
  // half a pen rounds to 0 and still gets 1.
  return std::max(1, static_cast<int>(std::lround(wallWidthMm / penWidthMm)));
}

std::vector<PenStroke> PenStrokes(const MazeEngine& engine, const PlotLayout& layout,
                                  double penWidthMm) {
  RequireFitsGrid(engine.dims);
  const std::vector<AxisStroke> merged = Merged(FillWalls(engine, layout, penWidthMm));
  std::vector<PenStroke> strokes;
  strokes.reserve(merged.size());
  for (const AxisStroke& s : merged) {
    strokes.push_back(ToPenStroke(s));
  }
  return strokes;
}

}  // namespace quillon
