/*
 * Turns PlotStats and the speeds in PlotSettings into a time estimate and the one-line summary
 * shown to the user; DescribePlotStats combines PlottingSeconds, FormatDuration and the length
 * formatting.
 */
#include "export/plotreport.h"

#include <cmath>

#include "export/plotlayout.h"

namespace quillon {

namespace {

QString FormatLength(double mm) {
  if (mm >= 1000.0) {
    // A metre or more switches to metres with one decimal: 61234 mm gives "61.2 m".
    return QStringLiteral("%1 m").arg(mm / 1000.0, 0, 'f', 1);
  }
  return QStringLiteral("%1 mm").arg(FormatMm(mm));
}

QString FormatSpeed(double mmPerS) {
  return QString::number(mmPerS, 'g', 6);
}

}  // namespace

double PlottingSeconds(const PlotStats& stats, const PlotSettings& settings) {
  return stats.penDownMm / settings.penSpeedMmPerS + stats.penUpMm / settings.travelSpeedMmPerS;
}

QString FormatDuration(double seconds) {
  const long whole = std::lround(seconds);
  if (whole < 60) {
    return QStringLiteral("%1 s").arg(whole);
  }
  // Minutes are rounded from the seconds, so 3570 s gives 60 and falls to the hour form, "1 h 00
  // min". Likewise 59.6 s rounds to 60 s and shows "1 min".
  const long minutes = std::lround(seconds / 60.0);
  if (minutes < 60) {
    return QStringLiteral("%1 min").arg(minutes);
  }
  // Minutes past the hour are padded to two digits.
  return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString DescribePlotStats(const PlotStats& stats, const PlotSettings& settings) {
  return QStringLiteral(
             "Pen down %1, pen up %2 in %3 lifts; about %4 to plot at %5 mm/s down and %6 mm/s up.")
      .arg(FormatLength(stats.penDownMm), FormatLength(stats.penUpMm),
           QString::number(stats.penLifts), FormatDuration(PlottingSeconds(stats, settings)),
           FormatSpeed(settings.penSpeedMmPerS), FormatSpeed(settings.travelSpeedMmPerS));
}

}  // namespace quillon
