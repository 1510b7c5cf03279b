/*
 * Turns per-cell wall flags into merged straight runs grouped by stroke width. Two scans visit
 * every cell-long segment of every grid line and ask whether a wall stands there and how wide it
 * is. Extend either grows the line's OpenRun or hands the finished run to StrokeCollector.
 * StrokeCollector groups runs by exact float width and sorts the groups narrowest first when
 * taken. BuildMazeVectors checks sizes and runs the level scan before the upright one.
 * MazeVectorsOf adds the solution dots.
 */
#include "export/mazevectors.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace quillon {

namespace {

// A run still growing along its line.
struct OpenRun {
  float width = 0;
  int32_t first = 0;
  // With first 0 and last −2, `last >= first` is false, so a fresh run is never emitted. Position
  // 0 would need last = −1 to continue it, so a first wall always starts a new run.
  int32_t last = -2;  // no run yet
};

enum class Direction { Across, Down };

// Gathers runs into one stroke per width.
class StrokeCollector {
 public:
  void Add(Direction direction, float width, WallRun run) {
    WallStroke& stroke = StrokeFor(width);
    (direction == Direction::Across ? stroke.across : stroke.down).push_back(run);
  }

  std::vector<WallStroke> Take() && {
    // Groups are sorted only here, after which index_ no longer matches; Take is callable only on
    // an rvalue.
    std::sort(strokes_.begin(), strokes_.end(),
              [](const WallStroke& a, const WallStroke& b) { return a.width < b.width; });
    return std::move(strokes_);
  }

 private:
  WallStroke& StrokeFor(float width) {
    // Keyed by the float's bit pattern, so only identical widths share a stroke. A new width takes
    // the next slot in strokes_.
    const auto [found, added] = index_.try_emplace(std::bit_cast<uint32_t>(width), strokes_.size());
    if (added) {
      strokes_.push_back(WallStroke{width, {}, {}});
    }
    return strokes_[found->second];
  }

  std::unordered_map<uint32_t, size_t> index_;
  std::vector<WallStroke> strokes_;
};

// Extends the open run on `line` with the wall at `position`, or closes it and
// starts another when the width changes or a gap lies between.
void Extend(StrokeCollector& out, Direction direction, int32_t line, OpenRun& run, int32_t position,
            std::optional<float> wall) {
  // Continuing needs a wall, the adjacent position, and the same width. For width-2 walls at rows
  // 3 and 4 then width 3 at row 5, rows 3–4 become one run {line, 3, 4} and a new run starts at
  // row 5.
  const bool continues = wall && run.last == position - 1 && run.width == *wall;
  if (continues) {
    run.last = position;
    return;
  }
  // Only a run that has begun is emitted.
  if (run.last >= run.first) {
    out.Add(direction, run.width, {line, run.first, run.last});
  }
  run = wall ? OpenRun{*wall, position, position} : OpenRun{};
}

void Close(StrokeCollector& out, Direction direction, int32_t line, OpenRun& run) {
  // No wall at a position that can never be adjacent flushes any open run and leaves an empty one.
  Extend(out, direction, line, run, -2, std::nullopt);
}

std::optional<float> Wider(std::optional<float> a, std::optional<float> b) {
  if (a && b) {
    return std::max(*a, *b);
  }
  // Whichever side has a wall, or nullopt when neither does.
  return a ? a : b;
}

// The upright wall on grid line `line` in row `row`: the right side of the cell
// before it and the left side of the cell after it.
std::optional<float> UprightWall(const MazeGrid& maze, const WallWidths& widths, int32_t line,
                                 int32_t row) {
  std::optional<float> before;
  std::optional<float> after;
  if (line > 0 && maze[line - 1][row].rightWall) {
    before = widths.at(line - 1, row).right;
  }
  if (line < widths.columns() && maze[line][row].leftWall) {
    after = widths.at(line, row).left;
  }
  return Wider(before, after);
}

// The level wall on grid line `line` in column `column`.
std::optional<float> LevelWall(const MazeGrid& maze, const WallWidths& widths, int32_t column,
                               int32_t line) {
  std::optional<float> above;
  std::optional<float> below;
  if (line > 0 && maze[column][line - 1].bottomWall) {
    above = widths.at(column, line - 1).bottom;
  }
  if (line < widths.rows() && maze[column][line].topWall) {
    below = widths.at(column, line).top;
  }
  return Wider(above, below);
}

void CollectUprightRuns(const MazeGrid& maze, const WallWidths& widths, StrokeCollector& out) {
  // columns + 1 upright lines, both borders included.
  for (int32_t line = 0; line <= widths.columns(); ++line) {
    OpenRun run;
    for (int32_t row = 0; row < widths.rows(); ++row) {
      Extend(out, Direction::Down, line, run, row, UprightWall(maze, widths, line, row));
    }
    Close(out, Direction::Down, line, run);
  }
}

// Column by column, as the grid lies in memory, with one open run per line.
void CollectLevelRuns(const MazeGrid& maze, const WallWidths& widths, StrokeCollector& out) {
  // rows + 1 open runs that persist across columns, because the column loop is outside the line
  // loop.
  std::vector<OpenRun> runs(static_cast<size_t>(widths.rows()) + 1);
  for (int32_t column = 0; column < widths.columns(); ++column) {
    for (int32_t line = 0; line <= widths.rows(); ++line) {
      Extend(out, Direction::Across, line, runs[line], column,
             LevelWall(maze, widths, column, line));
    }
  }
  // Flushes every line's last run once all columns are done.
  for (int32_t line = 0; line <= widths.rows(); ++line) {
    Close(out, Direction::Across, line, runs[line]);
  }
}

}  // namespace

