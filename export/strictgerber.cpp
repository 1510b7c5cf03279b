/*
 * Writes the walls of a BoardWalls as a Gerber file. It writes a header with the comment, the
 * coordinate format and one circular aperture per distinct nonzero width. Then come the horizontal
 * grid lines top to bottom and the vertical ones left to right, each as strokes over runs of equal
 * width, and finally M02. GridPlacement maps grid-line indices to board units and ApertureCodes
 * numbers the widths. StrictWriter holds the buffer and the selected aperture; Write moves the
 * buffer out, so it is called once per writer.
 */
#include "export/strictgerber.h"

#include <map>
#include <string>

#include "export/linebuffer.h"

#ifndef QUILLON_VERSION
#define QUILLON_VERSION "unknown"
#endif

namespace quillon {

namespace {

// D00..D09 are reserved.
constexpr int kFirstAperture = 10;

// Where the grid lines fall in board units; grid line k lies half a cell past
// k cells, and y counts from the top or, upright, from the bottom.
class GridPlacement {
 public:
  // The height is rows + 1 pitches, the picture's height, which is what the upright flip mirrors
  // about.
  GridPlacement(const BoardWalls& walls, bool upright)
      : pitch_(walls.PitchUnits()),
        height_(int64_t{walls.rows() + 1} * walls.PitchUnits()),
        upright_(upright) {}

  int64_t X(int32_t line) const { return Along(line); }
  int64_t Y(int32_t line) const { return upright_ ? height_ - Along(line) : Along(line); }

 private:
  // The unit count per pixel is even, so half a pitch is whole units.
  int64_t Along(int32_t line) const { return line * pitch_ + pitch_ / 2; }

  int64_t pitch_;
  int64_t height_;
  bool upright_;
};

// The std::map keeps widths sorted, so codes rise with width. Widths {0, 300, 500} give 300 D10
// and 500 D11. Width 0 is erased because nothing is drawn there.
std::map<int32_t, int> ApertureCodes(const BoardWalls& walls) {
  std::map<int32_t, int> codes;
  for (int32_t c = 0; c < walls.columns(); ++c) {
    for (int32_t i = 0; i <= walls.rows(); ++i) {
      codes.emplace(walls.Horizontal(i, c), 0);
    }
  }
  for (int32_t j = 0; j <= walls.columns(); ++j) {
    for (int32_t r = 0; r < walls.rows(); ++r) {
      codes.emplace(walls.Vertical(j, r), 0);
    }
  }
  codes.erase(0);
  int next = kFirstAperture;
  for (auto& [width, code] : codes) {
    code = next++;
  }
  return codes;
}

// Comments may hold any printable character but the block and command ends.
std::string CommentText(const QString& note) {
  std::string text;
  for (QChar ch : note) {
    const char16_t u = ch.unicode();
    // Control and non-ASCII characters become spaces too, keeping the comment on one printable
    // line.
    text += (u >= 0x20 && u < 0x7F && u != '*' && u != '%') ? static_cast<char>(u) : ' ';
  }
  return text;
}

class StrictWriter {
 public:
  StrictWriter(const BoardWalls& walls, bool upright)
      : walls_(walls),
        place_(walls, upright),
        codes_(ApertureCodes(walls)),
        out_(4096 + (qsizetype{walls.columns()} + 1) * (walls.rows() + 1) * 2 * 40) {}

  QByteArray Write(const QString& note, const ProgressCallback& progress) {
    PutHeader(note);
    // The progress total is never below 2, so the percentage below never divides by zero.
    const int32_t lines = walls_.rows() + 1 + walls_.columns() + 1;
    for (int32_t i = 0; i <= walls_.rows(); ++i) {
      Progress(progress, i, lines);
      PutHorizontalRuns(i);
    }
    for (int32_t j = 0; j <= walls_.columns(); ++j) {
      Progress(progress, walls_.rows() + 1 + j, lines);
      PutVerticalRuns(j);
    }
    out_.PutLine("M02*");
    ReportProgress(progress, 100);
    return std::move(out_).Take();
  }

 private:
  static void Progress(const ProgressCallback& progress, int32_t done, int32_t total) {
    if (progress) {
      ReportProgress(progress, 100 * done / total);
    }
  }

  void PutHeader(const QString& note) {
    out_.Put("G04 Quillon " QUILLON_VERSION ", ");
    out_.Put(CommentText(note));
    out_.PutLine("*");
    // Absolute coordinates with leading zeros omitted, four integer and five decimal digits, in
    // millimetres.
    out_.PutLine("%FSLAX45Y45*%");
    out_.PutLine("%MOMM*%");
    for (const auto& [width, code] : codes_) {
      out_.Put("%ADD");
      out_.Put(int64_t{code});
      out_.Put("C,");
      // The width is converted from board units to millimetres with five decimals, matching the
      // coordinate format.
      out_.PutFixed(width / kBoardUnitsPerMm, 5);
      out_.PutLine("*%");
    }
    // Dark polarity and linear interpolation are set once for all strokes.
    out_.PutLine("%LPD*%");
    out_.PutLine("G01*");
  }

  void PutHorizontalRuns(int32_t i) {
    int32_t c = 0;
    while (c < walls_.columns()) {
      const int32_t width = walls_.Horizontal(i, c);
      int32_t end = c + 1;
      while (end < walls_.columns() && walls_.Horizontal(i, end) == width) {
        ++end;
      }
      if (width > 0) {
        PutStroke(width, place_.X(c), place_.Y(i), place_.X(end), place_.Y(i));
      }
      c = end;
    }
  }

  void PutVerticalRuns(int32_t j) {
    int32_t r = 0;
    while (r < walls_.rows()) {
      const int32_t width = walls_.Vertical(j, r);
      int32_t end = r + 1;
      while (end < walls_.rows() && walls_.Vertical(j, end) == width) {
        ++end;
      }
      if (width > 0) {
        PutStroke(width, place_.X(j), place_.Y(r), place_.X(j), place_.Y(end));
      }
      r = end;
    }
  }

  void PutStroke(int32_t width, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    // at() cannot miss, because ApertureCodes collected every nonzero width the runs can have.
    const int code = codes_.at(width);
    if (code != selected_) {
      out_.Put("D");
      out_.Put(int64_t{code});
      out_.PutLine("*");
      selected_ = code;
    }
    // D02 moves without drawing; D01 then draws to the far end with the selected aperture.
    PutPoint(x0, y0, "D02*");
    PutPoint(x1, y1, "D01*");
  }

  void PutPoint(int64_t x, int64_t y, std::string_view operation) {
    out_.Put("X");
    out_.Put(x);
    out_.Put("Y");
    out_.Put(y);
    out_.PutLine(operation);
  }

  const BoardWalls& walls_;
  GridPlacement place_;
  std::map<int32_t, int> codes_;
  LineBuffer out_;
  // -1 matches no code, so the first stroke always selects its aperture.
  int selected_ = -1;
};

}  // namespace

QByteArray BuildStrictGerberFile(const BoardWalls& walls, bool upright, const QString& note,
                                 const ProgressCallback& progress) {
  return StrictWriter(walls, upright).Write(note, progress);
}

}  // namespace quillon
