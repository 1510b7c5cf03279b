#pragma once

#include <QImage>

#include "picture/cropgeometry.h"

namespace quillon::cli {

// The centred crop with the maze's proportions at the given fraction (0.1 ..
// 1) of the largest that fits the photograph, in its own pixels: the crop the
// crop window starts with, the photograph being its own view.
PixelRect CentredCrop(const QImage& photo, double fraction, int columns, int rows);

}  // namespace quillon::cli
