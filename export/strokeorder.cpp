#include "export/strokeorder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace quillon {

namespace {

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

double Distance(PlotPoint a, PlotPoint b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

int64_t SquaredDistance(PlotPoint a, PlotPoint b) {
  const int64_t dx = int64_t{a.x} - b.x;
  const int64_t dy = int64_t{a.y} - b.y;
  return dx * dx + dy * dy;
}

// End e of the strokes: stroke e / 2, its `from` for even e, its `to` for odd e.
std::vector<PlotPoint> EndsOf(const std::vector<PenStroke>& strokes) {
  std::vector<PlotPoint> ends;
  ends.reserve(strokes.size() * 2);
  for (const PenStroke& s : strokes) {
    ends.push_back(s.from);
    ends.push_back(s.to);
  }
  return ends;
}

// Stroke ends bucketed on a uniform grid of about two ends per cell, for
// nearest-neighbour searches ring by ring around a point.
class EndGrid {
 public:
  EndGrid(const std::vector<PlotPoint>& ends, const std::vector<uint32_t>& ids) : ends_(ends) {
    Bound(ids);
    Bucket(ids);
  }

  struct Cell {
    int x;
    int y;
  };

  Cell CellOf(PlotPoint p) const {
    return {std::clamp(static_cast<int>((p.x - minX_) / side_), 0, nx_ - 1),
            std::clamp(static_cast<int>((p.y - minY_) / side_), 0, ny_ - 1)};
  }

  // How far p is from the outside of the square of cells within `ring` of
  // `centre`; negative when p lies outside it.
  double ClearRadius(PlotPoint p, Cell centre, int ring) const {
    const double left = minX_ + (centre.x - ring) * side_;
    const double right = minX_ + (centre.x + ring + 1) * side_;
    const double top = minY_ + (centre.y - ring) * side_;
    const double bottom = minY_ + (centre.y + ring + 1) * side_;
    return std::min({p.x - left, right - p.x, p.y - top, bottom - p.y});
  }

  bool RingCoversGrid(Cell centre, int ring) const {
    return centre.x - ring <= 0 && centre.y - ring <= 0 && centre.x + ring >= nx_ - 1 &&
           centre.y + ring >= ny_ - 1;
  }

  // Calls visit(bucket) for every bucket on the square ring `ring` around centre.
  template <typename Visit>
  void VisitRing(Cell centre, int ring, Visit&& visit) const {
    if (ring == 0) {
      visit(Index(centre.x, centre.y));
      return;
    }
    const int x0 = centre.x - ring;
    const int x1 = centre.x + ring;
    const int y0 = centre.y - ring;
    const int y1 = centre.y + ring;
    for (int x = std::max(x0, 0); x <= std::min(x1, nx_ - 1); ++x) {
      if (y0 >= 0) {
        visit(Index(x, y0));
      }
      if (y1 < ny_) {
        visit(Index(x, y1));
      }
    }
    for (int y = std::max(y0 + 1, 0); y <= std::min(y1 - 1, ny_ - 1); ++y) {
      if (x0 >= 0) {
        visit(Index(x0, y));
      }
      if (x1 < nx_) {
        visit(Index(x1, y));
      }
    }
  }

  // The ends in a bucket; the live part is [begin, begin + size).
  uint32_t* Begin(size_t bucket) { return items_.data() + start_[bucket]; }
  const uint32_t* Begin(size_t bucket) const { return items_.data() + start_[bucket]; }
  uint32_t& Size(size_t bucket) { return size_[bucket]; }
  uint32_t Size(size_t bucket) const { return size_[bucket]; }
  PlotPoint End(uint32_t id) const { return ends_[id]; }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * nx_ + x; }

  void Bound(const std::vector<uint32_t>& ids) {
    int32_t maxX = std::numeric_limits<int32_t>::min();
    int32_t maxY = maxX;
    minX_ = std::numeric_limits<int32_t>::max();
    minY_ = minX_;
    for (uint32_t id : ids) {
      minX_ = std::min(minX_, ends_[id].x);
      minY_ = std::min(minY_, ends_[id].y);
      maxX = std::max(maxX, ends_[id].x);
      maxY = std::max(maxY, ends_[id].y);
    }
    if (ids.empty()) {
      minX_ = minY_ = maxX = maxY = 0;
    }
    const double width = static_cast<double>(maxX) - minX_ + 1;
    const double height = static_cast<double>(maxY) - minY_ + 1;
    const double cells = std::max(1.0, static_cast<double>(ids.size()) / 2.0);
    side_ = std::max(1.0, std::sqrt(width * height / cells));
    nx_ = static_cast<int>(width / side_) + 1;
    ny_ = static_cast<int>(height / side_) + 1;
  }

  void Bucket(const std::vector<uint32_t>& ids) {
    const size_t buckets = static_cast<size_t>(nx_) * ny_;
    start_.assign(buckets + 1, 0);
    for (uint32_t id : ids) {
      const Cell c = CellOf(ends_[id]);
      ++start_[Index(c.x, c.y) + 1];
    }
    for (size_t b = 0; b < buckets; ++b) {
      start_[b + 1] += start_[b];
    }
    size_.assign(buckets, 0);
    items_.resize(ids.size());
    for (uint32_t id : ids) {
      const Cell c = CellOf(ends_[id]);
      const size_t b = Index(c.x, c.y);
      items_[start_[b] + size_[b]++] = id;
    }
  }

  const std::vector<PlotPoint>& ends_;
  int32_t minX_ = 0;
  int32_t minY_ = 0;
  double side_ = 1;
  int nx_ = 1;
  int ny_ = 1;
  std::vector<uint32_t> start_;
  std::vector<uint32_t> size_;
  std::vector<uint32_t> items_;
};

struct Step {
  uint32_t stroke;
  bool reversed;  // drawn from `to` to `from`
};

// Reports progress between `from` and `to` percent, about every 64 K steps.
class ProgressSpan {
 public:
  ProgressSpan(const ProgressCallback& progress, int from, int to, size_t total)
      : progress_(progress), from_(from), to_(to), total_(std::max<size_t>(total, 1)) {}

