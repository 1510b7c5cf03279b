#include "render/wallink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

#include "render/faithfulwidths.h"
#include "render/mazewalls.h"
#include "tests/render/mazefixture.h"
#include "tests/render/pixels.h"

namespace quillon {
namespace {

constexpr double kCell = 20.0;

TEST(WallInk, ACellClosedByFourBorderWallsIsItsFourStripsLessTheirCorners) {
  WallPieces pieces(1, 1);
  pieces.Vertical(0, 0) = 4;
  pieces.Vertical(1, 0) = 4;
  pieces.Horizontal(0, 0) = 4;
  pieces.Horizontal(1, 0) = 4;
  // Four strips 20 x 2 overlap in four squares 2 x 2: (160 - 16) / 400.
  EXPECT_DOUBLE_EQ(CellInkShare(pieces, 0, 0, kCell), 0.36);
}

TEST(WallInk, ANeighboursWallEndingAtACornerLaysAQuarterOfItsCapThere) {
  WallPieces pieces(2, 2);
  pieces.Vertical(0, 0) = 8;  // the left border of the top-left cell only
  EXPECT_DOUBLE_EQ(CellInkShare(pieces, 0, 0, kCell), 20.0 * 4.0 / 400.0);
  // Its round cap reaches 4 pixels into the cell below, which has no wall.
  EXPECT_NEAR(CellInkShare(pieces, 0, 1, kCell), std::numbers::pi * 16.0 / 4.0 / 400.0, 1e-9);
  EXPECT_EQ(CellInkShare(pieces, 1, 1, kCell), 0.0);
}

TEST(WallInk, AWallAcrossTheCellMeansMoreInkThanAWallAlongAnOpenSide) {
  // A cell with three walls carries more ink than one with one wall of the
  // same width.
  WallPieces pieces(3, 1);
  for (int line = 0; line <= 3; ++line) {
    pieces.Vertical(line, 0) = 6;
  }
  pieces.Horizontal(0, 0) = 6;
  pieces.Horizontal(1, 0) = 6;
  EXPECT_GT(CellInkShare(pieces, 0, 0, kCell), CellInkShare(pieces, 2, 0, kCell) + 0.1);
}

// The rates the optimiser moves the walls by, against differences of the
// area (no edge stroked twice here, so the ink is the area alone).
struct SlopeCase {
  const char* name;
  CellCover cover;
};

void PrintTo(const SlopeCase& c, std::ostream* out) {
  *out << c.name;
}

class WallInkSlopes : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(WallInkSlopes, MatchTheChangeOfTheArea) {
  const CellCover cover = GetParam().cover;
  const CellInk ink = InkOf(cover, kCell);
  constexpr double kStep = 1e-6;
  const auto rate = [&](auto change) {
    CellCover up = cover;
    CellCover down = cover;
    change(up, kStep);
    change(down, -kStep);
    return (InkOf(up, kCell).ink - InkOf(down, kCell).ink) / (2 * kStep);
  };
  EXPECT_NEAR(ink.perLeft, rate([](CellCover& c, double d) { c.left += d; }), 1e-6);
  EXPECT_NEAR(ink.perTop, rate([](CellCover& c, double d) { c.top += d; }), 1e-6);
  EXPECT_NEAR(ink.perRight, rate([](CellCover& c, double d) { c.right += d; }), 1e-6);
  EXPECT_NEAR(ink.perBottom, rate([](CellCover& c, double d) { c.bottom += d; }), 1e-6);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(ink.perCornerRadius[k],
                rate([k](CellCover& c, double d) { c.cornerRadius[k] += d; }), 1e-6)
        << "corner " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WallInkSlopes,
    ::testing::Values(SlopeCase{"Corridor", {2.0, 0.0, 3.0, 0.0, {2.5, 4.0, 3.5, 2.2}}},
                      SlopeCase{"Turn", {1.5, 4.0, 0.0, 0.0, {4.0, 5.0, 6.0, 3.0}}},
                      SlopeCase{"DeadEnd", {3.0, 2.0, 3.0, 0.0, {3.0, 3.0, 7.0, 6.5}}},
                      SlopeCase{"Crossing", {0.0, 0.0, 0.0, 0.0, {1.0, 8.0, 4.5, 2.0}}},
                      SlopeCase{"Closed", {2.0, 2.5, 3.0, 1.0, {3.9, 3.1, 8.0, 1.2}}}),
    [](const ::testing::TestParamInfo<SlopeCase>& row) { return std::string(row.param.name); });

// The model against the painter: a generated maze whose walls take every
// width the faithful rule may give, drawn, each cell's mean darkness compared
// with the ink the model expects.
class WallInkAgainstDrawing : public ::testing::TestWithParam<int> {};

TEST_P(WallInkAgainstDrawing, EachCellsInkIsWhatThePainterDraws) {
  const int cellSize = GetParam();
  auto engine = testing::GeneratedMaze(24, 18, cellSize, 7);
  const double thinnest = kMinimumWallPixels;
  const double widest = WidestFaithfulWall(cellSize);
  const auto width = [&](int a, int b, int side) {
    const int step = (a * 7 + b * 13 + side * 5) % 17;
    return static_cast<float>(thinnest + (widest - thinnest) * step / 16.0);
  };
  const WallPieces shown = ShownWallPieces(*engine, ClassicWallWidths(*engine, 1.0F));
  WallPieces pieces(24, 18);
  for (int line = 0; line <= 24; ++line) {
    for (int row = 0; row < 18; ++row) {
      pieces.Vertical(line, row) = shown.Vertical(line, row) > 0 ? width(line, row, 0) : 0.0F;
    }
  }
  for (int line = 0; line <= 18; ++line) {
    for (int column = 0; column < 24; ++column) {
      pieces.Horizontal(line, column) =
          shown.Horizontal(line, column) > 0 ? width(column, line, 1) : 0.0F;
    }
  }
  QImage picture;
  DrawMazeWalls(picture, *engine, WallWidthsOf(pieces));
  double total = 0;
  double largest = 0;
  for (int c = 0; c < 24; ++c) {
    for (int r = 0; r < 18; ++r) {
      const double drawn = testing::CellDarkness(picture, c, r, cellSize);
      const double difference = 255.0 * std::abs(drawn - CellInkShare(pieces, c, r, cellSize));
      total += difference;
      largest = std::max(largest, difference);
    }
  }
  // In grey levels: what is left is the painter's antialiasing where strokes
  // cross, a pixel's worth along a cell's edges, so it shrinks with the cell.
  EXPECT_LE(total / (24 * 18), std::max(0.5, 14.0 / cellSize));
  EXPECT_LE(largest, std::max(2.0, 50.0 / cellSize));
}

INSTANTIATE_TEST_SUITE_P(Table, WallInkAgainstDrawing,
                         ::testing::Values(5, 7, 10, 16, 20, 21, 33, 40),
                         [](const ::testing::TestParamInfo<int>& row) {
                           return "CellSize" + std::to_string(row.param);
                         });

}  // namespace
}  // namespace quillon
