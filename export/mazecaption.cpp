/*
 * Gathers what a printed maze says about itself and formats it as caption text. FactsOf copies
 * size, seed and difficulty from the engine. MazeCaption and MazeMeasures then give the caption's
 * two lines.
 */
#include "export/mazecaption.h"

#include <QStringList>

namespace quillon {

MazeFacts FactsOf(const MazeEngine& engine) {
  MazeFacts facts{engine.dims.columns, engine.dims.rows, engine.generator.random.seed(),
                  engine.generator.difficulty, std::nullopt};
  // A maze with no columns or rows stays unmeasured, so MazeMeasures returns an empty string for
  // it.
  if (engine.dims.columns > 0 && engine.dims.rows > 0) {
    facts.statistics = MeasureMaze(engine.maze, engine.dims);
  }
  return facts;
}

QString MazeCaption(const MazeFacts& facts) {
  const QStringList parts{
      QStringLiteral("Maze %1 x %2 cells").arg(facts.columns).arg(facts.rows),
      QStringLiteral("seed %1").arg(facts.seed),
      QStringLiteral("difficulty %1").arg(facts.difficulty),
  };
  return parts.join(QStringLiteral(", "));
}

QString MazeMeasures(const MazeFacts& facts) {
  return facts.statistics ? QString::fromStdString(DescribeMaze(*facts.statistics)) : QString();
}

}  // namespace quillon
