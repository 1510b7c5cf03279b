/*
 * Turns a project's drawing options into per-cell wall widths for the renderer. WallWidthsFor
 * picks one of three routes. The faithful rule turns the levelled tones into ink targets for
 * FaithfulWallWidths. The classic rule without auto levels goes straight to ClassicWallWidths. The
 * classic rule with auto levels applies the levels before sizing each cell. ToneRuleName and
 * ToneRuleNamed map the rules to and from their stored names.
 */
#include "render/drawingoptions.h"

#include "maze/tonelevels.h"
#include "render/faithfulwidths.h"
#include "render/renderer.h"

namespace quillon {

namespace {

constexpr std::string_view kClassicName = "classic";
constexpr std::string_view kFaithfulName = "faithful";

WallWidths LevelledClassicWallWidths(const MazeEngine& engine, const ToneLevels& levels,
                                     float wallThicknessFactor) {
  const ProjectDims& dims = engine.dims;
  WallWidths widths(dims.columns, dims.rows);
  for (int32_t c = 0; c < dims.columns; ++c) {
    for (int32_t r = 0; r < dims.rows; ++r) {
      const int32_t tone = LevelledTone(levels, engine.tones[c][r]);
      const float w = WallThickness(dims.cellSize, tone, wallThicknessFactor);
      // All four sides of a cell get the same width, taken from its levelled tone.
      widths.at(c, r) = {w, w, w, w};
    }
  }
  return widths;
}

// White asks for no ink, black for all of it; the factor thins every cell.
InkTargets InkTargetsOf(const MazeEngine& engine, const ToneLevels& levels,
                        float wallThicknessFactor) {
  const ProjectDims& dims = engine.dims;
  InkTargets targets(dims.columns, dims.rows);
  for (int32_t c = 0; c < dims.columns; ++c) {
    for (int32_t r = 0; r < dims.rows; ++r) {
      const int32_t tone = LevelledTone(levels, engine.tones[c][r]);
      // Tone 0 gives the whole factor and tone 255 gives 0; for example, tone 51 with factor 0.5
      // gives 0.8 × 0.5 = 0.4.
      targets.at(c, r) = (1.0 - tone / 255.0) * static_cast<double>(wallThicknessFactor);
    }
  }
  return targets;
}

}  // namespace

std::string_view ToneRuleName(ToneRule rule) {
  // Any rule other than Faithful is named classic.
  return rule == ToneRule::Faithful ? kFaithfulName : kClassicName;
}

std::optional<ToneRule> ToneRuleNamed(std::string_view name) {
  if (name == kClassicName) {
    return ToneRule::Classic;
  }
  if (name == kFaithfulName) {
    return ToneRule::Faithful;
  }
  return std::nullopt;
}

WallWidths WallWidthsFor(const MazeEngine& engine, const DrawingOptions& options) {
  RequireFitsGrid(engine.dims);
  const ToneLevels levels =
      options.autoLevels ? AutoLevels(engine.tones, engine.dims) : UnchangedTones();
  if (options.toneRule == ToneRule::Faithful) {
    return FaithfulWallWidths(engine, InkTargetsOf(engine, levels, options.wallThicknessFactor));
  }
  if (!options.autoLevels) {
    return ClassicWallWidths(engine, options.wallThicknessFactor);
  }
  return LevelledClassicWallWidths(engine, levels, options.wallThicknessFactor);
}

}  // namespace quillon
