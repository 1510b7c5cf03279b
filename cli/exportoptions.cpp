/*
 * Reads the plot and board options into ExportSettings for the main parser. Each option that takes
 * a number is a row in one of two tables. A row names the flag, the field it fills through a
 * pointer to member, and its range, so SetExportOption finds the row by name and hands it to
 * ReadNumber. --plot-mode and --plot-fit have their own readers. Flags without a value go through
 * SetExportFlag, which IsExportFlag also runs on a throwaway copy. CheckExportOptions runs once
 * every option is read and applies the rules that involve more than one option.
 */
#include "cli/exportoptions.h"

#include <array>

namespace quillon::cli {

namespace {

using L = ExportLimits;

// One row of kPlotNumbers: the flag as typed, the PlotSettings field it writes and its inclusive
// range, which the error message prints.
struct PlotNumber {
  const char* name;
  double PlotSettings::*field;
  double low;
  double high;
};

// The same as PlotNumber but for BoardSettings; it is a separate type because a pointer to member
// is typed by its class.
struct BoardNumber {
  const char* name;
  double BoardSettings::*field;
  double low;
  double high;
};

// Adding a numeric plot option needs only a row here. Flags are matched exactly and the first row
// with that name wins.
constexpr std::array kPlotNumbers{
    PlotNumber{"--plot-scale", &PlotSettings::mmPerPixel, L::kMinMmPerPixel, L::kMaxMmPerPixel},
    PlotNumber{"--plot-margin", &PlotSettings::marginMm, 0.0, L::kMaxMarginMm},
    PlotNumber{"--pen-width", &PlotSettings::penWidthMm, L::kMinPenWidthMm, L::kMaxPenWidthMm},
    PlotNumber{"--pen-speed", &PlotSettings::penSpeedMmPerS, L::kMinSpeedMmPerS,
               L::kMaxSpeedMmPerS},
    PlotNumber{"--travel-speed", &PlotSettings::travelSpeedMmPerS, L::kMinSpeedMmPerS,
               L::kMaxSpeedMmPerS},
};

constexpr std::array kBoardNumbers{
    BoardNumber{"--min-track", &BoardSettings::minTrackMm, L::kMinBoardLimitMm,
                L::kMaxBoardLimitMm},
    BoardNumber{"--min-gap", &BoardSettings::minGapMm, L::kMinBoardLimitMm, L::kMaxBoardLimitMm},
};

// On error `into` is left untouched, so the default or an earlier value stays.
std::optional<UsageError> ReadNumber(const char* name, const QString& text, double low, double high,
                                     double& into) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  // A small tolerance so that a limit typed by a user is not refused for rounding.
  constexpr double kSlack = 1e-9;
  // Written as the negation of the range test so that a NaN, which compares false with everything,
  // is refused as well.
  if (!ok || !(value >= low - kSlack && value <= high + kSlack)) {
    return UsageError{QStringLiteral("%1 takes a number from %2 to %3")
                          .arg(QLatin1String(name), QString::number(low), QString::number(high))};
  }
  // Snaps a value inside the slack onto the bound, e.g. 10.0000000001 against a limit of 10 is
  // stored as 10, so later code only ever sees in-range numbers.
  into = std::clamp(value, low, high);
  return std::nullopt;
}

std::optional<UsageError> SetMode(PlotSettings& plot, const QString& value) {
  // Matching is case-sensitive, so "Pen" is refused.
  if (value == QLatin1String("outline")) {
    plot.mode = PlotMode::Outline;
  } else if (value == QLatin1String("pen")) {
    plot.mode = PlotMode::Pen;
  } else {
    return UsageError{QStringLiteral("--plot-mode takes outline or pen")};
  }
  return std::nullopt;
}

std::optional<UsageError> SetFit(PlotSettings& plot, const QString& value) {
  // An empty result from ParseSheet means the text was not understood; that empty value is stored
  // before the error is returned.
  plot.fitSheet = ParseSheet(value);
  if (!plot.fitSheet) {
    return UsageError{QStringLiteral(
        "--plot-fit takes a4, a3, a2, a1, a0, letter or a size in millimetres such as 420x297")};
  }
  return std::nullopt;
}

}  // namespace