QSizeF MazeVectors::pictureSize() const {
  if (empty()) {
    return {};
  }
  // One cell more than the grid each way, half a cell of margin per side: 150 × 100 cells at 10 px
  // give 1510 × 1010.
  return {(columns + 1.0) * cellSize, (rows + 1.0) * cellSize};
}

MazeVectors BuildMazeVectors(const MazeGrid& maze, const ProjectDims& dims,
                             const WallWidths& widths) {
  RequireFitsGrid(dims);
  // Dimensions are clamped at zero for the comparison, so negative ones require widths of size 0.
  if (widths.columns() != std::max(dims.columns, 0) || widths.rows() != std::max(dims.rows, 0)) {
    throw std::invalid_argument("the wall widths are not of the maze's size");
  }
  MazeVectors vectors;
  vectors.columns = dims.columns;
  vectors.rows = dims.rows;
  vectors.cellSize = dims.cellSize;
  // Checked after the size test, so an empty maze still needs matching widths but gets no strokes.
  if (vectors.empty()) {
    return vectors;
  }
  StrokeCollector strokes;
  // Each run goes into its width's across or down list, so the scan order only sets the order
  // within a list.
  CollectLevelRuns(maze, widths, strokes);
  CollectUprightRuns(maze, widths, strokes);
  vectors.strokes = std::move(strokes).Take();
  return vectors;
}

std::vector<CellPos> SolutionDots(const SolutionGrid& solution, const ProjectDims& dims) {
  RequireFitsGrid(dims);
  std::vector<CellPos> dots;
  for (int32_t c = 0; c < dims.columns; ++c) {
    for (int32_t r = 0; r < dims.rows; ++r) {
      // Solution indexed [column][row]; dots come column by column, rows ascending within each.
      if (solution[c][r].onPath) {
        dots.push_back({c, r});
      }
    }
  }
  return dots;
}

MazeVectors MazeVectorsOf(const MazeEngine& engine, const WallWidths& widths, bool withSolution) {
  MazeVectors vectors = BuildMazeVectors(engine.maze, engine.dims, widths);
  // Dots are only gathered when asked for and when the maze has cells.
  if (withSolution && !vectors.empty()) {
    vectors.dots = SolutionDots(engine.solution, engine.dims);
  }
  return vectors;
}

}  // namespace quillon
