/*
 * Measures how closely a drawn maze's tones follow the photograph it came from. The photograph is
 * cropped by the crop geometry, and each picture is area-averaged to one grey per cell. The maze
 * picture must have exactly the size its cell grid implies. BlockMeans can merge the cell grids
 * into blocks. CompareTones reduces two equal-sized grids to ink percentiles, a Pearson
 * correlation and a mean absolute grey difference.
 */
#include "tools/tonemeasure.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "picture/areaaverage.h"
#include "picture/cropgeometry.h"

namespace quillon {

namespace {

// Grey is the plain mean of red, green and blue. It is appended row by row, in the same order
// GreyGrid::at reads it.
GreyGrid GreysOf(const QImage& averaged) {
  GreyGrid grid{averaged.width(), averaged.height(), {}};
  grid.greys.reserve(static_cast<size_t>(grid.columns) * static_cast<size_t>(grid.rows));
  for (int y = 0; y < grid.rows; ++y) {
    for (int x = 0; x < grid.columns; ++x) {
      const QRgb pixel = averaged.pixel(x, y);
      grid.greys.push_back((qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3.0);
    }
  }
  return grid;
}

// Linear between the two nearest ranks.
double Percentile(std::vector<double> values, double percent) {
  // Takes a copy and sorts it. Example with 5 values at 95%: position = 0.95 × 4 = 3.8, below = 3,
  // above = 4, giving v[3] + 0.8 × (v[4] − v[3]). The list must not be empty.
  std::sort(values.begin(), values.end());
  const double position = percent / 100.0 * static_cast<double>(values.size() - 1);
  const auto below = static_cast<size_t>(std::floor(position));
  // At 100% below is already the last index, so above is clamped to stay inside the vector.
  const size_t above = std::min(below + 1, values.size() - 1);
  const double fraction = position - static_cast<double>(below);
  return values[below] + (values[above] - values[below]) * fraction;
}

InkRange InkRangeOf(const std::vector<double>& greys) {
  std::vector<double> inks;
  inks.reserve(greys.size());
  for (const double grey : greys) {
    // White (255) gives ink 0 and black (0) gives ink 1.
    inks.push_back(1.0 - grey / 255.0);
  }
  return {Percentile(inks, 5.0), Percentile(inks, 95.0)};
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (const double v : values) {
    sum += v;
  }
  return sum / static_cast<double>(values.size());
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const double meanA = Mean(a);
  const double meanB = Mean(b);
  double products = 0;
  double squaresA = 0;
  double squaresB = 0;
  for (size_t k = 0; k < a.size(); ++k) {
    products += (a[k] - meanA) * (b[k] - meanB);
    squaresA += (a[k] - meanA) * (a[k] - meanA);
    squaresB += (b[k] - meanB) * (b[k] - meanB);
  }
  const double spread = std::sqrt(squaresA * squaresB);
  // If either grid is perfectly flat there is no spread, and the correlation is reported as 0
  // instead of dividing by zero.
  return spread > 0 ? products / spread : 0.0;
}

}  // namespace

GreyGrid PhotoGreysPerCell(const QImage& photo, double cropFraction, int columns, int rows) {
  // With one pixel per view unit, the crop computed in view units is already in photo pixels.
  constexpr double kOnePixelPerUnit = 1.0;
  const CropRect crop = ResetCropRect(
      cropFraction, ViewExtentOf(photo.width(), photo.height(), kOnePixelPerUnit), columns, rows);
  const PixelRect inPhoto =
      CropInSourcePixels(crop, photo.width(), photo.width(), kOnePixelPerUnit);
  return GreysOf(AreaAveraged(photo, inPhoto, columns, rows));
}

GreyGrid MazeGreysPerCell(const QImage& maze, int columns, int rows, int cellSize) {
  // The picture carries half a cell of margin on every side. Example: 10 × 8 cells at 12 pixels
  // must be 132 × 108. Any other size gives an empty grid, which the caller reports.
  if (maze.width() != (columns + 1) * cellSize || maze.height() != (rows + 1) * cellSize) {
    return {};
  }
  // Cell (c, r) is the square of side cellSize around ((c + 1), (r + 1)) x cellSize.
  const double half = cellSize / 2.0;
  // For that example the rectangle runs from 6 to 126 across: 120 pixels, or 10 cells of 12, each
  // averaged over its own square.
  const PixelRect cells{half, half, maze.width() - half, maze.height() - half};
  return GreysOf(AreaAveraged(maze, cells, columns, rows));
}

GreyGrid BlockMeans(const GreyGrid& greys, int size) {
  // Integer division drops leftover cells. Example: 7 columns in blocks of 2 gives 3 block
  // columns, and the 7th column is ignored.
  GreyGrid blocks{greys.columns / size, greys.rows / size, {}};
  for (int by = 0; by < blocks.rows; ++by) {
    for (int bx = 0; bx < blocks.columns; ++bx) {
      double sum = 0;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          sum += greys.at(bx * size + x, by * size + y);
        }
      }
      blocks.greys.push_back(sum / (size * size));
    }
  }
  return blocks;
}

ToneAgreement CompareTones(const GreyGrid& photo, const GreyGrid& maze) {
  // Two values are the least for which a correlation and a spread of percentiles mean anything.
  if (photo.columns != maze.columns || photo.rows != maze.rows || photo.greys.size() < 2) {
    throw std::invalid_argument("the photograph and the maze must have the same cells");
  }
  ToneAgreement agreement;
  agreement.photoInk = InkRangeOf(photo.greys);
  agreement.mazeInk = InkRangeOf(maze.greys);
  agreement.correlation = Correlation(photo.greys, maze.greys);
  double error = 0;
  for (size_t k = 0; k < photo.greys.size(); ++k) {
    // The absolute difference is taken in grey levels, so meanError stays within 0..255.
    error += std::abs(photo.greys[k] - maze.greys[k]);
  }
  agreement.meanError = error / static_cast<double>(photo.greys.size());
  return agreement;
}

}  // namespace quillon
