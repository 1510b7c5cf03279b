#pragma once

#include <QByteArray>
#include <QString>

#include "export/boardcheck.h"
#include "export/boardstrokes.h"
#include "export/exportsettings.h"
#include "maze/engine.h"
#include "maze/progress.h"

namespace quillon {

// A board file with the check of the copper it holds.
struct Board {
  QByteArray bytes;
  BoardCheck check;
  bool boardSafe = false;
  long cellsChanged = 0;     // by board-safe
  double pitchBeforeMm = 0;  // the cells' spacing before board-safe grew the board
};

// The Gerber file of the maze with the copper widths of `strokes`. Without
// board-safe it is the classic file (upright if asked); with it, the walls are
// brought within the limits and written in strict syntax. Either way the
// copper written is checked against the limits. Reports progress; throws
// Cancelled when asked to stop.
Board BuildBoard(const MazeEngine& engine, const BoardStrokes& strokes,
                 const BoardSettings& settings, const ProgressCallback& progress = {});

// The design-rule report, with what board-safe changed or could change.
QString DescribeBoard(const Board& board);

}  // namespace quillon
