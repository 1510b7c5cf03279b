#pragma once

#include <QByteArray>
#include <QStringList>
#include <cstdint>

#include "maze/engine.h"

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

// The whole Gerber file (RS-274X, millimetres, format 4.5) of the maze with the
// tones it holds now, every line ended by CR LF.
QByteArray BuildGerberFile(const MazeEngine& engine, float wallThicknessFactor);

// The 100 lines that the Gerber window's "test" button appends to its memo.
QStringList GerberTestApertureList();

}  // namespace quillon
