/*
 * Writes a maze as Gerber text. BuildGerberFile writes fixed header lines, then the aperture table
 * from the strokes. Next, for every cell with a wall, it writes one stroke per flagged side with
 * that side's aperture code, and ends with M02. Each stroke selects its aperture, moves to its
 * start with D02, sets linear mode with G01, draws to its end with D01 and adds a blank separator
 * line. Coordinates are pixel positions scaled to file units, with y optionally mirrored about the
 * picture height. A wall shared by two cells is written once by each cell that flags it.
 */
#include "export/gerberfile.h"

#include <QString>
#include <algorithm>
#include <string_view>

#include "export/linebuffer.h"

namespace quillon {

namespace {

// With five decimals of millimetres, 5000 file units are 0.05 mm, one drawing pixel.
constexpr double kFileUnitsPerPixel = 5000.0;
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

int64_t FileUnits(double coordinate) {
  // The cast truncates toward zero rather than rounding. Cell corners fall on half pixels, whose
  // products with 5000 are whole.
  return static_cast<int64_t>(coordinate * kFileUnitsPerPixel);
}

// Drawing coordinates to file units, y flipped about the picture's height
// when asked.
class FilePlacement {
 public:
  FilePlacement(bool upright, double pictureHeight)
      : upright_(upright), pictureHeight_(pictureHeight) {}
  int64_t X(float x) const { return FileUnits(static_cast<double>(x)); }
  int64_t Y(float y) const {
    const double drawn = static_cast<double>(y);
    // The height is (rows + 1) x cellSize, so the top margin line at cellSize / 2 maps to the
    // bottom one, and the whole picture mirrors within itself.
    return FileUnits(upright_ ? pictureHeight_ - drawn : drawn);
  }

 private:
  bool upright_;
  double pictureHeight_;
};

void PutCoordinate(LineBuffer& out, int64_t x, int64_t y, std::string_view operation) {
  out.Put("X");
  out.Put(x);
  out.Put("Y");
  out.Put(y);
  out.PutLine(operation);
}

void PutSegment(LineBuffer& out, int aperture, GerberPoint from, GerberPoint to,
                const FilePlacement& place) {
  out.Put("D");
  out.Put(int64_t{aperture});
  out.PutLine("*");
  // The start point is a move with D02; the end point is a draw with D01.
  PutCoordinate(out, place.X(from.x), place.Y(from.y), "D02*");
  out.PutLine("G01*");
  PutCoordinate(out, place.X(to.x), place.Y(to.y), "D01*");
  out.PutLine(" ");
}

void PutApertureTable(LineBuffer& out, const std::vector<Aperture>& table) {
  for (const Aperture& a : table) {
    out.Put("%ADD");
    out.Put(int64_t{a.code});
    out.Put("C,");
    out.PutFixed(a.diameterMm, 5);
    out.PutLine("*%");
  }
}

// The corners of a cell's square, each held as a pair of floats.
struct CellCorners {
  GerberPoint topLeft, topRight, bottomLeft, bottomRight;
};

// Cell centres sit at (c + 1) x cellSize, leaving half a cell of margin. Example: cellSize 20 at c
// = 0 puts the centre at 20, the left edge at 10 and the right at 30.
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

void PutCellWalls(LineBuffer& out, const MazeEngine& engine, const BoardStrokes& strokes, int c,
                  int r, const FilePlacement& place) {
  const MazeCell& cell = engine.maze[c][r];
  // A cell with no walls writes nothing, so its apertures are never looked up.
  if (!(cell.leftWall || cell.topWall || cell.rightWall || cell.bottomWall)) {
    return;
  }
  const SideApertures& a = strokes.at(c, r);
  // Maps a table index to the D-code written in the file.
  const auto code = [&strokes](uint16_t index) { return strokes.table()[index].code; };
  const CellCorners k = CornersOf(c, r, engine.dims.cellSize);
  if (cell.leftWall) {
    PutSegment(out, code(a.left), k.topLeft, k.bottomLeft, place);
  }
  if (cell.topWall) {
    PutSegment(out, code(a.top), k.topLeft, k.topRight, place);
  }
  if (cell.rightWall) {
    PutSegment(out, code(a.right), k.topRight, k.bottomRight, place);
  }
  if (cell.bottomWall) {
    PutSegment(out, code(a.bottom), k.bottomLeft, k.bottomRight, place);
  }
}

// A generated maze sets about two wall flags per cell.
qsizetype EstimatedSize(const ProjectDims& dims) {
  // 8192 bytes cover header and table, plus two strokes per cell; this is only the starting
  // capacity.
  return 8192 + qsizetype{dims.columns} * dims.rows * 2 * kSegmentBytes;
}

}  // namespace

void WriteGerberSegment(QByteArray& lines, int aperture, GerberPoint from, GerberPoint to) {
  LineBuffer segment(kSegmentBytes);
  // Not upright, so y passes through unchanged and the height is never used.
  PutSegment(segment, aperture, from, to, FilePlacement(false, 0.0));
  lines.append(std::move(segment).Take());
}

QByteArray BuildGerberFile(const MazeEngine& engine, float wallThicknessFactor) {
  // The classic rule, not upright, and no progress reporting.
  return BuildGerberFile(engine, ClassicBoardStrokes(engine, wallThicknessFactor), false);
}

QByteArray BuildGerberFile(const MazeEngine& engine, const BoardStrokes& strokes, bool upright,
                           const ProgressCallback& progress) {
  RequireFitsGrid(engine.dims);
  const ProjectDims& dims = engine.dims;
  // The picture's height includes half a cell of margin at the top and bottom.
  const FilePlacement place(upright, static_cast<double>(dims.rows + 1) * dims.cellSize);
  LineBuffer out(EstimatedSize(dims));
  for (std::string_view line : kHeader) {
    out.PutLine(line);
  }
  out.EndLine();
  PutApertureTable(out, strokes.table());
  out.EndLine();
  out.PutLine("%LPD*%");
  for (int c = 0; c < dims.columns; ++c) {
    if (progress) {
      // Percent of columns done; dims.columns is at least 1 inside the loop, so the division is by
      // a nonzero count.
      ReportProgress(progress, 100 * c / dims.columns);
    }
    for (int r = 0; r < dims.rows; ++r) {
      PutCellWalls(out, engine, strokes, c, r, place);
    }
  }
  out.EndLine();
  out.PutLine("M02*");
  ReportProgress(progress, 100);
  return std::move(out).Take();
}

QStringList GerberTestApertureList() {
  QStringList lines;
  // These diameters are (n - 100) x 0.01 mm, 0.0 for D100 to 0.99 for D199, a separate formula
  // from the board's classic table.
  for (int n = 100; n <= 199; ++n) {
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
