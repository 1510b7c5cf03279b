#pragma once

#include <QImage>

#include "picture/cropgeometry.h"

namespace quillon {

// The part `sourceRect` of `source` (in its pixels, fractions allowed) on
// width x height opaque ARGB32 pixels, as if laid over white: every pixel of
// the result is the average of the source pixels its footprint covers, partial
// pixels weighted by the part covered, so fine detail averages out instead of
// turning into noise. Where the footprint is smaller than a source pixel (an
// enlargement along that axis) the two nearest source pixels are blended
// linearly instead, so enlarged pictures stay smooth. What lies outside the
// source, and what its alpha lets through, is white.
//
// A null picture when width or height is not positive or no memory is left;
// a source without pixels or a rectangle without area gives plain white.
QImage AreaAveraged(const QImage& source, const PixelRect& sourceRect, int width, int height);

}  // namespace quillon
