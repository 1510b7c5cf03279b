/*
 * Reads and writes the export choices under fixed keys in a QSettings store. Numbers are read with
 * a range check against ExportLimits. A number that is missing, unparsable or out of range takes
 * the default from a fresh settings struct. Flags take their default only when absent. The fit
 * sheet and plot mode are stored as text and parsed back. The writers store values as given, with
 * no range check, so the reader is what keeps a stored out-of-range value out of an
 * ExportSettings.
 */
#include "export/exportsettingsstore.h"

namespace quillon {

namespace {

const QString kPlotUpright = QStringLiteral("plot/upright");
const QString kPlotScale = QStringLiteral("plot/mmPerPixel");
const QString kPlotFit = QStringLiteral("plot/fitSheet");
const QString kPlotMargin = QStringLiteral("plot/marginMm");
const QString kPlotMode = QStringLiteral("plot/mode");
const QString kPenWidth = QStringLiteral("plot/penWidthMm");
const QString kPenSpeed = QStringLiteral("plot/penSpeedMmPerS");
const QString kTravelSpeed = QStringLiteral("plot/travelSpeedMmPerS");
const QString kBoardUpright = QStringLiteral("board/upright");
const QString kBoardSafe = QStringLiteral("board/boardSafe");
const QString kMinTrack = QStringLiteral("board/minTrackMm");
const QString kMinGap = QStringLiteral("board/minGapMm");

const QString kOutline = QStringLiteral("outline");
const QString kPen = QStringLiteral("pen");

// Both bounds are inclusive.
double ReadNumber(const QSettings& settings, const QString& key, double fallback, double low,
                  double high) {
  bool ok = false;
  // A missing key yields an invalid value, whose conversion fails, so it falls back like any
  // unparsable text.
  const double value = settings.value(key).toDouble(&ok);
  // Example: a stored margin of 250 is above the 100 mm limit, so it reads as the default 10.
  return ok && value >= low && value <= high ? value : fallback;
}

bool ReadFlag(const QSettings& settings, const QString& key, bool fallback) {
  // The fallback applies only when the key is absent; a stored value is converted as it is.
  return settings.value(key, fallback).toBool();
}

PlotSettings ReadPlot(const QSettings& settings) {
  const PlotSettings defaults;
  using L = ExportLimits;
  PlotSettings plot;
  plot.upright = ReadFlag(settings, kPlotUpright, defaults.upright);
  plot.mmPerPixel =
      ReadNumber(settings, kPlotScale, defaults.mmPerPixel, L::kMinMmPerPixel, L::kMaxMmPerPixel);
  // An empty or unrecognised string parses to nullopt, which means no fit sheet.
  plot.fitSheet = ParseSheet(settings.value(kPlotFit).toString());
  plot.marginMm = ReadNumber(settings, kPlotMargin, defaults.marginMm, 0.0, L::kMaxMarginMm);
  // Anything but exactly "pen", including a missing key, reads as Outline.
  plot.mode = settings.value(kPlotMode).toString() == kPen ? PlotMode::Pen : PlotMode::Outline;
  plot.penWidthMm =
      ReadNumber(settings, kPenWidth, defaults.penWidthMm, L::kMinPenWidthMm, L::kMaxPenWidthMm);
  plot.penSpeedMmPerS = ReadNumber(settings, kPenSpeed, defaults.penSpeedMmPerS, L::kMinSpeedMmPerS,
                                   L::kMaxSpeedMmPerS);
  plot.travelSpeedMmPerS = ReadNumber(settings, kTravelSpeed, defaults.travelSpeedMmPerS,
                                      L::kMinSpeedMmPerS, L::kMaxSpeedMmPerS);
  return plot;
}

BoardSettings ReadBoard(const QSettings& settings) {
  const BoardSettings defaults;
  using L = ExportLimits;
  BoardSettings board;
  board.upright = ReadFlag(settings, kBoardUpright, defaults.upright);
  board.boardSafe = ReadFlag(settings, kBoardSafe, defaults.boardSafe);
  board.minTrackMm = ReadNumber(settings, kMinTrack, defaults.minTrackMm, L::kMinBoardLimitMm,
                                L::kMaxBoardLimitMm);
  board.minGapMm =
      ReadNumber(settings, kMinGap, defaults.minGapMm, L::kMinBoardLimitMm, L::kMaxBoardLimitMm);
  return board;
}

}  // namespace

ExportSettings ReadExportSettings(const QSettings& settings) {
  // Plot and board choices come from the same store, independently of each other.
  return {ReadPlot(settings), ReadBoard(settings)};
}

void WritePlotSettings(QSettings& settings, const PlotSettings& plot) {
  settings.setValue(kPlotUpright, plot.upright);
  settings.setValue(kPlotScale, plot.mmPerPixel);
  // An empty string stands for no fit sheet, and reads back as nullopt.
  settings.setValue(kPlotFit, plot.fitSheet ? SheetKey(*plot.fitSheet) : QString());
  settings.setValue(kPlotMargin, plot.marginMm);
  // Stored as text, so the reader matches it against the same constants.
  settings.setValue(kPlotMode, plot.mode == PlotMode::Pen ? kPen : kOutline);
  settings.setValue(kPenWidth, plot.penWidthMm);
  settings.setValue(kPenSpeed, plot.penSpeedMmPerS);
  settings.setValue(kTravelSpeed, plot.travelSpeedMmPerS);
}

void WriteBoardSettings(QSettings& settings, const BoardSettings& board) {
  // Board limits are written unchecked; ReadBoard clamps nothing but falls back to the default for
  // values outside 0.01..2 mm.
  settings.setValue(kBoardUpright, board.upright);
  settings.setValue(kBoardSafe, board.boardSafe);
  settings.setValue(kMinTrack, board.minTrackMm);
  settings.setValue(kMinGap, board.minGapMm);
}

}  // namespace quillon
