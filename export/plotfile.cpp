#include "export/plotfile.h"

#include <algorithm>
#include <string_view>

#include "export/linebuffer.h"
#include "export/textfile.h"

namespace quillon {

namespace {

constexpr double kPlotUnitsPerPixel = 40.0;
// "PD" + two values of up to 7 digits + blank + ";" + CR LF.
constexpr qsizetype kOutlineLineBytes = 2 + 7 + 1 + 7 + 1 + 2;

constexpr std::string_view kHeader[] = {
    "IN;",         "VS32,1;",     "VS32,2;",     "VS32,3;",     "VS32,4;",     "VS32,5;",
    "VS32,6;",     "VS32,7;",     "VS32,8;",     "WU0; ",       "PW0.350,1; ", "PW0.350,2; ",
    "PW0.350,3; ", "PW0.350,4; ", "PW0.350,5; ", "PW0.350,6; ", "PW0.350,7; ", "PW0.350,8; ",
};

// Half the full wall width of a cell of this tone, kept as a float like the
// plot's corners.
float HalfWidth(int32_t cellSize, int32_t tone) {
  const double h = cellSize / 2.0;
  const double q = cellSize / 4.0;
  return static_cast<float>((h - h * tone / 255.0 + q) * 0.5);
}

// The half-width of a cell's wall if the flag is set, 0 otherwise.
float Candidate(bool wallSet, int32_t cellSize, int32_t tone) {
  return wallSet ? HalfWidth(cellSize, tone) : 0.0F;
}

float HorizontalHalfWidth(const MazeEngine& engine, int i, int c) {
  const ProjectDims& dims = engine.dims;
  float below = 0.0F;
  float above = 0.0F;
  if (i <= dims.rows - 1) {
    below = Candidate(engine.maze[c][i].topWall, dims.cellSize, engine.tones[c][i]);
  }
  if (i >= 1) {
    above = Candidate(engine.maze[c][i - 1].bottomWall, dims.cellSize, engine.tones[c][i - 1]);
  }
  return std::max(below, above);
}

float VerticalHalfWidth(const MazeEngine& engine, int j, int r) {
  const ProjectDims& dims = engine.dims;
  float right = 0.0F;
  float left = 0.0F;
  if (j <= dims.columns - 1) {
    right = Candidate(engine.maze[j][r].leftWall, dims.cellSize, engine.tones[j][r]);
  }
  if (j >= 1) {
    left = Candidate(engine.maze[j - 1][r].rightWall, dims.cellSize, engine.tones[j - 1][r]);
  }
  return std::max(right, left);
}

// A corner is a float made from a double sum of the integer and float terms.
float Corner(int32_t whole, float halfCell, double offset) {
  return static_cast<float>(static_cast<double>(whole) + static_cast<double>(halfCell) + offset);
}

int64_t PlotUnits(float coordinate) {
  return static_cast<int64_t>(static_cast<double>(coordinate) * kPlotUnitsPerPixel);
}

struct Outline {
  float x1, y1, x2, y2;
};

void PutPoint(LineBuffer& out, std::string_view command, float x, float y) {
  out.Put(command);
  out.Put(PlotUnits(x));
  out.Put(" ");
  out.Put(PlotUnits(y));
  out.Put(";");
  out.EndLine();
}

void PutOutline(LineBuffer& out, const Outline& o) {
  PutPoint(out, "PU", o.x1, o.y1);
  PutPoint(out, "PD", o.x2, o.y1);
  PutPoint(out, "PD", o.x2, o.y2);
  PutPoint(out, "PD", o.x1, o.y2);
  PutPoint(out, "PD", o.x1, o.y1);
}

void PutSegmentStart(LineBuffer& out) {
  out.PutLine("LT;");
  out.PutLine("SP1;");
}

void PutHorizontalSegments(LineBuffer& out, const MazeEngine& engine) {
  const int32_t s = engine.dims.cellSize;
  const float hs = static_cast<float>(s / 2.0);
  for (int i = 0; i <= engine.dims.rows; ++i) {
    for (int c = 0; c < engine.dims.columns; ++c) {
      PutSegmentStart(out);
      const float m = HorizontalHalfWidth(engine, i, c);
      if (m > 0.0F) {
        PutOutline(out, {Corner(c * s, hs, -double{m}), Corner(i * s, hs, -double{m}),
                         Corner((c + 1) * s, hs, double{m}), Corner(i * s, hs, double{m})});
      }
    }
  }
}

void PutVerticalSegments(LineBuffer& out, const MazeEngine& engine) {
  const int32_t s = engine.dims.cellSize;
  const float hs = static_cast<float>(s / 2.0);
  for (int r = 0; r < engine.dims.rows; ++r) {
    for (int j = 0; j <= engine.dims.columns; ++j) {
      PutSegmentStart(out);
      const float m = VerticalHalfWidth(engine, j, r);
      if (m > 0.0F) {
        PutOutline(out, {Corner(j * s, hs, -double{m}), Corner(r * s, hs, -double{m}),
                         Corner(j * s, hs, double{m}), Corner((r + 1) * s, hs, double{m})});
      }
    }
  }
}

// Most generated mazes draw about half of the segment slots; the buffer grows
// if a maze draws more.
qsizetype EstimatedSize(const ProjectDims& dims) {
  const qsizetype segmentSlots =
      qsizetype{dims.rows + 1} * dims.columns + qsizetype{dims.rows} * (dims.columns + 1);
  return 256 + segmentSlots * (11 + 3 * kOutlineLineBytes);
}

}  // namespace

QByteArray BuildPlotFile(const MazeEngine& engine) {
  LineBuffer out(EstimatedSize(engine.dims));
  for (std::string_view line : kHeader) {
    out.PutLine(line);
  }
  PutHorizontalSegments(out, engine);
  PutVerticalSegments(out, engine);
  out.PutLine("SP0;");
  return std::move(out).Take();
}

void WritePlotFile(const QString& path, const MazeEngine& engine,
                   const QList<ProtectedInput>& inputs) {
  WriteTextFile(path, BuildPlotFile(engine), inputs);
}

}  // namespace quillon
