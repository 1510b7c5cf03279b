#pragma once

// Comparing another program's rendering of our maze with our own picture at
// the places where the maze's look is certain: the middle of every wall place
// (black where there is a wall, white where there is a passage) and every cell
// centre (white, or red under a solution dot).

#include <gtest/gtest.h>

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "maze/engine.h"
#include "tests/render/mazefixture.h"

namespace quillon::testing {

enum class Ink { Black, White, Red, Unclear };

inline const char* InkName(Ink ink) {
  switch (ink) {
    case Ink::Black:
      return "black";
    case Ink::White:
      return "white";
    case Ink::Red:
      return "red";
    case Ink::Unclear:
      break;
  }
  return "unclear";
}

// The pixel that holds the point, classified with a wide band of doubt so
// that the edges of antialiased strokes count as neither.
inline Ink InkAt(const QImage& picture, QPointF point) {
  const int x = static_cast<int>(std::floor(point.x()));
  const int y = static_cast<int>(std::floor(point.y()));
  if (!picture.valid(x, y)) {
    return Ink::Unclear;
  }
  const QRgb p = picture.pixel(x, y);
  if (qRed(p) < 128 && qGreen(p) < 128) {
    return Ink::Black;
  }
  if (qRed(p) >= 160 && qGreen(p) >= 160 && qBlue(p) >= 160) {
    return Ink::White;
  }
  if (qRed(p) >= 160 && qGreen(p) < 100 && qBlue(p) < 100) {
    return Ink::Red;
  }
  return Ink::Unclear;
}

struct InkSample {
  QPointF at;  // in picture pixels
  Ink ink;
  std::string what;
};

inline bool HasWall(const MazeEngine& engine, int c, int r, bool right) {
  const MazeCell& cell = engine.maze[c][r];
  if (right) {
    return cell.rightWall || (c + 1 < engine.dims.columns && engine.maze[c + 1][r].leftWall);
  }
  return cell.bottomWall || (r + 1 < engine.dims.rows && engine.maze[c][r + 1].topWall);
}

// Every cell centre and the middle of every wall place, with the ink the maze
// puts there.
inline std::vector<InkSample> MazeInkSamples(const MazeEngine& engine, bool withSolution) {
  const int s = engine.dims.cellSize;
  const double h = s / 2.0;
  std::vector<InkSample> samples;
  const auto ink = [](bool wall) { return wall ? Ink::Black : Ink::White; };
  for (int c = 0; c < engine.dims.columns; ++c) {
    for (int r = 0; r < engine.dims.rows; ++r) {
      const double x = (c + 1.0) * s;
      const double y = (r + 1.0) * s;
      const std::string cell = "cell " + std::to_string(c) + "," + std::to_string(r);
      const bool dot = withSolution && engine.solution[c][r].onPath;
      samples.push_back({{x, y}, dot ? Ink::Red : Ink::White, cell + " centre"});
      samples.push_back({{x + h, y}, ink(HasWall(engine, c, r, true)), cell + " right"});
      samples.push_back({{x, y + h}, ink(HasWall(engine, c, r, false)), cell + " bottom"});
      if (c == 0) {
        samples.push_back({{x - h, y}, ink(engine.maze[c][r].leftWall), cell + " left"});
      }
      if (r == 0) {
        samples.push_back({{x, y - h}, ink(engine.maze[c][r].topWall), cell + " top"});
      }
    }
  }
  return samples;
}

// How dark the picture is at a point between pixel centres (0 white .. 1
// black), interpolated from the four nearest pixels; outside counts as black.
inline double InkBetweenPixels(const QImage& picture, QPointF at) {
  const double fx = at.x() - 0.5;
  const double fy = at.y() - 0.5;
  const int x = static_cast<int>(std::floor(fx));
  const int y = static_cast<int>(std::floor(fy));
  const double u = fx - x;
  const double v = fy - y;
  const auto ink = [&picture](int px, int py) {
    if (!picture.valid(px, py)) {
      return 1.0;
    }
    const QRgb p = picture.pixel(px, py);
    return 1.0 - (qRed(p) + qGreen(p) + qBlue(p)) / (3.0 * 255.0);
  };
  return (1 - v) * ((1 - u) * ink(x, y) + u * ink(x + 1, y)) +
         v * ((1 - u) * ink(x, y + 1) + u * ink(x + 1, y + 1));
}

// The largest difference between the two pictures' ink averaged over a
// cell-sized square, over all of them: walls of the wrong width show here
// even where every sample agrees. The squares run from cell centre to cell
// centre, so each holds a grid corner with the walls that meet there, and
// their edges cross passages, where a fraction of a pixel's shift between the
// two pictures moves no ink. `theirs` holds the maze's top-left corner at
// `offset` and has `scale` of its pixels to one of ours.
inline double LargestCellInkDifference(const QImage& ours, const QImage& theirs, QPointF offset,
                                       double scale, const ProjectDims& dims) {
  const int s = dims.cellSize;
  const int theirSide = static_cast<int>(std::lround(s * scale));
  double largest = 0;
  for (int c = 0; c <= dims.columns; ++c) {
    for (int r = 0; r <= dims.rows; ++r) {
      const QPointF corner(c * s, r * s);
      double mine = 0;
      for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
          mine += InkBetweenPixels(ours, corner + QPointF(x + 0.5, y + 0.5));
        }
      }
      double other = 0;
      const QPointF theirCorner = offset + corner * scale;
      for (int y = 0; y < theirSide; ++y) {
        for (int x = 0; x < theirSide; ++x) {
          other += InkBetweenPixels(theirs, theirCorner + QPointF(x + 0.5, y + 0.5));
        }
      }
      const double difference = mine / (s * s) - other / (theirSide * theirSide);
      largest = std::max(largest, std::abs(difference));
    }
  }
  return largest;
}

