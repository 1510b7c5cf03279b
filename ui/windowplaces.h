#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace quillon {

// Where a window of `size` goes so that its centre is `centre` shifted by
// `offset`, moved into `screen` (when it is larger, its top-left corner stays
// on the screen).
QRect PlaceOnScreen(QSize size, QPoint centre, QPoint offset, const QRect& screen);

// Moves the window so that it is centred on the owner, inside the owner's screen.
void CentreOn(QWidget* window, QWidget* owner);

// Opens a secondary window where the user last had it, relative to the main
// window (so it follows the main window between runs), and centred on the main
// window when there is nothing to remember yet. Where it was left is remembered
// in the user settings each time it is hidden. One keeper per window, installed
// on it; it places the window at its first showing in a run only, so a window
// closed and opened again comes back where it was.
class WindowPlaceKeeper : public QObject {
  Q_OBJECT

 public:
  WindowPlaceKeeper(QWidget* window, QWidget* owner);

  // The settings key of the window's remembered offset.
  static QString OffsetKey(const QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceAtFirstShow();
  void Remember();

  QWidget* window_;
  QWidget* owner_;
  bool placed_ = false;
};

// The main window: the size and place of the last run, fitted to the screens
// there are now; the given default size centred on the screen otherwise. Never
// larger than the screen's free area.
void RestoreMainWindowPlace(QWidget* main, QSize defaultSize);
void RememberMainWindowPlace(const QWidget* main);

}  // namespace quillon
