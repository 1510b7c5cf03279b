#include "export/gerberfile.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>

#include "export/linebuffer.h"
#include "maze/tonelevels.h"

namespace quillon {

namespace {

constexpr int kFirstAperture = 100;
constexpr int kLastAperture = 199;
constexpr int kWidestSelectedAperture = 190;
constexpr double kFileUnitsPerPixel = 5000.0;
constexpr double kMillimetresPerUnit = 0.00001;
constexpr double kApertureStep = 0.003;  // millimetres from one aperture to the next
// "D190*", two coordinate lines of up to 9 digits each way, "G01*" and " ".
constexpr qsizetype kSegmentBytes = 7 + 2 * 26 + 6 + 3;

constexpr std::string_view kHeader[] = {
    "G04 Layer: TopPasteMaskLayer*",
    "G04 Vintra v1.1.1.1, 2026-01-01 11:22:33*",
    "G04 Orvane Gerber Generator version 0.3*",
    "G04 Scale: 100 percent, Rotated: No, Reflected: No *",
    "G04 Dimensions in millimeters *",
    "G04 leading zeros omitted , absolute positions ,4 integer and 5 decimal *",
    "%FSLAX45Y45*%",
    "%MOMM*%",
};

// Nearest integer, halves to the even neighbour, independent of the floating
// point environment's rounding mode.
double RoundHalfToEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction > 0.5) {
    return below + 1.0;
  }
  if (fraction < 0.5) {
    return below;
  }
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

int64_t FileUnits(float coordinate) {
  return static_cast<int64_t>(static_cast<double>(coordinate) * kFileUnitsPerPixel);
}

void PutCoordinate(LineBuffer& out, GerberPoint p, std::string_view operation) {
  out.Put("X");
  out.Put(FileUnits(p.x));
  out.Put("Y");
  out.Put(FileUnits(p.y));
  out.PutLine(operation);
}

void PutSegment(LineBuffer& out, int aperture, GerberPoint from, GerberPoint to) {
  out.Put("D");
  out.Put(int64_t{aperture});
  out.PutLine("*");
  PutCoordinate(out, from, "D02*");
  out.PutLine("G01*");
  PutCoordinate(out, to, "D01*");
  out.PutLine(" ");
}

void PutApertureLine(LineBuffer& out, int number, double diameter) {
  out.Put("%ADD");
  out.Put(int64_t{number});
  out.Put("C,");
  out.PutFixed(diameter, 5);
  out.PutLine("*%");
}

double ApertureDiameter(int number) {
  return (number - 99) * kApertureStep + 0.1;
}

void PutApertureTable(LineBuffer& out) {
  for (int n = kFirstAperture; n <= kLastAperture; ++n) {
    PutApertureLine(out, n, ApertureDiameter(n));
  }
}

// The corners of a cell's square, each held as a pair of floats.
struct CellCorners {
  GerberPoint topLeft, topRight, bottomLeft, bottomRight;
};

CellCorners CornersOf(int c, int r, int32_t cellSize) {
  const double h = cellSize / 2.0;
  const double cx = static_cast<double>(c + 1) * cellSize;
  const double cy = static_cast<double>(r + 1) * cellSize;
  const auto left = static_cast<float>(cx - h);
  const auto right = static_cast<float>(cx + h);
  const auto top = static_cast<float>(cy - h);
  const auto bottom = static_cast<float>(cy + h);
  return {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
}

// The aperture of each side of a cell, in the order left, top, right, bottom.
using SideApertures = std::array<int, 4>;

void PutCellWalls(LineBuffer& out, const MazeEngine& engine, int c, int r,
                  const SideApertures& apertures) {
  const MazeCell& cell = engine.maze[c][r];
  if (!(cell.leftWall || cell.topWall || cell.rightWall || cell.bottomWall)) {
    return;
  }
  const CellCorners k = CornersOf(c, r, engine.dims.cellSize);
  if (cell.leftWall) {
    PutSegment(out, apertures[0], k.topLeft, k.bottomLeft);
  }
  if (cell.topWall) {
    PutSegment(out, apertures[1], k.topLeft, k.topRight);
  }
  if (cell.rightWall) {
    PutSegment(out, apertures[2], k.topRight, k.bottomRight);
  }
  if (cell.bottomWall) {
    PutSegment(out, apertures[3], k.bottomLeft, k.bottomRight);
  }
}

// A generated maze sets about two wall flags per cell.
qsizetype EstimatedSize(const ProjectDims& dims) {
  return 8192 + qsizetype{dims.columns} * dims.rows * 2 * kSegmentBytes;
}

}  // namespace

int apertureFor(int32_t tone, float wallThicknessFactor) {
  const double steps = tone / 255.0 * static_cast<double>(wallThicknessFactor) * 90.0;
  const double aperture = RoundHalfToEven(steps) + kFirstAperture;
  return static_cast<int>(
      std::clamp(aperture, double{kFirstAperture}, double{kWidestSelectedAperture}));
}

void WriteGerberSegment(QByteArray& lines, int aperture, GerberPoint from, GerberPoint to) {
  LineBuffer segment(kSegmentBytes);
  PutSegment(segment, aperture, from, to);
  lines.append(std::move(segment).Take());
}

int ApertureForWidth(float widthInPixels) {
  const double diameter =
      static_cast<double>(widthInPixels) * kFileUnitsPerPixel * kMillimetresPerUnit;
  const double aperture =
      RoundHalfToEven((diameter - ApertureDiameter(kFirstAperture)) / kApertureStep) +
      kFirstAperture;
  return static_cast<int>(std::clamp(aperture, double{kFirstAperture}, double{kLastAperture}));
}

QByteArray BuildGerberFile(const MazeEngine& engine, float wallThicknessFactor) {
  return BuildGerberFile(engine, DrawingOptions{wallThicknessFactor});
}

QByteArray BuildGerberFile(const MazeEngine& engine, const DrawingOptions& options) {
  std::function<SideApertures(int, int)> aperturesOf;
  WallWidths widths;
  if (options.toneRule == ToneRule::Faithful) {
    widths = WallWidthsFor(engine, options);
    aperturesOf = [&widths](int c, int r) {
      const CellSides& sides = widths.at(c, r);
      return SideApertures{ApertureForWidth(sides.left), ApertureForWidth(sides.top),
                           ApertureForWidth(sides.right), ApertureForWidth(sides.bottom)};
    };
  } else {
    const ToneLevels levels =
        options.autoLevels ? AutoLevels(engine.tones, engine.dims) : UnchangedTones();
    aperturesOf = [&engine, levels, factor = options.wallThicknessFactor](int c, int r) {
      const int a = apertureFor(LevelledTone(levels, engine.tones[c][r]), factor);
      return SideApertures{a, a, a, a};
    };
  }
  LineBuffer out(EstimatedSize(engine.dims));
  for (std::string_view line : kHeader) {
    out.PutLine(line);
  }
  out.EndLine();
  PutApertureTable(out);
  out.EndLine();
  out.PutLine("%LPD*%");
  for (int c = 0; c < engine.dims.columns; ++c) {
    for (int r = 0; r < engine.dims.rows; ++r) {
      PutCellWalls(out, engine, c, r, aperturesOf(c, r));
    }
  }
  out.EndLine();
  out.PutLine("M02*");
  return std::move(out).Take();
}

QStringList GerberTestApertureList() {
  QStringList lines;
  for (int n = kFirstAperture; n <= kLastAperture; ++n) {
    LineBuffer line(64);
    line.Put("%ADD");
    line.Put(int64_t{n});
    line.Put("C,");
    line.PutFixed((n - 100) * 0.01, 5);
    line.Put("*%");
    lines.append(QString::fromLatin1(std::move(line).Take()));
  }
  return lines;
}

}  // namespace quillon
