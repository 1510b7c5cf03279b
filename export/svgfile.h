#pragma once

#include <QByteArray>
#include <QString>

#include "export/mazevectors.h"
#include "maze/progress.h"

namespace quillon {

// A picture pixel is a quarter of a millimetre: a cell of 20 pixels is 5 mm,
// and sizes are easy to work out by hand (pixels / 4 = millimetres).
inline constexpr double kDefaultSvgMillimetresPerPixel = 0.25;
inline constexpr double kMinSvgMillimetresPerPixel = 0.01;
inline constexpr double kMaxSvgMillimetresPerPixel = 10.0;

struct SvgOptions {
  double millimetresPerPixel = kDefaultSvgMillimetresPerPixel;
  QString title;  // the document's <title>; none when empty
};

// The maze as an SVG document (UTF-8): width and height in millimetres, a
// viewBox in picture pixels, a white ground, one black path per stroke width
// with round caps and joins, and the dots, if any, as one red path of circles.
// Reports its progress stroke by stroke; throws Cancelled when asked to stop
// and std::invalid_argument for an empty maze.
QByteArray BuildSvgFile(const MazeVectors& maze, const SvgOptions& options,
                        const ProgressCallback& progress = {});

}  // namespace quillon
