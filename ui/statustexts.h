#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "export/exportsettings.h"
#include "maze/grid.h"

namespace quillon {

// One fact the status line shows about the maze: a key that says which it is
// (others replace or add facts by key) and its text.
struct StatusFact {
  QString key;
  QString text;
};

// What the status line says about a maze: its cells, its picture's pixels, the
// seed that makes it again, and how large it comes out as a plot (laid out as
// `plot` asks: by default one pixel is one millimetre) and on a board (one
// pixel is 0.05 mm). Nothing before the first maze.
std::vector<StatusFact> StatusFactsOf(const ProjectDims& dims, uint64_t seed,
                                      const PlotSettings& plot = {});

// "1.2 MB": decimal units, one decimal from a thousand bytes on.
QString FileSizeText(int64_t bytes);

// "Saved maze.png (1.2 MB)".
QString SavedText(const QString& path);

}  // namespace quillon
