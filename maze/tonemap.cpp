/*
 * Turns a picture into one grey tone per live cell, reading only the pixels the picture actually
 * has and using white for the rest of the live area.
 */
#include "maze/tonemap.h"

#include <algorithm>

namespace quillon {

namespace {
int32_t MeanOfChannels(uint32_t argb) {
  const auto red = static_cast<int32_t>((argb >> 16U) & 0xFFU);
  const auto green = static_cast<int32_t>((argb >> 8U) & 0xFFU);
  const auto blue = static_cast<int32_t>(argb & 0xFFU);
  // Integer division truncates and alpha is ignored: 0xFFFF0000 gives (255 + 0 + 0) / 3 = 85.
  return (red + green + blue) / 3;
}
}  // namespace

void BuildToneMap(const PixelView& picture, const ProjectDims& dims, ToneGrid& tones) {
  RequireFitsGrid(dims);
  tones.Fill(0);
  const bool readable = picture.pixels != nullptr;
  // A null pixel pointer gives a covered area of zero, so every live cell becomes white.
  const int coveredColumns = readable ? std::min(dims.columns, picture.width) : 0;
  const int coveredRows = readable ? std::min(dims.rows, picture.height) : 0;
  for (int x = 0; x < dims.columns; ++x) {
    int32_t* column = tones[x];
    for (int y = 0; y < dims.rows; ++y) {
      column[y] =
          (x < coveredColumns && y < coveredRows) ? MeanOfChannels(picture.at(x, y)) : kWhiteTone;
    }
  }
}

}  // namespace quillon
