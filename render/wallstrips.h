#pragma once

#include <QImage>

#include "maze/engine.h"
#include "maze/progress.h"
#include "render/stampedsides.h"

namespace quillon {

// How many threads draw a maze at the same time.
inline constexpr int kDrawingThreads = 2;

// Draws the maze's walls into `picture` (the maze's size, premultiplied ARGB)
// over a white ground, in strips of a few rows that `threadCount` threads take
// in turn. Each strip is composed as grey values in a buffer of its own,
// every stamp that reaches it laid in the order the sides are drawn, and then
// written out as pixels, so every pixel is written once and the result does
// not depend on the number of threads. Reports progress from the calling
// thread; throws Cancelled, with the picture partly drawn, when it asks to
// stop.
void DrawWallsInStrips(QImage& picture, const MazeEngine& engine, const StampedSides& sides,
                       const ProgressCallback& progress, int threadCount);

}  // namespace quillon
