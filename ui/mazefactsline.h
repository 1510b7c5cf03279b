#pragma once

#include <QWidget>
#include <cstdint>

#include "maze/mazestats.h"

class QLabel;
class QToolButton;

namespace quillon {

// The line under the maze with what is known about it: the seed that makes it
// again, which can be selected or copied with its button, and how hard it
// turned out.
class TMazeFactsLine : public QWidget {
  Q_OBJECT

 public:
  explicit TMazeFactsLine(QWidget* parent = nullptr);

  // "Seed 123 · solution 1234 cells (5.5 % of all), ..."
  static QString FactsText(uint64_t seed, const MazeStatistics& statistics);

  void ShowMaze(uint64_t seed, const MazeStatistics& statistics);
  void ShowNothing();

  void CopySeed() const;

 private:
  QLabel* statusLine_ = nullptr;
  QToolButton* copySeed_ = nullptr;
  QString seed_;
};

}  // namespace quillon
