#pragma once

#include <QImage>

namespace quillon {

// The start screen's picture: a maze-like pattern of quarter arcs whose lines
// grow heavier towards the middle, the way a maze shows a photo's dark parts.
// The same picture every time.
QImage DrawStartPicture(int size);

}  // namespace quillon
