#pragma once

#include <QString>

#include "export/exportsettings.h"

namespace quillon {

// What a plotter does with a plot file, from its commands.
struct PlotStats {
  double penDownMm = 0;
  double penUpMm = 0;  // travel between strokes, from the pen's rest at the origin
  long penLifts = 0;   // pen-up moves, each starting a pen-down run
};

// Drawing at the pen speed plus travelling at the travel speed; a real
// plotter adds a little for every pen lift and every start and stop.
double PlottingSeconds(const PlotStats& stats, const PlotSettings& settings);

// "Pen down 61.2 m, pen up 3.4 m in 1200 lifts; about 27 min to plot at
// 40 mm/s down and 150 mm/s up."
QString DescribePlotStats(const PlotStats& stats, const PlotSettings& settings);

// "45 s", "27 min", "3 h 05 min".
QString FormatDuration(double seconds);

}  // namespace quillon
