#pragma once

#include <QString>
#include <optional>

#include "export/boardwalls.h"
#include "export/exportsettings.h"

namespace quillon {

// The narrowest place of one kind and how many places fall under the limit.
struct Narrowest {
  std::optional<double> mm;  // none when the board has no such place
  long underLimit = 0;
  long closed = 0;  // gaps the copper closes completely
};

// A design-rule check of the board's copper against a board house's limits.
struct BoardCheck {
  int32_t columns = 0;
  int32_t rows = 0;
  double widthMm = 0;
  double heightMm = 0;
  double pitchMm = 0;
  double minTrackMm = 0;
  double minGapMm = 0;
  Narrowest track;        // the narrowest wall
  Narrowest parallelGap;  // between the two opposite walls of a cell
  Narrowest wallEndGap;   // across an opening, between the copper at its two ends

  bool Passes() const {
    return track.underLimit == 0 && parallelGap.underLimit == 0 && wallEndGap.underLimit == 0;
  }
};

// Gaps are measured where a maze's copper comes closest: between the parallel
// walls on either side of a cell, and across each opening between two grid
// points, where round wall ends (and walls passing the point) reach half
// their width towards each other.
BoardCheck CheckBoard(const BoardWalls& walls, const BoardSettings& limits);

// The report for the user: size, the narrowest track and gaps against the
// limits, and a plain verdict.
QString DescribeBoardCheck(const BoardCheck& check);

}  // namespace quillon
