#include "export/mazecaption.h"

#include <QStringList>

namespace quillon {

MazeFacts FactsOf(const MazeEngine& engine) {
  return {engine.dims.columns, engine.dims.rows, engine.generator.random.seed(),
          engine.generator.difficulty};
}

QString MazeCaption(const MazeFacts& facts) {
  const QStringList parts{
      QStringLiteral("Maze %1 x %2 cells").arg(facts.columns).arg(facts.rows),
      QStringLiteral("seed %1").arg(facts.seed),
      QStringLiteral("difficulty %1").arg(facts.difficulty),
  };
  return parts.join(QStringLiteral(", "));
}

}  // namespace quillon
