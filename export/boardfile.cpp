/*
 * Builds the Gerber bytes for a maze together with a design-rule check. Without board-safe, the
 * classic file is written from the engine and its original walls are checked. With it,
 * MakeBoardSafe's walls are written in strict syntax, and those changed walls are the ones
 * checked. DescribeBoard adds to the check's report.
 */
#include "export/boardfile.h"

#include "export/boardsafe.h"
#include "export/boardwalls.h"
#include "export/gerberfile.h"
#include "export/strictgerber.h"

namespace quillon {

namespace {

QString Mm(double mm) {
  return QString::number(mm, 'f', 3);
}

QString SafeNote(const BoardWalls& walls, const BoardSettings& settings) {
  return QStringLiteral("maze of %1 x %2 cells, board-safe for %3 mm tracks and %4 mm gaps")
      .arg(walls.columns())
      .arg(walls.rows())
      .arg(Mm(settings.minTrackMm), Mm(settings.minGapMm));
}

}  // namespace

Board BuildBoard(const MazeEngine& engine, const BoardStrokes& strokes,
                 const BoardSettings& settings, const ProgressCallback& progress) {
  const BoardWalls walls = WallsOf(engine, strokes);
  Board board;
  board.boardSafe = settings.boardSafe;
  // Taken from the walls before any change, so DescribeBoard can tell when board-safe enlarged the
  // spacing.
  board.pitchBeforeMm = static_cast<double>(walls.PitchUnits()) / kBoardUnitsPerMm;
  if (!settings.boardSafe) {
    board.bytes = BuildGerberFile(engine, strokes, settings.upright, progress);
    board.check = CheckBoard(walls, settings);
    return board;
  }
  const SafeBoard safe = MakeBoardSafe(walls, settings);
  board.cellsChanged = safe.cellsChanged;
  board.bytes =
      BuildStrictGerberFile(safe.walls, settings.upright, SafeNote(safe.walls, settings), progress);
  board.check = CheckBoard(safe.walls, settings);
  return board;
}

QString DescribeBoard(const Board& board) {
  QString text = DescribeBoardCheck(board.check);
  if (!board.boardSafe) {
    // Suggests board-safe only when the plain board fails.
    if (!board.check.Passes()) {
      text += QStringLiteral("\nBoard-safe output brings it within the limits.");
    }
    return text;
  }
  text += QStringLiteral("\nBoard-safe: %1 cells changed.").arg(board.cellsChanged);
  // A larger pitch after board-safe means the board was enlarged, for example from 0.300 mm before
  // to 0.450 mm after.
  if (board.check.pitchMm > board.pitchBeforeMm) {
    text += QStringLiteral(
                " The cells were %1 mm apart, too close for a track and a gap; the board was "
                "enlarged to %2 mm between cells.")
                .arg(Mm(board.pitchBeforeMm), Mm(board.check.pitchMm));
  }
  return text;
}

}  // namespace quillon
