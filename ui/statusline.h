#pragma once

#include <QStatusBar>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/statustexts.h"

class QLabel;
class QToolButton;

namespace quillon {

// The line at the bottom of the main window. Normally it shows facts about
// the maze, each under a key so other parts of the program can add theirs: the
// first row its size and seed ("Copy Seed" copies the seed), the second how
// hard it turned out. After a file is written it says so for a while; at its
// right end it shows the view's zoom.
class TStatusLine : public QStatusBar {
  Q_OBJECT

 public:
  // How long "Saved ..." and other notes stay before the facts come back.
  static constexpr int kNoteMs = 20000;

  enum class Row { First, Second };

  explicit TStatusLine(QWidget* parent = nullptr);

  // Sets the fact under `key` (added after the others of its row when new);
  // an empty text removes it. A changed fact ends a note that is showing.
  void SetFact(const QString& key, const QString& text, Row row = Row::First);
  // Replaces the facts that `facts` names and removes the other maze facts
  // (cells, picture, seed, plot, board) that it does not name.
  void SetMazeFacts(const std::vector<StatusFact>& facts);
  // Shown when there are no facts.
  void SetPlaceholder(const QString& text);
  // The facts as shown: each row's joined, the rows on lines of their own.
  QString FactsText() const;

  // The seed "Copy Seed" copies; nullopt disables it.
  void SetSeed(std::optional<uint64_t> seed);
  void CopySeed() const;

  // "Saved maze.png (1.2 MB)".
  void ShowSaved(const QString& path);
  void ShowNote(const QString& text);

  void SetZoom(double scale);

 private:
  struct Fact {
    QString key;
    QString text;
    Row row = Row::First;
  };
  QString RowText(Row row) const;
  void ShowFacts();

  std::vector<Fact> facts_;
  QString placeholder_;
  std::optional<uint64_t> seed_;
  QLabel* factsLabel_ = nullptr;
  QLabel* secondRowLabel_ = nullptr;
  QToolButton* copySeed_ = nullptr;
  QLabel* zoomLabel_ = nullptr;
};

}  // namespace quillon
