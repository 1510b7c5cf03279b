/*
 * Builds the aperture table a board file draws with, and gives each side of every cell an index
 * into that table, by one of two rules. The classic rule fills a fixed 100-entry table. It gives
 * all four sides of a cell one index, worked out from the cell's tone and the thickness factor.
 * The width rule rounds every side width to micrometres and collects the distinct diameters into a
 * table sorted ascending and numbered from D10. It then maps each side to its entry. Either way
 * the indices point into the BoardStrokes' own table.
 */
#include "export/boardstrokes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace quillon {

namespace {

constexpr int kFirstClassicAperture = 100;
constexpr int kLastClassicAperture = 199;
constexpr int kWidestSelectedAperture = 190;
// D00..D09 are reserved in Gerber files.
constexpr int kFirstFreeAperture = 10;
constexpr double kMicrometresPerMm = 1000.0;

// Nearest integer, halves to the even neighbour, independent of the floating
// point environment's rounding mode.
double RoundHalfToEven(double value) {
  // Example: 2.5 has fraction 0.5 and an even floor, so it gives 2, while 3.5 gives 4; -2.5 floors
  // to -3, whose fmod is -1, so it gives -2.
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

std::vector<Aperture> ClassicTable() {
  std::vector<Aperture> table;
  for (int n = kFirstClassicAperture; n <= kLastClassicAperture; ++n) {
    // Table index is n - 100: D100 is 1 x 0.003 + 0.1 = 0.103 mm, and D199 is 100 x 0.003 + 0.1 =
    // 0.4 mm.
    table.push_back({n, (n - 99) * 0.003 + 0.1});
  }
  return table;
}

}  // namespace

// Negative sizes become 0, giving an empty grid; sides_ holds one entry per cell, laid out column
// by column.
BoardStrokes::BoardStrokes(std::vector<Aperture> table, int32_t columns, int32_t rows)
    : table_(std::move(table)),
      columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      sides_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_)) {}

int apertureFor(int32_t tone, float wallThicknessFactor) {
  // Tone 255 at factor 1 gives 90 steps, so D190; tone 0 gives D100. The clamp holds larger
  // factors to D190: factor 2 at tone 255 gives 180 steps, and 280 is cut to 190. Callers can
  // therefore subtract 100 for an index in 0..90.
  const double steps = tone / 255.0 * static_cast<double>(wallThicknessFactor) * 90.0;
  const double aperture = RoundHalfToEven(steps) + kFirstClassicAperture;
  return static_cast<int>(
      std::clamp(aperture, double{kFirstClassicAperture}, double{kWidestSelectedAperture}));
}

BoardStrokes ClassicBoardStrokes(const MazeEngine& engine, float wallThicknessFactor) {
  RequireFitsGrid(engine.dims);
  BoardStrokes strokes(ClassicTable(), engine.dims.columns, engine.dims.rows);
  for (int32_t c = 0; c < strokes.columns(); ++c) {
    for (int32_t r = 0; r < strokes.rows(); ++r) {
      // engine.tones is indexed [column][row], the same order as the loops.
      const auto index = static_cast<uint16_t>(
          apertureFor(engine.tones[c][r], wallThicknessFactor) - kFirstClassicAperture);
      strokes.at(c, r) = {index, index, index, index};
    }
  }
  return strokes;
}

BoardStrokes BoardStrokesFromWidths(const WallWidths& widths, double mmPerPixel) {
  const auto units = [mmPerPixel](float px) {
    // Rounded to whole micrometres, so widths that differ by less share one diameter; 3 px at 0.05
    // mm per pixel is 150.
    return std::llround(static_cast<double>(px) * mmPerPixel * kMicrometresPerMm);
  };
  // The map sorts and deduplicates the diameters. The first pass inserts each one with a
  // placeholder index, and the second assigns indices in ascending diameter order.
  std::map<long long, uint16_t> indexOf;
  for (int32_t c = 0; c < widths.columns(); ++c) {
    for (int32_t r = 0; r < widths.rows(); ++r) {
      const CellSides& s = widths.at(c, r);
      for (float px : {s.left, s.top, s.right, s.bottom}) {
        indexOf.emplace(units(px), 0);
      }
    }
  }
  std::vector<Aperture> table;
  for (auto& [diameter, index] : indexOf) {
    index = static_cast<uint16_t>(table.size());
    // The code is always 10 plus the index, so the thinnest diameter is D10.
    table.push_back({kFirstFreeAperture + static_cast<int>(table.size()),
                     static_cast<double>(diameter) / kMicrometresPerMm});
  }
  BoardStrokes strokes(std::move(table), widths.columns(), widths.rows());
  for (int32_t c = 0; c < widths.columns(); ++c) {
    for (int32_t r = 0; r < widths.rows(); ++r) {
      const CellSides& s = widths.at(c, r);
      // Each lookup recomputes the same rounded key as the first pass, so it always finds an
      // existing entry.
      strokes.at(c, r) = {indexOf[units(s.left)], indexOf[units(s.top)], indexOf[units(s.right)],
                          indexOf[units(s.bottom)]};
    }
  }
  return strokes;
}

}  // namespace quillon