  void At(size_t done) const {
    if (progress_ && done % 65536 == 0) {
      ReportProgress(progress_, from_ + static_cast<int>((to_ - from_) * done / total_));
    }
  }

 private:
  const ProgressCallback& progress_;
  int from_;
  int to_;
  size_t total_;
};

class GreedyWalk {
 public:
  GreedyWalk(const std::vector<PlotPoint>& ends, size_t strokes)
      : ends_(ends), used_(strokes, false) {}

  std::vector<Step> Walk(PlotPoint start, const ProgressSpan& progress) {
    std::vector<Step> steps;
    steps.reserve(used_.size());
    Rebuild();
    PlotPoint at = start;
    for (size_t done = 0; done < used_.size(); ++done) {
      progress.At(done);
      const size_t remaining = used_.size() - done;
      // Thin grids make long ring searches; rebuild when most ends are gone.
      if (remaining * 4 < builtFor_ && remaining > 256) {
        Rebuild();
      }
      const uint32_t end = TakeNearest(at);
      const uint32_t stroke = end / 2;
      const bool reversed = (end % 2) == 1;
      used_[stroke] = true;
      steps.push_back({stroke, reversed});
      at = ends_[reversed ? end - 1 : end + 1];
    }
    return steps;
  }

 private:
  void Rebuild() {
    std::vector<uint32_t> live;
    for (uint32_t s = 0; s < used_.size(); ++s) {
      if (!used_[s]) {
        live.push_back(2 * s);
        live.push_back(2 * s + 1);
      }
    }
    builtFor_ = live.size() / 2;
    grid_.emplace(ends_, live);
  }

  // The nearest end of an unused stroke (ties to the lower end number);
  // dead entries met on the way are dropped from their buckets.
  uint32_t TakeNearest(PlotPoint p) {
    EndGrid& grid = *grid_;
    const EndGrid::Cell centre = grid.CellOf(p);
    uint32_t best = kNone;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    for (int ring = 0;; ++ring) {
      grid.VisitRing(centre, ring, [&](size_t bucket) {
        uint32_t* items = grid.Begin(bucket);
        uint32_t& size = grid.Size(bucket);
        for (uint32_t k = 0; k < size;) {
          const uint32_t id = items[k];
          if (used_[id / 2]) {
            items[k] = items[--size];
            continue;
          }
          const int64_t d = SquaredDistance(p, ends_[id]);
          if (d < bestDistance || (d == bestDistance && id < best)) {
            bestDistance = d;
            best = id;
          }
          ++k;
        }
      });
      if (best != kNone) {
        const double clear = grid.ClearRadius(p, centre, ring);
        if (clear >= 0 && static_cast<double>(bestDistance) <= clear * clear) {
          return best;
        }
      }
      if (grid.RingCoversGrid(centre, ring)) {
        return best;
      }
    }
  }