// The outer optional is empty when `name` is none of these options, so the caller can try
// elsewhere; otherwise the inner one holds the error, or nothing on success.
std::optional<std::optional<UsageError>> SetExportOption(ExportSettings& settings,
                                                         const QString& name,
                                                         const QString& value) {
  for (const PlotNumber& option : kPlotNumbers) {
    if (name == QLatin1String(option.name)) {
      return ReadNumber(option.name, value, option.low, option.high, settings.plot.*option.field);
    }
  }
  for (const BoardNumber& option : kBoardNumbers) {
    if (name == QLatin1String(option.name)) {
      return ReadNumber(option.name, value, option.low, option.high, settings.board.*option.field);
    }
  }
  if (name == QLatin1String("--plot-mode")) {
    return SetMode(settings.plot, value);
  }
  if (name == QLatin1String("--plot-fit")) {
    return SetFit(settings.plot, value);
  }
  // Not one of ours: nothing has been written to settings.
  return std::nullopt;
}

bool IsExportFlag(const QString& name) {
  // The setter runs on a throwaway ExportSettings, so the flags are listed once, in SetExportFlag.
  ExportSettings scratch;
  return SetExportFlag(scratch, name);
}

bool SetExportFlag(ExportSettings& settings, const QString& name) {
  // This one flag turns both the plot and the board upright.
  if (name == QLatin1String("--upright")) {
    settings.plot.upright = true;
    settings.board.upright = true;
    return true;
  }
  if (name == QLatin1String("--board-safe")) {
    settings.board.boardSafe = true;
    return true;
  }
  return false;
}

std::optional<UsageError> CheckExportOptions(const ExportSettings& settings,
                                             const QSet<QString>& given) {
  // Needs the names given, since the settings alone cannot tell a typed mmPerPixel from its
  // default.
  if (given.contains(QStringLiteral("--plot-scale")) &&
      given.contains(QStringLiteral("--plot-fit"))) {
    return UsageError{QStringLiteral("choose either --plot-scale or --plot-fit, not both")};
  }
  const std::optional<Sheet>& sheet = settings.plot.fitSheet;
  // The margin is taken from both sides of the sheet's shorter edge; e.g. a sheet 210 mm wide with
  // a 105 mm margin leaves 0 mm and is refused.
  if (sheet && 2 * settings.plot.marginMm >= std::min(sheet->widthMm, sheet->heightMm)) {
    return UsageError{QStringLiteral("--plot-margin %1 leaves no room on %2")
                          .arg(QString::number(settings.plot.marginMm), sheet->name)};
  }
  return std::nullopt;
}

// The ranges and defaults in this text are written out literally, not taken from the tables, so
// changing a limit means changing the text too.
QString ExportOptionsHelp() {
  return QStringLiteral(
      "Plot and board:\n"
      "  --upright            flip y so the plot and the board look like the picture\n"
      "                       (without it both come out upside down on the device)\n"
      "  --plot-scale MM      millimetres per pixel on the plotter, 0.001..10 (1)\n"
      "  --plot-fit SHEET     the largest plot that fits a4, a3, a2, a1, a0, letter or\n"
      "                       WxH (millimetres, e.g. 420x297), portrait or landscape,\n"
      "                       proportions kept; instead of --plot-scale\n"
      "  --plot-margin MM     kept free on every side of the sheet, 0..100 (10)\n"
      "  --plot-mode MODE     outline: every wall outlined (default); pen: every wall\n"
      "                       filled with pen strokes, ordered for a pen plotter\n"
      "  --pen-width MM       pen mode's stroke spacing, 0.05..5 (0.5)\n"
      "  --pen-speed MM/S     pen-down speed for the plotting time, 1..2000 (40)\n"
      "  --travel-speed MM/S  pen-up speed for the plotting time, 1..2000 (150)\n"
      "  --board-safe         Gerber copper within the limits below, strict syntax\n"
      "  --min-track MM       narrowest track the board house makes, 0.01..2 (0.15)\n"
      "  --min-gap MM         narrowest gap the board house makes, 0.01..2 (0.15)\n"
      "The plot's size, its pen travel and plotting time, and the board's design-rule\n"
      "check are reported on stderr.\n");
}

}  // namespace quillon::cli
