#pragma once

#include <QImage>
#include <vector>

namespace quillon {

// One grey level per cell (or per block of cells), 0 black .. 255 white, as a
// real number; row by row.
struct GreyGrid {
  int columns = 0;
  int rows = 0;
  std::vector<double> greys;

  double at(int column, int row) const {
    return greys[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                 static_cast<size_t>(column)];
  }
};

// The photograph's own grey (the mean of red, green and blue over white)
// under each cell: the centred crop with the maze's proportions at
// cropFraction of the largest that fits, as quillon-cli takes it, averaged
// over each cell's area.
GreyGrid PhotoGreysPerCell(const QImage& photo, double cropFraction, int columns, int rows);

// The drawn maze's grey over each cell's square: the picture box-filtered to
// one value per cell. Empty when the picture is not the maze's size.
GreyGrid MazeGreysPerCell(const QImage& maze, int columns, int rows, int cellSize);

// The mean of each block of size x size cells from the top-left corner; cells
// left over at the right or bottom edge are left out.
GreyGrid BlockMeans(const GreyGrid& greys, int size);

// The 5th and the 95th percentile of the ink (1 - grey / 255).
struct InkRange {
  double low = 0;
  double high = 0;
};

// How well the maze's tones follow the photograph's, cell by cell (or block
// by block): both ink ranges, the correlation and the mean absolute
// difference in grey levels (0..255).
struct ToneAgreement {
  InkRange photoInk;
  InkRange mazeInk;
  double correlation = 0;
  double meanError = 0;
};

// Both grids must have the same size and at least two values.
ToneAgreement CompareTones(const GreyGrid& photo, const GreyGrid& maze);

}  // namespace quillon