  const std::vector<PlotPoint>& ends_;
  std::vector<bool> used_;
  std::optional<EndGrid> grid_;
  size_t builtFor_ = 0;
};

// 2-opt on an open path of reversible strokes. Travel edge e leads into
// position e (from the start point for e = 0). Reversing positions i..j
// replaces edges i and j + 1 by exit(i - 1) -> exit(j) and entry(i) -> entry(j + 1).
class TwoOpt {
 public:
  TwoOpt(const std::vector<PlotPoint>& ends, std::vector<Step>& steps, PlotPoint start)
      : ends_(ends), steps_(steps), start_(start), position_(ends.size() / 2) {
    for (uint32_t k = 0; k < steps_.size(); ++k) {
      position_[steps_[k].stroke] = k;
    }
    std::vector<uint32_t> all(ends.size());
    for (uint32_t id = 0; id < all.size(); ++id) {
      all[id] = id;
    }
    grid_.emplace(ends_, all);
  }

  // Longest edges first: they hold most of the travel a move can save.
  void Improve(uint64_t budget, const ProgressSpan& progress) {
    budget_ = budget;
    const double longEdge = LongEdgeLength();
    constexpr int kPasses = 3;
    for (int pass = 0; pass < kPasses && work_ < budget_; ++pass) {
      bool improved = false;
      const std::vector<uint32_t> heads = HeadsOfLongEdges(longEdge);
      for (size_t k = 0; k < heads.size() && work_ < budget_; ++k) {
        progress.At(k);
        const size_t e = position_[heads[k]];
        if (EdgeLength(e) > longEdge) {
          improved |= ImproveEdge(e);
        }
      }
      if (!improved) {
        break;
      }
    }
  }

 private:
  // Entry and exit end numbers of the stroke at position k.
  uint32_t EntryEnd(size_t k) const { return 2 * steps_[k].stroke + (steps_[k].reversed ? 1 : 0); }
  uint32_t ExitEnd(size_t k) const { return EntryEnd(k) ^ 1U; }
  PlotPoint Entry(size_t k) const { return ends_[EntryEnd(k)]; }
  PlotPoint Exit(size_t k) const { return ends_[ExitEnd(k)]; }
  PlotPoint ExitBefore(size_t k) const { return k == 0 ? start_ : Exit(k - 1); }
  double EdgeLength(size_t e) const { return Distance(ExitBefore(e), Entry(e)); }

  // Edges at most 1.5 times the median are the pen's hops between
  // neighbouring strokes; only longer ones are worth a search.
  double LongEdgeLength() const {
    if (steps_.empty()) {
      return 0;
    }
    std::vector<double> lengths(steps_.size());
    for (size_t e = 0; e < steps_.size(); ++e) {
      lengths[e] = EdgeLength(e);
    }
    auto middle = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
    std::nth_element(lengths.begin(), middle, lengths.end());
    return 1.5 * *middle;
  }

  // The strokes that long edges lead into, longest edge first.
  std::vector<uint32_t> HeadsOfLongEdges(double longEdge) const {
    std::vector<std::pair<double, uint32_t>> edges;
    for (size_t e = 0; e < steps_.size(); ++e) {
      if (const double length = EdgeLength(e); length > longEdge) {
        edges.push_back({-length, steps_[e].stroke});
      }
    }
    std::sort(edges.begin(), edges.end());
    std::vector<uint32_t> heads;
    heads.reserve(edges.size());
    for (const auto& edge : edges) {
      heads.push_back(edge.second);
    }
    return heads;
  }

  double Gain(size_t i, size_t j) const {
    const PlotPoint before = ExitBefore(i);
    double gain = Distance(before, Entry(i)) - Distance(before, Exit(j));
    if (j + 1 < steps_.size()) {
      gain += Distance(Exit(j), Entry(j + 1)) - Distance(Entry(i), Entry(j + 1));
    }
    return gain;
  }

  void Reverse(size_t i, size_t j) {
    work_ += j - i + 1;
    std::reverse(steps_.begin() + static_cast<std::ptrdiff_t>(i),
                 steps_.begin() + static_cast<std::ptrdiff_t>(j) + 1);
    for (size_t k = i; k <= j; ++k) {
      steps_[k].reversed = !steps_[k].reversed;
      position_[steps_[k].stroke] = static_cast<uint32_t>(k);
    }
  }

  struct Move {
    size_t i = 0;
    size_t j = 0;
    double gain = 0;
  };

  void Consider(Move& best, size_t i, size_t j) {
    ++work_;
    if (j + 1 - i > kLongestReversal) {
      return;
    }
    const double gain = Gain(i, j);
    if (gain > best.gain) {
      best = {i, j, gain};
    }
  }

