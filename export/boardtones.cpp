/*
 * Picks how the board's copper widths are derived from the drawing options. The faithful rule
 * takes the drawing's wall widths, raises every side to the thinnest wall, and converts them at
 * 0.05 mm per pixel. The classic rule uses the fixed table, and with auto levels each cell's
 * aperture comes from its levelled tone instead of the raw one.
 */
#include "export/boardtones.h"

#include <algorithm>

#include "export/boardwalls.h"
#include "maze/tonelevels.h"
#include "render/faithfulwidths.h"

namespace quillon {

namespace {

// The specified table starts at D100 with index 0.
constexpr int kFirstClassicAperture = 100;

BoardStrokes LevelledClassicBoardStrokes(const MazeEngine& engine, float wallThicknessFactor) {
  // The classic strokes supply the table and grid size; every cell's indices are then overwritten
  // below.
  BoardStrokes strokes = ClassicBoardStrokes(engine, wallThicknessFactor);
  const ToneLevels levels = AutoLevels(engine.tones, engine.dims);
  for (int32_t c = 0; c < strokes.columns(); ++c) {
    for (int32_t r = 0; r < strokes.rows(); ++r) {
      const int aperture =
          apertureFor(LevelledTone(levels, engine.tones[c][r]), wallThicknessFactor);
      // apertureFor never exceeds D190, so the index stays inside the 100-entry classic table.
      const auto index = static_cast<uint16_t>(aperture - kFirstClassicAperture);
      strokes.at(c, r) = {index, index, index, index};
    }
  }
  return strokes;
}

// Sides without a wall are never written; giving them the thinnest wall
// keeps an aperture of no width out of the table.
WallWidths WithoutEmptySides(WallWidths widths) {
  for (int32_t c = 0; c < widths.columns(); ++c) {
    for (int32_t r = 0; r < widths.rows(); ++r) {
      CellSides& sides = widths.at(c, r);
      for (float* side : {&sides.left, &sides.top, &sides.right, &sides.bottom}) {
        *side = std::max(*side, static_cast<float>(kMinimumWallPixels));
      }
    }
  }
  return widths;
}

}  // namespace

BoardStrokes BoardStrokesFor(const MazeEngine& engine, const DrawingOptions& options) {
  if (options.toneRule == ToneRule::Faithful) {
    // 5000 units per pixel over 100000 units per mm gives 0.05 mm per pixel.
    constexpr double kMmPerPixel = kClassicBoardUnitsPerPixel / kBoardUnitsPerMm;
    return BoardStrokesFromWidths(WithoutEmptySides(WallWidthsFor(engine, options)), kMmPerPixel);
  }
  // autoLevels is consulted only under the classic rule; the faithful branch has already returned.
  if (options.autoLevels) {
    return LevelledClassicBoardStrokes(engine, options.wallThicknessFactor);
  }
  return ClassicBoardStrokes(engine, options.wallThicknessFactor);
}

}  // namespace quillon
