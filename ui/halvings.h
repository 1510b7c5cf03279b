#pragma once

#include <QImage>
#include <vector>

#include "maze/progress.h"

namespace quillon {

// Shrunken copies of a picture for the view. Scaling smoothly by less than
// one half skips pixels, and thin walls would vanish; each halving averages
// every 2 x 2 pixels, so the view never scales a copy by less than one half.

// How many halvings a view needs to show the picture at this many view units
// per picture pixel: none from above one half on.
int HalvingsForScale(double viewPerPicture);

// The picture at half its size (rounded down, at least one pixel each way),
// every pixel the mean of the 2 x 2 pixels it covers, in premultiplied ARGB32.
QImage HalfSize(const QImage& picture);

// `count` successive halvings, each of the one before, stopping early once a
// side is down to one pixel. Large pictures are halved on two threads. Reports
// progress (and stops when asked) a few times per halving.
std::vector<QImage> MakeHalvings(const QImage& picture, int count,
                                 const ProgressCallback& progress = {});

}  // namespace quillon
