#pragma once

#include <QStatusBar>
#include <vector>

#include "ui/statustexts.h"

class QLabel;

namespace quillon {

// The line at the bottom of the main window. Normally it shows facts about
// the maze, each under a key so other parts of the program can add theirs;
// after a file is written it says so for a while; at its right end it shows
// the view's zoom.
class TStatusLine : public QStatusBar {
  Q_OBJECT

 public:
  // How long "Saved ..." and other notes stay before the facts come back.
  static constexpr int kNoteMs = 20000;

  explicit TStatusLine(QWidget* parent = nullptr);

  // Sets the fact under `key` (added after the others when new); an empty text
  // removes it. A changed fact ends a note that is showing.
  void SetFact(const QString& key, const QString& text);
  // Replaces the facts that `facts` names and removes the other maze facts
  // (cells, picture, seed, plot, board) that it does not name.
  void SetMazeFacts(const std::vector<StatusFact>& facts);
  // Shown when there are no facts.
  void SetPlaceholder(const QString& text);
  // The facts as shown, joined.
  QString FactsText() const;

  // "Saved maze.png (1.2 MB)".
  void ShowSaved(const QString& path);
  void ShowNote(const QString& text);

  void SetZoom(double scale);

 private:
  void ShowFacts();

  std::vector<StatusFact> facts_;
  QString placeholder_;
  QLabel* factsLabel_ = nullptr;
  QLabel* zoomLabel_ = nullptr;
};

}  // namespace quillon
