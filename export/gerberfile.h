#pragma once

#include <QByteArray>
#include <QStringList>
#include <cstdint>

#include "export/boardstrokes.h"
#include "maze/engine.h"
#include "maze/progress.h"

namespace quillon {

struct GerberPoint {
  float x = 0;
  float y = 0;
};

// Appends the five lines of one stroke (CR LF after each) to `lines`.
void WriteGerberSegment(QByteArray& lines, int aperture, GerberPoint from, GerberPoint to);

// The whole Gerber file (RS-274X, millimetres, format 4.5) of the maze with the
// tones it holds now, every line ended by CR LF.
QByteArray BuildGerberFile(const MazeEngine& engine, float wallThicknessFactor);

// The same file with its aperture table and each side's aperture taken from
// `strokes`; `upright` flips y about the picture's height so the board reads
// like the picture. Reports progress; throws Cancelled when asked to stop.
QByteArray BuildGerberFile(const MazeEngine& engine, const BoardStrokes& strokes, bool upright,
                           const ProgressCallback& progress = {});

// The 100 lines that the Gerber window's "test" button appends to its memo.
QStringList GerberTestApertureList();

}  // namespace quillon
