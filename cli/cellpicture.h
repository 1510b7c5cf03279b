#pragma once

#include <QImage>

#include "cli/options.h"

namespace quillon::cli {

// One pixel per cell from the whole photograph: the centred crop with the
// maze's proportions at the asked fraction, scaled and adjusted as the crop
// window would.
QImage CellPictureFromPhoto(const QImage& photo, const Options& options);

}  // namespace quillon::cli
