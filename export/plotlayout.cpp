/*
 * Turns a maze's grid size and the plot settings into a PlotLayout, and a finished layout into the
 * text the user sees before plotting. LayoutPlot sizes the picture one cell larger than the grid
 * in each direction. Without a sheet it keeps the requested scale; with one it tries the sheet
 * both ways round through FitOnSheet and centres the result. DescribePlotSize and DescribePenFit
 * read a layout, so LayoutPlot runs before them. FormatMm gives every millimetre figure the same
 * rounding.
 */
#include "export/plotlayout.h"

#include <algorithm>
#include <cmath>

#include "export/penstrokes.h"
#include "maze/failure.h"

namespace quillon {

namespace {

struct Fit {
  double mmPerPixel;
  Sheet sheet;
};

Sheet Turned(const Sheet& sheet) {
  return {sheet.name, sheet.heightMm, sheet.widthMm};
}

// The tighter side sets the scale. For example, A4 portrait (210 x 297 mm) with 10 mm margins and
// a 1900 x 1900 px picture gives min(190/1900, 277/1900) = 0.1 mm per pixel.
double ScaleInto(const Sheet& sheet, double marginMm, double widthPx, double heightPx) {
  const double roomX = sheet.widthMm - 2 * marginMm;
  const double roomY = sheet.heightMm - 2 * marginMm;
  return std::min(roomX / widthPx, roomY / heightPx);
}

// Portrait unless landscape holds a strictly larger plot.
Fit FitOnSheet(const Sheet& sheet, double marginMm, double widthPx, double heightPx) {
  // The sheet is made portrait first, so the result does not depend on which way round it was
  // given.
  const Sheet portrait{sheet.name, std::min(sheet.widthMm, sheet.heightMm),
                       std::max(sheet.widthMm, sheet.heightMm)};
  const Sheet landscape = Turned(portrait);
  const double upright = ScaleInto(portrait, marginMm, widthPx, heightPx);
  const double turned = ScaleInto(landscape, marginMm, widthPx, heightPx);
  // A tie keeps portrait.
  return turned > upright ? Fit{turned, landscape} : Fit{upright, portrait};
}

QString FormatScale(double mmPerPixel) {
  return QString::number(mmPerPixel, 'g', 4);
}

}  // namespace

bool PlotLayout::LargerThan(const Sheet& bed) const {
  const double shortSide = std::min(WidthMm(), HeightMm());
  const double longSide = std::max(WidthMm(), HeightMm());
  // A hair of tolerance: a plot fitted to A0 itself is not larger than A0.
  constexpr double kTolerance = 1e-6;
  // Short side is checked against short side and long against long, so a plot turned relative to
  // the bed still fits.
  return shortSide > std::min(bed.widthMm, bed.heightMm) + kTolerance ||
         longSide > std::max(bed.widthMm, bed.heightMm) + kTolerance;
}

PlotLayout LayoutPlot(const ProjectDims& dims, const PlotSettings& settings) {
  PlotLayout layout;
  layout.pictureWidthPx = static_cast<double>(dims.columns + 1) * dims.cellSize;
  layout.pictureHeightPx = static_cast<double>(dims.rows + 1) * dims.cellSize;
  layout.mmPerPixel = settings.mmPerPixel;
  layout.upright = settings.upright;
  // In these cases the layout keeps the requested scale, with no sheet, no offsets and a zero
  // margin.
  if (!settings.fitSheet || dims.cellSize <= 0) {
    return layout;
  }
  const Sheet& sheet = *settings.fitSheet;
  // Margins that use up the short side would make ScaleInto zero or negative. For example, 105 mm
  // margins on a 210 mm side.
  if (2 * settings.marginMm >= std::min(sheet.widthMm, sheet.heightMm)) {
    throw Failure(QStringLiteral("margins of %1 mm leave no room on %2")
                      .arg(FormatMm(settings.marginMm), DescribeSheet(sheet))
                      .toStdString());
  }
  const Fit fit =
      FitOnSheet(sheet, settings.marginMm, layout.pictureWidthPx, layout.pictureHeightPx);
  layout.mmPerPixel = fit.mmPerPixel;
  layout.sheet = fit.sheet;
  layout.marginMm = settings.marginMm;
  // The margins are equal on both sides, so centring on the whole sheet centres the picture inside
  // the margins. The offsets are at least the margin.
  layout.offsetXMm = (fit.sheet.widthMm - layout.WidthMm()) / 2;
  layout.offsetYMm = (fit.sheet.heightMm - layout.HeightMm()) / 2;
  return layout;
}

QString FormatMm(double mm) {
  // The value is rounded to tenths, then written without a decimal when whole: 190.46 gives
  // "190.5" and 3019.96 gives "3020".
  const double tenths = std::round(mm * 10) / 10;
  return QString::number(tenths, 'f', tenths == std::round(tenths) ? 0 : 1);
}

QString DescribePenFit(const ProjectDims& dims, const PlotLayout& layout,
                       const PlotSettings& settings) {
  if (settings.mode != PlotMode::Pen || dims.cellSize <= 0) {
    return {};
  }
  // A black cell's wall is three quarters of a cell wide.
  const double pitch = dims.cellSize * layout.mmPerPixel;
  const double pen = settings.penWidthMm;
  // The ink is StrokesAcross's count times the pen width. Whatever of one cell pitch that ink
  // leaves is the open gap. For example, a 2 mm pitch, a 0.5 mm pen and a count of 3 leave 0.5 mm,
  // which is enough, so no warning.
  const double ink = StrokesAcross(0.75 * pitch, pen) * pen;
  const double open = pitch - ink;
  if (open >= pen) {
    return {};
  }
  // A negative gap is shown as 0.00.
  return QStringLiteral(
             "Warning: with a %1 mm pen, %2 mm stay open between the darkest walls; a larger "
             "plot or a finer pen keeps the passages clear.")
      .arg(QString::number(pen, 'g', 3), QString::number(std::max(open, 0.0), 'f', 2));
}

QString DescribePlotSize(const PlotLayout& layout) {
  QString text = QStringLiteral("Plot size %1 x %2 mm")
                     .arg(FormatMm(layout.WidthMm()), FormatMm(layout.HeightMm()));
  if (layout.sheet) {
    const Sheet& sheet = *layout.sheet;
    const QString turned =
        layout.Landscape() ? QStringLiteral("landscape") : QStringLiteral("portrait");
    text += QStringLiteral(" on %1, %2, inside %3 mm margins")
                .arg(DescribeSheet(sheet), turned, FormatMm(layout.marginMm));
  }
  text += QStringLiteral(", %1 mm per pixel.").arg(FormatScale(layout.mmPerPixel));
  // The A0 check runs whether or not a sheet was fitted.
  const Sheet a0 = SheetA0();
  if (layout.LargerThan(a0)) {
    text += QStringLiteral(
                "\nWarning: larger than A0 (%1 x %2 mm), more than most plotters take; fit it "
                "to a sheet or choose a smaller scale.")
                .arg(FormatMm(a0.widthMm), FormatMm(a0.heightMm));
  }
  return text;
}

}  // namespace quillon
