#pragma once

#include <QByteArray>
#include <QStringList>
#include <cstdint>

#include "maze/engine.h"
#include "render/drawingoptions.h"

namespace quillon {

struct GerberPoint {
  float x = 0;
  float y = 0;
};

// The round aperture D100..D190 for a cell of this tone: light cells get the
// wider strokes on the board.
int apertureFor(int32_t tone, float wallThicknessFactor);

// Appends the five lines of one stroke (CR LF after each) to `lines`.
void WriteGerberSegment(QByteArray& lines, int aperture, GerberPoint from, GerberPoint to);

// The round aperture D100..D199 nearest to a stroke of this width in picture
// pixels (0.05 mm each on the board).
int ApertureForWidth(float widthInPixels);

// The whole Gerber file (RS-274X, millimetres, format 4.5) of the maze with the
// tones it holds now, every line ended by CR LF.
QByteArray BuildGerberFile(const MazeEngine& engine, float wallThicknessFactor);
// The same drawn as the options ask: the classic rule takes each cell's
// aperture from its (auto-levelled) tone as above; the faithful rule strokes
// every wall with the aperture nearest to its width in the picture, so the
// board shows the picture's walls (as far as D199's 0.4 mm reaches).
QByteArray BuildGerberFile(const MazeEngine& engine, const DrawingOptions& options);

// The 100 lines that the Gerber window's "test" button appends to its memo.
QStringList GerberTestApertureList();

}  // namespace quillon