// Our picture strokes every side of a wall on its own, so where antialiased
// edges overlap they are blended twice; other renderers draw the union. That
// differs most at cell size 5: up to about 0.13 of a square's ink. A wall drawn
// at the narrower instead of the wider of its sides differs by 0.3 or more.
inline constexpr double kCellInkTolerance = 0.2;

// Both pictures show the expected ink at every sample; `theirs` holds the
// maze's top-left corner at `offset` (fractions of a pixel allowed).
inline void ExpectSameSamples(const QImage& ours, const QImage& theirs, QPointF offset,
                              const MazeEngine& engine, bool withSolution) {
  ASSERT_FALSE(theirs.isNull()) << "the reader wrote no picture";
  const std::vector<InkSample> samples = MazeInkSamples(engine, withSolution);
  int wrong = 0;
  for (const InkSample& sample : samples) {
    const Ink mine = InkAt(ours, sample.at);
    const Ink other = InkAt(theirs, sample.at + offset);
    if (mine == sample.ink && other == sample.ink) {
      continue;
    }
    if (++wrong <= 10) {
      ADD_FAILURE() << sample.what << ": expected " << InkName(sample.ink) << ", ours "
                    << InkName(mine) << ", theirs " << InkName(other);
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << samples.size() << " samples";
}

inline void ExpectSameCellInk(const QImage& ours, const QImage& theirs, QPointF offset,
                              double scale, const ProjectDims& dims) {
  ASSERT_FALSE(theirs.isNull()) << "the reader wrote no picture";
  EXPECT_LT(LargestCellInkDifference(ours, theirs, offset, scale, dims), kCellInkTolerance);
}

// Tones from every grey level, limited where the cells are so small that the
// darkest leave a passage narrower than a pixel, which no sampling resolves.
inline int32_t SampledTone(int c, int r, int cellSize) {
  const int32_t tone = MixedTone(c, r);
  return cellSize < 8 ? 64 + tone * 191 / 255 : tone;
}

}  // namespace quillon::testing
