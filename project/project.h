#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "maze/generator.h"
#include "picture/cropgeometry.h"
#include "render/drawingoptions.h"

namespace quillon {

// A range of whole numbers, both ends included.
struct WholeRange {
  int low;
  int high;
  bool Holds(double value) const { return value >= low && value <= high; }
};

// The values every way in keeps to: the new-maze dialog, the crop window,
// quillon-cli and project files.
inline constexpr WholeRange kColumnRange{10, 400};
inline constexpr WholeRange kRowRange{10, 400};
inline constexpr WholeRange kCellSizeRange{5, 40};
inline constexpr WholeRange kDifficultyRange{10, 100};
inline constexpr WholeRange kBrightnessRange{-50, 50};
inline constexpr WholeRange kContrastRange{-50, 50};
inline constexpr WholeRange kSaturationRange{50, 200};
inline constexpr WholeRange kExposureRange{-100, 100};
inline constexpr double kThinnestWalls = 0.4;
inline constexpr double kThickestWalls = 1.0;

// Everything that makes the same maze again.
struct MazeRecipe {
  int32_t columns = 150;
  int32_t rows = 150;
  int32_t cellSize = 20;
  int32_t difficulty = 25;
  uint64_t seed = 0;
  // The direction the walk started from (see maze/mazeseed.h).
  Direction startDirection = Direction::Left;

  friend bool operator==(const MazeRecipe&, const MazeRecipe&) = default;
};

// The crop window's four sliders, in their own units.
struct PhotoSliders {
  int brightness = 0;
  int contrast = 0;
  int saturation = 100;
  int exposure = 0;

  friend bool operator==(const PhotoSliders&, const PhotoSliders&) = default;
};

// The photograph as it was loaded, and how the maze takes its tones from it.
struct ProjectPhoto {
  QByteArray bytes;  // the picture file, unchanged
  QString fileName;  // what the file was called, without its folder
  PixelRect crop;    // in the photograph's own pixels
  PhotoSliders sliders;
  // The maze's tones come from this crop; otherwise every tone is white, as
  // after making a new maze, and the crop waits in the crop window.
  bool inMaze = true;

  friend bool operator==(const ProjectPhoto&, const ProjectPhoto&) = default;
};

// One saved piece of work: enough to make the same maze, tones and picture
// again anywhere.
struct Project {
  QString name = QStringLiteral("New Maze");
  MazeRecipe maze;
  float wallThickness = 1.0f;
  // The crop window's tone choices the maze was drawn with.
  ToneRule toneRule = ToneRule::Classic;
  bool autoLevels = false;
  bool solutionShown = false;
  std::optional<ProjectPhoto> photo;

  friend bool operator==(const Project&, const Project&) = default;
};

}  // namespace quillon
