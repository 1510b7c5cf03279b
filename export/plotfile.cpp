#include "export/plotfile.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "export/linebuffer.h"
#include "export/penstrokes.h"
#include "export/plotwalls.h"
#include "export/strokeorder.h"
#include "export/textfile.h"

namespace quillon {

namespace {

// "PD" + two values of up to 7 digits + blank + ";" + CR LF.
constexpr qsizetype kOutlineLineBytes = 2 + 7 + 1 + 7 + 1 + 2;

constexpr std::string_view kHeader[] = {
    "IN;",         "VS32,1;",     "VS32,2;",     "VS32,3;",     "VS32,4;",     "VS32,5;",
    "VS32,6;",     "VS32,7;",     "VS32,8;",     "WU0; ",       "PW0.350,1; ", "PW0.350,2; ",
    "PW0.350,3; ", "PW0.350,4; ", "PW0.350,5; ", "PW0.350,6; ", "PW0.350,7; ", "PW0.350,8; ",
};

// A corner is a float made from a double sum of the integer and float terms.
float Corner(int32_t whole, float halfCell, double offset) {
  return static_cast<float>(static_cast<double>(whole) + static_cast<double>(halfCell) + offset);
}

double Travel(int64_t fromX, int64_t fromY, int64_t toX, int64_t toY) {
  return std::hypot(static_cast<double>(toX - fromX), static_cast<double>(toY - fromY));
}

// Writes pen moves and keeps count of what the pen does.
class PenMoves {
 public:
  explicit PenMoves(LineBuffer& out) : out_(out) {}

  void Up(int64_t x, int64_t y) {
    upUnits_ += Travel(x_, y_, x, y);
    ++lifts_;
    Put("PU", x, y);
  }

  void Down(int64_t x, int64_t y) {
    downUnits_ += Travel(x_, y_, x, y);
    Put("PD", x, y);
  }

  // Pen up to (x, y), or pen down when the move is no longer than `joinWithin`:
  // lifting the pen for a hop its own ink already spans costs a plotter more
  // time than the hop.
  void To(int64_t x, int64_t y, double joinWithin) {
    if (Travel(x_, y_, x, y) <= joinWithin) {
      Down(x, y);
    } else {
      Up(x, y);
    }
  }

  PlotStats Stats() const {
    return {downUnits_ / kPlotUnitsPerMm, upUnits_ / kPlotUnitsPerMm, lifts_};
  }

 private:
  void Put(std::string_view command, int64_t x, int64_t y) {
    out_.Put(command);
    out_.Put(x);
    out_.Put(" ");
    out_.Put(y);
    out_.Put(";");
    out_.EndLine();
    x_ = x;
    y_ = y;
  }

  LineBuffer& out_;
  int64_t x_ = 0;
  int64_t y_ = 0;
  double downUnits_ = 0;
  double upUnits_ = 0;
  long lifts_ = 0;
};

struct Outline {
  float x1, y1, x2, y2;
};

// Outline mode: the closed outline of every wall, grid line by grid line.
class OutlineWriter {
 public:
  OutlineWriter(LineBuffer& out, const MazeEngine& engine, const PlotLayout& layout,
                const ProgressCallback& progress)
      : out_(out), moves_(out), engine_(engine), layout_(layout), progress_(progress) {}

  PlotStats Write() {
    for (std::string_view line : kHeader) {
      out_.PutLine(line);
    }
    PutHorizontalSegments();
    PutVerticalSegments();
    out_.PutLine("SP0;");
    return moves_.Stats();
  }

 private:
  // Truncated toward zero, as the plot's coordinates always have been.
  int64_t X(float x) const { return static_cast<int64_t>(layout_.XUnits(static_cast<double>(x))); }
  int64_t Y(float y) const { return static_cast<int64_t>(layout_.YUnits(static_cast<double>(y))); }

  void PutOutline(const Outline& o) {
    moves_.Up(X(o.x1), Y(o.y1));
    moves_.Down(X(o.x2), Y(o.y1));
    moves_.Down(X(o.x2), Y(o.y2));
    moves_.Down(X(o.x1), Y(o.y2));
    moves_.Down(X(o.x1), Y(o.y1));
  }

  void PutSegmentStart() {
    out_.PutLine("LT;");
    out_.PutLine("SP1;");
  }

  // Horizontal lines take the first half of the progress, vertical ones the rest.
  void Progress(int line, int lines, int half) const {
    if (progress_) {
      ReportProgress(progress_, half * 50 + 50 * line / std::max(lines, 1));
    }
  }

