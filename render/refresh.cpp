/*
 * Rebuilds an engine's tones from a picture of one pixel per cell, then redraws the maze from
 * them. The float overload sets only wallThicknessFactor and leaves the other options at their
 * defaults.
 */
#include "render/renderer.h"

#include "maze/tonemap.h"

namespace quillon {

void BuildToneMapFromPicture(const QImage& cellPicture, const ProjectDims& dims, ToneGrid& tones) {
  // The tone map reads plain 0xAARRGGBB words; other formats are converted once.
  const QImage argb =
      cellPicture.format() == QImage::Format_ARGB32 || cellPicture.format() == QImage::Format_RGB32
          ? cellPicture
          : cellPicture.convertToFormat(QImage::Format_ARGB32);
  PixelView view;
  // A null picture leaves the view at its defaults for BuildToneMap.
  if (!argb.isNull()) {
    view.pixels = reinterpret_cast<const uint32_t*>(argb.constBits());
    view.width = argb.width();
    view.height = argb.height();
    // Lines may be padded, so the stride comes from bytesPerLine, counted in 32-bit words.
    view.stride = argb.bytesPerLine() / 4;
  }
  BuildToneMap(view, dims, tones);
}

void RefreshMazePicture(MazeEngine& engine, const QImage& cellPicture, QImage& mazeBitmap,
                        float wallThicknessFactor, const ProgressCallback& progress) {
  RefreshMazePicture(engine, cellPicture, mazeBitmap, DrawingOptions{wallThicknessFactor},
                     progress);
}

void RefreshMazePicture(MazeEngine& engine, const QImage& cellPicture, QImage& mazeBitmap,
                        const DrawingOptions& options, const ProgressCallback& progress) {
  // The tones come first, because the wall widths are worked out from engine.tones.
  BuildToneMapFromPicture(cellPicture, engine.dims, engine.tones);
  RenderMaze(mazeBitmap, engine, options, progress);
}

}  // namespace quillon
