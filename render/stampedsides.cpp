#include "render/stampedsides.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

namespace quillon {

namespace {

// The painter flattens a round cap of radius exactly 1 at a tie between its
// two ways of measuring a curve, so how it shapes such a cap depends on how
// its coordinates round, that is on the powers of two they lie between. All
// other widths give the same pixels wherever the side lies.
bool DependsOnPlace(float width) {
  return width == 2.0F;
}

// The powers of two the coordinates near `v` lie between, or, where they
// straddle one, `v` itself: two sides whose coordinates have the same kind
// are rounded alike.
int64_t KindOfPlace(double v) {
  constexpr double kNear = 2.0;
  constexpr int64_t kExact = 1'000'000;
  if (v - kNear > 0 && std::ilogb(v - kNear) == std::ilogb(v + kNear)) {
    return std::ilogb(v);
  }
  return kExact + std::llround(2 * v);
}

// Numbers the distinct widths in the order they are first met.
class WidthNumbers {
 public:
  explicit WidthNumbers(std::size_t most) : most_(most) {}

  // The width's number, or kNoSide once there are too many.
  int32_t NumberOf(float width) {
    const uint32_t key = std::bit_cast<uint32_t>(width);
    // Neighbouring sides mostly share a width.
    if (key == lastKey_ && last_ >= 0) {
      return last_;
    }
    auto [place, added] = numbers_.try_emplace(key, static_cast<int32_t>(widths_.size()));
    if (added) {
      if (widths_.size() >= most_) {
        overflowed_ = true;
        numbers_.erase(place);
        return StampedSides::kNoSide;
      }
      widths_.push_back(width);
    }
    lastKey_ = key;
    last_ = place->second;
    return last_;
  }

  bool overflowed() const { return overflowed_; }
  const std::vector<float>& widths() const { return widths_; }

 private:
  std::size_t most_;
  std::unordered_map<uint32_t, int32_t> numbers_;
  std::vector<float> widths_;
  uint32_t lastKey_ = 0;
  int32_t last_ = -1;
  bool overflowed_ = false;
};

// Numbers the sides whose stamps depend on their place, one per kind of
// place, and keeps the first side of each kind to paint its stamp at.
class PlacedNumbers {
 public:
  // Placed sides are told apart from numbered widths by numbers below -1
  // until Renumber moves them behind those.
  static constexpr int32_t kFirst = -2;

  int32_t NumberOf(SideRun run, float width, double x, double y, int32_t cellSize, int anchorX,
                   int anchorY) {
    const bool down = run == SideRun::kDown;
    const double across = down ? x : y;
    const double start = down ? y : x;
    const Key key{down, std::bit_cast<uint32_t>(width), KindOfPlace(across), KindOfPlace(start),
                  KindOfPlace(start + cellSize)};
    std::vector<PlacedSide>& sides = down ? down_ : right_;
    auto [place, added] = numbers_.try_emplace(key, static_cast<int32_t>(sides.size()));
    if (added) {
      sides.push_back({run, width, anchorX, anchorY});
    }
    return kFirst - place->second;
  }

  const std::vector<PlacedSide>& sides(SideRun run) const {
    return run == SideRun::kDown ? down_ : right_;
  }

  // The stamp number of a side numbered here, once its run's stamps begin
  // with `before` stamps by width.
  static int32_t Renumber(int32_t number, std::size_t before) {
    return number <= kFirst ? static_cast<int32_t>(before) + (kFirst - number) : number;
  }

 private:
  using Key = std::tuple<bool, uint32_t, int64_t, int64_t, int64_t>;
  std::map<Key, int32_t> numbers_;
  std::vector<PlacedSide> down_;
  std::vector<PlacedSide> right_;
};

int StampReach(const std::vector<Stamp>& stamps) {
  int reach = 0;
  for (const Stamp& stamp : stamps) {
    reach = std::max({reach, -stamp.top, stamp.top + stamp.height});
  }
  return reach;
}

int StampReachRight(const std::vector<Stamp>& stamps) {
  int reach = 0;
  for (const Stamp& stamp : stamps) {
    reach = std::max(reach, stamp.left + stamp.width);
  }
  return reach;
}

std::vector<Stamp> Joined(std::vector<Stamp> first, std::vector<Stamp> second) {
  first.insert(first.end(), std::make_move_iterator(second.begin()),
               std::make_move_iterator(second.end()));
  return first;
}

}  // namespace

std::optional<StampedSides> StampSides(const MazeEngine& engine, const WallWidths& widths,
                                       std::size_t mostWidths, QImage& picture) {
  const ProjectDims& dims = engine.dims;
  const int32_t s = dims.cellSize;
  StampedSides sides;
  sides.columns = dims.columns;
  sides.rows = dims.rows;
  sides.cells.resize(static_cast<std::size_t>(dims.columns) * static_cast<std::size_t>(dims.rows));
  WidthNumbers numbers(mostWidths);
  PlacedNumbers placed;
  float widest = 0;
  // Every end point of a wall lies h = s / 2 from a cell's centre; its pixel
  // is `before` pixels left of or above the centre's, or `after` pixels right
  // of or below it.
  const double h = s / 2.0;
  const int before = (s + 1) / 2;
  const int after = s / 2;
  for (int32_t c = 0; c < dims.columns; ++c) {
    for (int32_t r = 0; r < dims.rows; ++r) {
      const MazeCell& cell = engine.maze[c][r];
      const CellSides& w = widths.at(c, r);
      const double x = static_cast<double>(c + 1) * s;
      const double y = static_cast<double>(r + 1) * s;
      const int px = (c + 1) * s;
      const int py = (r + 1) * s;
      const auto side = [&](bool wall, float width, SideRun run, double fromX, double fromY,
                            int anchorX, int anchorY) {
        if (!wall || !(width > 0)) {
          return StampedSides::kNoSide;
        }
        widest = std::max(widest, width);
        if (DependsOnPlace(width)) {
          return placed.NumberOf(run, width, fromX, fromY, s, anchorX, anchorY);
        }
        return numbers.NumberOf(width);
      };
      sides.cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(dims.columns) + c] = {
          side(cell.leftWall, w.left, SideRun::kDown, x - h, y - h, px - before, py - before),
          side(cell.topWall, w.top, SideRun::kRight, x - h, y - h, px - before, py - before),
          side(cell.rightWall, w.right, SideRun::kDown, x + h, y - h, px + after, py - before),
          side(cell.bottomWall, w.bottom, SideRun::kRight, x - h, y + h, px - before, py + after)};
    }
  }
  if (numbers.overflowed() || widest > 2.0F * static_cast<float>(s)) {
    return std::nullopt;
  }
  const std::vector<float>& distinct = numbers.widths();
  for (std::array<int32_t, 4>& cell : sides.cells) {
    for (int32_t& number : cell) {
      number = PlacedNumbers::Renumber(number, distinct.size());
    }
  }
  sides.down = Joined(WallSideStamps(SideRun::kDown, s, distinct),
                      PlacedSideStamps(picture, s, placed.sides(SideRun::kDown)));
  sides.right = Joined(WallSideStamps(SideRun::kRight, s, distinct),
                       PlacedSideStamps(picture, s, placed.sides(SideRun::kRight)));
  sides.reach = std::max(StampReach(sides.down), StampReach(sides.right));
  sides.reachRight = std::max(StampReachRight(sides.down), StampReachRight(sides.right));
  return sides;
}

}  // namespace quillon
