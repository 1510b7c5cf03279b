/*
 * Measures a maze's difficulty from its wall flags and formats the result as one line of text.
 * MeasureMaze counts openings per cell for dead ends and junctions, runs a breadth-first search
 * from (0, 0) and walks it back from the far corner for solution length and turns, and scans every
 * row and column for the longest straight corridor. All reads go through LiveArea, which only
 * counts openings between two live cells. DescribeMaze then formats the finished statistics.
 */
#include "maze/mazestats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace quillon {

namespace {

// Opposite sides differ by exactly 2, which Opposite relies on; kNone marks "no side" in search
// results.
enum Side : int8_t { kLeft = 0, kUp = 1, kRight = 2, kDown = 3, kNone = -1 };
// This order is the order the search tries sides, so it decides which of two equally short ways
// wins.
constexpr std::array<Side, 4> kSides{kLeft, kUp, kRight, kDown};

// Reads the walls of the live area through the openings between live cells.
class LiveArea {
 public:
  // Holds references only, so the grid and dims must outlive the area.
  LiveArea(const MazeGrid& grid, const ProjectDims& dims) : grid_(grid), dims_(dims) {}

  int32_t Count() const { return dims_.columns * dims_.rows; }
  // Row-major numbering: with 5 columns, (2, 1) is index 7, and Cell(7) gives (2, 1) back.
  int32_t Index(CellPos p) const { return p.row * dims_.columns + p.column; }
  CellPos Cell(int32_t index) const { return {index % dims_.columns, index / dims_.columns}; }

  // A side on the border of the live area is closed whatever its flag says, so a true result
  // always leads to a live neighbour.
  bool Open(CellPos p, Side side) const {
    const MazeCell& cell = grid_.at(p);
    switch (side) {
      case kLeft:
        return p.column > 0 && !cell.leftWall;
      case kUp:
        return p.row > 0 && !cell.topWall;
      case kRight:
        return p.column + 1 < dims_.columns && !cell.rightWall;
      case kDown:
        return p.row + 1 < dims_.rows && !cell.bottomWall;
      case kNone:
        break;
    }
    return false;
  }

  int Openings(CellPos p) const {
    int count = 0;
    for (const Side side : kSides) {
      count += Open(p, side) ? 1 : 0;
    }
    return count;
  }

  // Does no bounds check; callers step only through sides that Open has accepted.
  static CellPos Step(CellPos p, Side side) {
    switch (side) {
      case kLeft:
        return {p.column - 1, p.row};
      case kUp:
        return {p.column, p.row - 1};
      case kRight:
        return {p.column + 1, p.row};
      case kDown:
        return {p.column, p.row + 1};
      case kNone:
        break;
    }
    return p;
  }

  const ProjectDims& dims() const { return dims_; }

