#pragma once

#include <QString>
#include <optional>

namespace quillon {

// A sheet of paper (or a plotter bed) in millimetres, portrait.
struct Sheet {
  QString name;  // "A4", "Letter", or "420 x 297 mm" for a size of the user's own
  double widthMm = 0;
  double heightMm = 0;

  friend bool operator==(const Sheet&, const Sheet&) = default;
};

// The largest standard sheet; a plot beyond it fits no common plotter bed.
Sheet SheetA0();

// "a4", "a3", "a2", "a1", "a0", "letter" (any case) or "WxH" in millimetres
// ("420x297", "300.5X200"); nullopt for anything else or a side that is not
// positive.
std::optional<Sheet> ParseSheet(const QString& text);

// The text ParseSheet reads back: "a4", "letter", "420x297".
QString SheetKey(const Sheet& sheet);

// "A4 (210 x 297 mm)" for a standard sheet, "a 420 x 297 mm sheet" for one of
// the user's own, each as wide and high as `sheet` says.
QString DescribeSheet(const Sheet& sheet);

enum class PlotMode {
  Outline,  // every wall outlined, as the plot file has always been
  Pen,      // every wall filled with pen strokes, merged and ordered for a pen plotter
};

// How the plot file is laid out and drawn.
struct PlotSettings {
  bool upright = false;  // y flipped so the plot looks like the picture
  double mmPerPixel = 1.0;
  std::optional<Sheet> fitSheet;  // when set, the scale that fits this sheet replaces mmPerPixel
  double marginMm = 10.0;         // kept free on every side of fitSheet
  PlotMode mode = PlotMode::Outline;
  double penWidthMm = 0.5;
  double penSpeedMmPerS = 40.0;
  double travelSpeedMmPerS = 150.0;

  friend bool operator==(const PlotSettings&, const PlotSettings&) = default;
};

// How the Gerber file is laid out and checked against a board house's limits.
struct BoardSettings {
  bool upright = false;
  bool boardSafe = false;  // widths brought within the limits, strict file syntax
  double minTrackMm = 0.15;
  double minGapMm = 0.15;

  friend bool operator==(const BoardSettings&, const BoardSettings&) = default;
};

// Every choice the plot and board exports offer; quillon-cli fills it from its
// options, the windows from their controls and the user's last choices.
struct ExportSettings {
  PlotSettings plot;
  BoardSettings board;

  friend bool operator==(const ExportSettings&, const ExportSettings&) = default;
};

// The ranges every front end accepts, so the windows and quillon-cli agree.
struct ExportLimits {
  static constexpr double kMinMmPerPixel = 0.001;
  static constexpr double kMaxMmPerPixel = 10.0;
  static constexpr double kMaxMarginMm = 100.0;
  static constexpr double kMinPenWidthMm = 0.05;
  static constexpr double kMaxPenWidthMm = 5.0;
  static constexpr double kMinSpeedMmPerS = 1.0;
  static constexpr double kMaxSpeedMmPerS = 2000.0;
  static constexpr double kMinBoardLimitMm = 0.01;
  static constexpr double kMaxBoardLimitMm = 2.0;
};

}  // namespace quillon
