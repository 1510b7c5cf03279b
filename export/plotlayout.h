#pragma once

#include <QString>
#include <optional>

#include "export/exportsettings.h"
#include "maze/grid.h"

namespace quillon {

// HPGL's plotter unit is 0.025 mm.
inline constexpr double kPlotUnitsPerMm = 40.0;

// Where the maze's picture lands on the plotter: its scale, its corner on the
// sheet and which way up it is.
struct PlotLayout {
  double pictureWidthPx = 0;
  double pictureHeightPx = 0;
  double mmPerPixel = 1.0;
  double offsetXMm = 0;        // of the picture's left edge
  double offsetYMm = 0;        // of the picture's edge at plot y = 0
  bool upright = false;        // y flipped about the picture's height
  std::optional<Sheet> sheet;  // the sheet fitted, turned as it is used
  double marginMm = 0;

  double WidthMm() const { return pictureWidthPx * mmPerPixel; }
  double HeightMm() const { return pictureHeightPx * mmPerPixel; }
  bool Landscape() const { return sheet && sheet->widthMm > sheet->heightMm; }
  bool LargerThan(const Sheet& bed) const;

  // A picture coordinate in plotter units, not yet truncated. With the
  // defaults (1 mm per pixel, no offset, no flip) this is exactly x * 40.
  double XUnits(double xPx) const { return (xPx * mmPerPixel + offsetXMm) * kPlotUnitsPerMm; }
  double YUnits(double yPx) const {
    const double y = upright ? pictureHeightPx - yPx : yPx;
    return (y * mmPerPixel + offsetYMm) * kPlotUnitsPerMm;
  }
};

// The layout the settings ask for. A sheet is used portrait or landscape,
// whichever holds the larger plot, and the plot is centred inside its margins.
// Throws Failure when the margins leave no room on the sheet.
PlotLayout LayoutPlot(const ProjectDims& dims, const PlotSettings& settings);

// What the user is told before the plot is written: its size in millimetres,
// the scale and the sheet, and a warning when no A0 plotter takes it.
QString DescribePlotSize(const PlotLayout& layout);

// In pen mode, a warning when the pen fills the darkest walls so wide that
// less than a pen width stays open between two of them; empty otherwise.
QString DescribePenFit(const ProjectDims& dims, const PlotLayout& layout,
                       const PlotSettings& settings);

// "3020", "190.5": millimetres with at most one decimal.
QString FormatMm(double mm);

}  // namespace quillon