 private:
  const MazeGrid& grid_;
  const ProjectDims& dims_;
};

// Valid for the four real sides only: left and right swap, up and down swap.
Side Opposite(Side side) {
  return static_cast<Side>((side + 2) % 4);
}

// The sides by which a breadth-first search from (0, 0) entered each cell;
// kNone for the start and for cells it never reached.
std::vector<Side> SearchFromStart(const LiveArea& area) {
  std::vector<Side> enteredBy(static_cast<size_t>(area.Count()), kNone);
  std::vector<bool> seen(static_cast<size_t>(area.Count()), false);
  std::vector<int32_t> queue;
  // The queue is a vector read by the index `next` and never popped; no cell is added twice, so
  // Count is its largest size.
  queue.reserve(static_cast<size_t>(area.Count()));
  queue.push_back(0);
  seen[0] = true;
  for (size_t next = 0; next < queue.size(); ++next) {
    const CellPos p = area.Cell(queue[next]);
    for (const Side side : kSides) {
      if (!area.Open(p, side)) {
        continue;
      }
      const int32_t index = area.Index(LiveArea::Step(p, side));
      if (!seen[static_cast<size_t>(index)]) {
        seen[static_cast<size_t>(index)] = true;
        // Recording the side here, at first discovery, makes each cell's entry the last step of a
        // shortest way to it.
        enteredBy[static_cast<size_t>(index)] = side;
        queue.push_back(index);
      }
    }
  }
  return enteredBy;
}

// Walks back from the end cell along the recorded entry sides until (0, 0). For a start right to
// (1, 0) then down to (1, 1): (1, 1) was entered going down, (1, 0) going right, which differs, so
// one turn; length ends at 3.
void MeasureSolution(const LiveArea& area, MazeStatistics& statistics) {
  const std::vector<Side> enteredBy = SearchFromStart(area);
  const CellPos end{area.dims().columns - 1, area.dims().rows - 1};
  CellPos p = end;
  Side following = kNone;  // the direction of the step after p, walking forwards
  // Starts at 1 to count the end cell itself; each step back adds one cell, including the start.
  int32_t length = 1;
  while (p.column != 0 || p.row != 0) {
    const Side side = enteredBy[static_cast<size_t>(area.Index(p))];
    if (side == kNone) {
      return;  // the end cannot be reached
    }
    // A turn is counted when the way enters p in a different direction from the one it leaves p
    // by.
    if (following != kNone && side != following) {
      ++statistics.solutionTurns;
    }
    following = side;
    p = LiveArea::Step(p, Opposite(side));
    ++length;
  }
  statistics.solutionLength = length;
}

// The longest run of cells joined in a line, looking along `side` (right or down).
int32_t LongestRun(const LiveArea& area, Side side) {
  const bool across = side == kRight;
  const int32_t lines = across ? area.dims().rows : area.dims().columns;
  const int32_t length = across ? area.dims().columns : area.dims().rows;
  int32_t longest = 0;
  for (int32_t line = 0; line < lines; ++line) {
    // run is the number of cells joined up to k. For a fully open row of 3, longest rises to 1, 2,
    // 3, and the closed border side at the last cell resets run.
    int32_t run = 1;
    for (int32_t k = 0; k < length; ++k) {
      const CellPos p = across ? CellPos{k, line} : CellPos{line, k};
      longest = std::max(longest, run);
      run = area.Open(p, side) ? run + 1 : 1;
    }
  }
  return longest;
}

// to_chars with a fixed format does not use the locale, so the decimal point is always '.'.
void AppendNumber(std::string& text, double value, int decimals) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  text.append(buffer.data(), result.ptr);
}

}  // namespace

MazeStatistics MeasureMaze(const MazeGrid& grid, const ProjectDims& dims) {
  // Throws before any statistics are built.
  RequireFitsGrid(dims);
  MazeStatistics statistics;
  const LiveArea area(grid, dims);
  statistics.cells = area.Count();
  // With no cells there is no (0, 0) for the search to start from, so the other counts stay 0.
  if (statistics.cells == 0) {
    return statistics;
  }
  const CellPos end{dims.columns - 1, dims.rows - 1};
  for (int32_t index = 0; index < area.Count(); ++index) {
    const CellPos p = area.Cell(index);
    const int openings = area.Openings(p);
    // The start and end cells are excluded, since a single opening there is expected.
    const bool isEnd = index == 0 || p == end;
    statistics.deadEnds += openings == 1 && !isEnd ? 1 : 0;
    statistics.junctions += openings >= 3 ? 1 : 0;
  }
  MeasureSolution(area, statistics);
  statistics.longestCorridor = std::max(LongestRun(area, kRight), LongestRun(area, kDown));
  return statistics;
}

std::string DescribeMaze(const MazeStatistics& statistics) {
  std::string text = "solution " + std::to_string(statistics.solutionLength) + " cells (";
  AppendNumber(text, statistics.SolutionShare() * 100.0, 1);
  text += " % of all), " + std::to_string(statistics.deadEnds) + " dead ends, " +
          std::to_string(statistics.junctions) + " junctions, " +
          std::to_string(statistics.solutionTurns) + " turns, longest corridor " +
          std::to_string(statistics.longestCorridor) + " cells";
  return text;
}

}  // namespace quillon