  void PutHorizontalSegments() {
    const int32_t s = engine_.dims.cellSize;
    const float hs = static_cast<float>(s / 2.0);
    for (int i = 0; i <= engine_.dims.rows; ++i) {
      Progress(i, engine_.dims.rows + 1, 0);
      for (int c = 0; c < engine_.dims.columns; ++c) {
        PutSegmentStart();
        const float m = HorizontalHalfWidth(engine_, i, c);
        if (m > 0.0F) {
          PutOutline({Corner(c * s, hs, -double{m}), Corner(i * s, hs, -double{m}),
                      Corner((c + 1) * s, hs, double{m}), Corner(i * s, hs, double{m})});
        }
      }
    }
  }

  void PutVerticalSegments() {
    const int32_t s = engine_.dims.cellSize;
    const float hs = static_cast<float>(s / 2.0);
    for (int r = 0; r < engine_.dims.rows; ++r) {
      Progress(r, engine_.dims.rows, 1);
      for (int j = 0; j <= engine_.dims.columns; ++j) {
        PutSegmentStart();
        const float m = VerticalHalfWidth(engine_, j, r);
        if (m > 0.0F) {
          PutOutline({Corner(j * s, hs, -double{m}), Corner(r * s, hs, -double{m}),
                      Corner(j * s, hs, double{m}), Corner((r + 1) * s, hs, double{m})});
        }
      }
    }
  }

  LineBuffer& out_;
  PenMoves moves_;
  const MazeEngine& engine_;
  const PlotLayout& layout_;
  const ProgressCallback& progress_;
};

// Most generated mazes draw about half of the segment slots; the buffer grows
// if a maze draws more.
qsizetype OutlineFileSize(const ProjectDims& dims) {
  const qsizetype segmentSlots =
      qsizetype{dims.rows + 1} * dims.columns + qsizetype{dims.rows} * (dims.columns + 1);
  return 256 + segmentSlots * (11 + 3 * kOutlineLineBytes);
}

// Pen mode: the strokes as ordered, each a move to its start and a pen-down
// line to its end. The pen stays down between two strokes whose ends are at
// most a pen width apart, so the ink it leaves lies where the two ends' ink
// already meets.
PlotStats WritePenStrokes(LineBuffer& out, const std::vector<PenStroke>& strokes,
                          double penWidthMm) {
  PenMoves moves(out);
  out.PutLine("IN;");
  out.PutLine("SP1;");
  const double joinWithin = penWidthMm * kPlotUnitsPerMm;
  bool first = true;
  for (const PenStroke& s : strokes) {
    if (first) {
      moves.Up(s.from.x, s.from.y);
      first = false;
    } else {
      moves.To(s.from.x, s.from.y, joinWithin);
    }
    moves.Down(s.to.x, s.to.y);
  }
  out.PutLine("PU;");
  out.PutLine("SP0;");
  return moves.Stats();
}

// Building the strokes takes the first fifth of the progress, ordering the rest.
ProgressCallback Scaled(const ProgressCallback& progress, int from, int to) {
  if (!progress) {
    return {};
  }
  return
      [&progress, from, to](int percent) { return progress(from + (to - from) * percent / 100); };
}

Plot BuildPenPlot(const MazeEngine& engine, const PlotSettings& settings, const PlotLayout& layout,
                  const ProgressCallback& progress) {
  ReportProgress(progress, 0);
  std::vector<PenStroke> strokes = PenStrokes(engine, layout, settings.penWidthMm);
  ReportProgress(progress, 20);
  // The pen rests at the origin after IN.
  OrderStrokes(strokes, PlotPoint{0, 0}, Scaled(progress, 20, 100));
  LineBuffer out(64 + static_cast<qsizetype>(strokes.size()) * 2 * kOutlineLineBytes);
  const PlotStats stats = WritePenStrokes(out, strokes, settings.penWidthMm);
  return {std::move(out).Take(), layout, stats};
}

}  // namespace

Plot BuildPlot(const MazeEngine& engine, const PlotSettings& settings,
               const ProgressCallback& progress) {
  RequireFitsGrid(engine.dims);
  const PlotLayout layout = LayoutPlot(engine.dims, settings);
  if (settings.mode == PlotMode::Pen) {
    return BuildPenPlot(engine, settings, layout, progress);
  }
  LineBuffer out(OutlineFileSize(engine.dims));
  const PlotStats stats = OutlineWriter(out, engine, layout, progress).Write();
  ReportProgress(progress, 100);
  return {std::move(out).Take(), layout, stats};
}

QByteArray BuildPlotFile(const MazeEngine& engine) {
  return BuildPlot(engine, PlotSettings{}).bytes;
}

void WritePlotFile(const QString& path, const MazeEngine& engine,
                   const QList<ProtectedInput>& inputs) {
  WriteTextFile(path, BuildPlotFile(engine), inputs);
}

}  // namespace quillon
