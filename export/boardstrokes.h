#pragma once

#include <cstdint>
#include <vector>

#include "maze/engine.h"
#include "render/wallwidths.h"

namespace quillon {

// One round aperture of the board file.
struct Aperture {
  int code;  // written as D<code>
  double diameterMm;
};

// Which aperture draws each side of a cell, as indices into the table.
struct SideApertures {
  uint16_t left = 0;
  uint16_t top = 0;
  uint16_t right = 0;
  uint16_t bottom = 0;
};

// The aperture table of a board file and the aperture of every side of every
// cell: the one place the board file takes its copper widths from, whatever
// rule made them.
class BoardStrokes {
 public:
  BoardStrokes(std::vector<Aperture> table, int32_t columns, int32_t rows);

  const std::vector<Aperture>& table() const { return table_; }
  int32_t columns() const { return columns_; }
  int32_t rows() const { return rows_; }

  SideApertures& at(int32_t column, int32_t row) { return sides_[Index(column, row)]; }
  const SideApertures& at(int32_t column, int32_t row) const { return sides_[Index(column, row)]; }

 private:
  size_t Index(int32_t column, int32_t row) const {
    return static_cast<size_t>(column) * static_cast<size_t>(rows_) + static_cast<size_t>(row);
  }

  std::vector<Aperture> table_;
  int32_t columns_;
  int32_t rows_;
  std::vector<SideApertures> sides_;
};

// The round aperture D100..D190 for a cell of this tone: light cells get the
// wider strokes on the board.
int apertureFor(int32_t tone, float wallThicknessFactor);

// The board file's classic rule: the table D100..D199 ((n - 99) x 0.003 +
// 0.1 mm) and all four sides of a cell drawn with apertureFor(tone, factor),
// so light cells get the wider copper.
BoardStrokes ClassicBoardStrokes(const MazeEngine& engine, float wallThicknessFactor);

// Copper as wide as a drawing's strokes: every side `mmPerPixel` times its
// width in `widths`, to the nearest micrometre (so a board house gets a short
// aperture list), one aperture per distinct diameter from D10 up.
BoardStrokes BoardStrokesFromWidths(const WallWidths& widths, double mmPerPixel);

}  // namespace quillon
