#pragma once

#include <QIODevice>
#include <QImage>

#include "maze/progress.h"

namespace quillon {

// What a PNG file of a picture has to hold to keep every pixel.
struct PngLayout {
  // 32-bit pixels, every one opaque: what WritePng takes.
  bool writable = false;
  // Every pixel grey (red, green and blue alike), as a maze without solution
  // dots is: one byte a pixel is enough.
  bool grey = false;
};

// Looks at the pixels of `picture` to find its layout.
PngLayout PngLayoutOf(const QImage& picture);

// Writes `picture`, whose layout is writable, into `device` as an 8-bit PNG
// without alpha: grey when `grey`, RGB otherwise, saying `dotsPerMeter` as
// its resolution. Rows are converted and
// compressed one at a time, so no second copy of the picture is made.
// Reports the rows done in percent. Throws Cancelled when `progress` asks to
// stop and Failure with the reason (no path) when `device` takes no more;
// what reached `device` is then incomplete, for the caller to drop.
void WritePng(QIODevice& device, const QImage& picture, bool grey, int dotsPerMeter,
              const ProgressCallback& progress = {});

}  // namespace quillon
