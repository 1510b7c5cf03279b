/*
 * Measures a board's copper against the track and gap limits. CheckBoard copies the size and
 * limits into a BoardCheck, then three passes over the wall grid feed each width or gap through
 * Note. Note keeps the smallest value and counts those under the limit and those closed.
 * DescribeBoardCheck turns the result into report lines with a verdict.
 */
#include "export/boardcheck.h"

#include <QStringList>
#include <algorithm>

namespace quillon {

namespace {

// A hair below the limit still counts as meeting it: widths and limits come
// from decimal millimetres and board units.
constexpr double kToleranceMm = 1e-9;

// With a limit of 0.15 mm, a gap of 0.1499999999995 mm is not counted as under it. A gap of 0 or
// less counts as closed as well as under.
void Note(Narrowest& narrowest, double mm, double limit) {
  narrowest.mm = narrowest.mm ? std::min(*narrowest.mm, mm) : mm;
  if (mm < limit - kToleranceMm) {
    ++narrowest.underLimit;
  }
  if (mm <= 0) {
    ++narrowest.closed;
  }
}

double Mm(double units) {
  return units / kBoardUnitsPerMm;
}

// A width of zero means no wall, so only present walls count as tracks; there are rows+1
// horizontal lines and columns+1 vertical ones.
void CheckTracks(const BoardWalls& walls, BoardCheck& check) {
  for (int32_t c = 0; c < walls.columns(); ++c) {
    for (int32_t i = 0; i <= walls.rows(); ++i) {
      if (const int32_t w = walls.Horizontal(i, c); w > 0) {
        Note(check.track, Mm(w), check.minTrackMm);
      }
    }
  }
  for (int32_t j = 0; j <= walls.columns(); ++j) {
    for (int32_t r = 0; r < walls.rows(); ++r) {
      if (const int32_t w = walls.Vertical(j, r); w > 0) {
        Note(check.track, Mm(w), check.minTrackMm);
      }
    }
  }
}

void CheckParallelGaps(const BoardWalls& walls, BoardCheck& check) {
  const double pitch = static_cast<double>(walls.PitchUnits());
  const auto across = [&](int32_t a, int32_t b) {
    if (a > 0 && b > 0) {
      // Wall centres lie a pitch apart, so the copper gap is the pitch less half of each width: a
      // 2 mm pitch with widths of 0.4 and 0.6 mm leaves 1.5 mm.
      Note(check.parallelGap, Mm(pitch - (a + b) / 2.0), check.minGapMm);
    }
  };
  for (int32_t c = 0; c < walls.columns(); ++c) {
    for (int32_t r = 0; r < walls.rows(); ++r) {
      // Each cell compares its left and right walls, then its top and bottom ones.
      across(walls.Vertical(c, r), walls.Vertical(c + 1, r));
      across(walls.Horizontal(r, c), walls.Horizontal(r + 1, c));
    }
  }
}

void CheckWallEndGaps(const BoardWalls& walls, BoardCheck& check) {
  const double pitch = static_cast<double>(walls.PitchUnits());
  const auto across = [&](double reachA, double reachB) {
    if (reachA > 0 && reachB > 0) {
      Note(check.wallEndGap, Mm(pitch - reachA - reachB), check.minGapMm);
    }
  };
  for (int32_t i = 0; i <= walls.rows(); ++i) {
    for (int32_t j = 0; j <= walls.columns(); ++j) {
      // A missing segment from grid point (i, j) to its neighbour is an opening. The gap across it
      // is the pitch less the copper's reach at both ends, so 2 mm less 0.3 and 0.3 mm leaves 1.4
      // mm. The bounds keep the neighbour inside the grid.
      if (j < walls.columns() && walls.Horizontal(i, j) == 0) {
        across(walls.ReachUnits(j, i), walls.ReachUnits(j + 1, i));
      }
      if (i < walls.rows() && walls.Vertical(j, i) == 0) {
        across(walls.ReachUnits(j, i), walls.ReachUnits(j, i + 1));
      }
    }
  }
}

QString Format(double mm) {
  return QString::number(mm, 'f', 3);
}

QString TrackLine(const BoardCheck& check) {
  if (!check.track.mm) {
    return QStringLiteral("Narrowest track: none (no walls)");
  }
  QString line = QStringLiteral("Narrowest track: %1 mm, limit %2 mm: ")
                     .arg(Format(*check.track.mm), Format(check.minTrackMm));
  if (check.track.underLimit == 0) {
    return line + QStringLiteral("ok");
  }
  // Tracks are counted per wall, while gaps are counted per place.
  return line + QStringLiteral("%1 walls too narrow").arg(check.track.underLimit);
}

QString GapLine(const QString& what, const Narrowest& gap, double limit) {
  if (!gap.mm) {
    return QStringLiteral("Narrowest gap %1: none").arg(what);
  }
  QString line = QStringLiteral("Narrowest gap %1: %2 mm, limit %3 mm: ")
                     .arg(what, Format(*gap.mm), Format(limit));
  if (gap.underLimit == 0) {
    return line + QStringLiteral("ok");
  }
  line += QStringLiteral("%1 places too close").arg(gap.underLimit);
  // Closed places are also under the limit, so they are only mentioned once some place is under
  // it.
  if (gap.closed > 0) {
    line += QStringLiteral(", %1 closed by copper").arg(gap.closed);
  }
  return line;
}

}  // namespace

BoardCheck CheckBoard(const BoardWalls& walls, const BoardSettings& limits) {
  BoardCheck check;
  check.columns = walls.columns();
  check.rows = walls.rows();
  check.widthMm = walls.WidthMm();
  check.heightMm = walls.HeightMm();
  check.pitchMm = Mm(static_cast<double>(walls.PitchUnits()));
  check.minTrackMm = limits.minTrackMm;
  check.minGapMm = limits.minGapMm;
  CheckTracks(walls, check);
  CheckParallelGaps(walls, check);
  CheckWallEndGaps(walls, check);
  return check;
}

QString DescribeBoardCheck(const BoardCheck& check) {
  QStringList lines;
  lines << QStringLiteral("Board %1 x %2 mm: %3 x %4 cells, %5 mm apart")
               .arg(Format(check.widthMm), Format(check.heightMm))
               .arg(check.columns)
               .arg(check.rows)
               .arg(Format(check.pitchMm));
  lines << TrackLine(check);
  lines << GapLine(QStringLiteral("between parallel walls"), check.parallelGap, check.minGapMm);
  lines << GapLine(QStringLiteral("at wall ends"), check.wallEndGap, check.minGapMm);
  lines << (check.Passes()
                ? QStringLiteral(
                      "Verdict: within the limits; a board house that keeps them can make it.")
                : QStringLiteral("Verdict: outside the limits; a board house that keeps them will "
                                 "refuse it, or passages will close."));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace quillon
