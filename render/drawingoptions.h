#pragma once

#include <optional>
#include <string_view>

#include "maze/engine.h"
#include "render/wallwidths.h"

namespace quillon {

// How the walls turn a cell's tone into ink.
enum class ToneRule {
  // Every wall of a cell as thick as WallThickness gives for its tone: from a
  // quarter of the cell (white) to three quarters (black).
  Classic,
  // Each cell's ink, its walls and its neighbours' caps together, as close to
  // its tone as the passage and wall limits allow (FaithfulWallWidths).
  Faithful,
};

// The names quillon-cli and the settings use: "classic", "faithful".
std::string_view ToneRuleName(ToneRule rule);
std::optional<ToneRule> ToneRuleNamed(std::string_view name);

// How a maze is drawn from its tones: shared by the drawing, the board file,
// the windows and quillon-cli. The defaults draw as specified.
struct DrawingOptions {
  // "Wall Thickness", 0.4 .. 1.0: every wall (classic) or every cell's ink
  // (faithful) that much of what the tone asks.
  float wallThicknessFactor = 1.0f;
  ToneRule toneRule = ToneRule::Classic;
  // Stretch the tones so that their 1st and 99th percentiles are drawn black
  // and white (AutoLevels) before the walls are worked out.
  bool autoLevels = false;

  friend bool operator==(const DrawingOptions&, const DrawingOptions&) = default;
};

// The width of every side of every cell that the options ask for, from the
// engine's maze and tones.
WallWidths WallWidthsFor(const MazeEngine& engine, const DrawingOptions& options);

}  // namespace quillon