  // Tries the moves that give edge e's ends a nearer partner; applies the best.
  bool ImproveEdge(size_t e) {
    Move best;
    best.gain = kLeastGain;
    const PlotPoint a = ExitBefore(e);
    const PlotPoint b = Entry(e);
    const double length = Distance(a, b);
    if (e > 0) {
      for (uint32_t end : Near(a, length)) {
        const size_t q = position_[end / 2];
        if (end != ExitEnd(q)) {
          continue;
        }
        if (q >= e) {
          Consider(best, e, q);
        } else if (q + 1 < e) {
          Consider(best, q + 1, e - 1);
        }
      }
    }
    for (uint32_t end : Near(b, length)) {
      const size_t q = position_[end / 2];
      if (end != EntryEnd(q)) {
        continue;
      }
      if (q > e) {
        Consider(best, e, q - 1);
      } else if (q < e) {
        Consider(best, q, e - 1);
      }
    }
    if (best.gain <= kLeastGain) {
      return false;
    }
    Reverse(best.i, best.j);
    return true;
  }

  // Up to kCandidates ends nearest to p, all nearer than `radius`.
  const std::vector<uint32_t>& Near(PlotPoint p, double radius) {
    const EndGrid& grid = *grid_;
    const EndGrid::Cell centre = grid.CellOf(p);
    found_.clear();
    for (int ring = 0;; ++ring) {
      grid.VisitRing(centre, ring, [&](size_t bucket) {
        const uint32_t* items = grid.Begin(bucket);
        for (uint32_t k = 0; k < grid.Size(bucket); ++k) {
          ++work_;
          const double d = Distance(p, grid.End(items[k]));
          if (d < radius) {
            found_.push_back({d, items[k]});
          }
        }
      });
      const double clear = grid.ClearRadius(p, centre, ring);
      if (clear >= radius || grid.RingCoversGrid(centre, ring) ||
          (found_.size() >= kCandidates && clear >= 0 && NthNearest() <= clear)) {
        break;
      }
    }
    const size_t keep = std::min(found_.size(), kCandidates);
    std::partial_sort(found_.begin(), found_.begin() + static_cast<std::ptrdiff_t>(keep),
                      found_.end());
    nearest_.clear();
    for (size_t k = 0; k < keep; ++k) {
      nearest_.push_back(found_[k].second);
    }
    return nearest_;
  }

  double NthNearest() {
    auto nth = found_.begin() + static_cast<std::ptrdiff_t>(kCandidates - 1);
    std::nth_element(found_.begin(), nth, found_.end());
    return nth->first;
  }

  static constexpr size_t kCandidates = 8;
  // Longer reversals cost more than the travel they could save.
  static constexpr size_t kLongestReversal = 50000;
  // In plotter units; smaller gains would only reshuffle equal paths.
  static constexpr double kLeastGain = 0.5;

  const std::vector<PlotPoint>& ends_;
  std::vector<Step>& steps_;
  PlotPoint start_;
  std::vector<uint32_t> position_;
  std::optional<EndGrid> grid_;
  std::vector<std::pair<double, uint32_t>> found_;
  std::vector<uint32_t> nearest_;
  uint64_t work_ = 0;
  uint64_t budget_ = 0;
};

// Work units (candidate ends looked at, strokes moved) the 2-opt pass may
// spend: per stroke about the greedy walk's own time, which takes a few
// hundredths off the travel it leaves on generated mazes, and at most a tenth
// of a second or so however many strokes there are.
constexpr uint64_t kTwoOptWorkPerStroke = 200;
constexpr uint64_t kTwoOptWorkLimit = 40'000'000;

PenStroke Oriented(const PenStroke& stroke, bool reversed) {
  return reversed ? PenStroke{stroke.to, stroke.from} : stroke;
}

}  // namespace

void OrderStrokes(std::vector<PenStroke>& strokes, PlotPoint start,
                  const ProgressCallback& progress) {
  if (strokes.empty()) {
    return;
  }
  const std::vector<PlotPoint> ends = EndsOf(strokes);
  std::vector<Step> steps =
      GreedyWalk(ends, strokes.size()).Walk(start, ProgressSpan(progress, 0, 60, strokes.size()));
  TwoOpt(ends, steps, start)
      .Improve(std::min(kTwoOptWorkPerStroke * strokes.size(), kTwoOptWorkLimit),
               ProgressSpan(progress, 60, 100, strokes.size()));
  std::vector<PenStroke> ordered;
  ordered.reserve(strokes.size());
  for (const Step& step : steps) {
    ordered.push_back(Oriented(strokes[step.stroke], step.reversed));
  }
  strokes = std::move(ordered);
  ReportProgress(progress, 100);
}

double PenDownUnits(const std::vector<PenStroke>& strokes) {
  double length = 0;
  for (const PenStroke& s : strokes) {
    length += Distance(s.from, s.to);
  }
  return length;
}

double PenUpUnits(const std::vector<PenStroke>& strokes, PlotPoint start) {
  double travel = 0;
  PlotPoint at = start;
  for (const PenStroke& s : strokes) {
    travel += Distance(at, s.from);
    at = s.to;
  }
  return travel;
}

}  // namespace quillon
