#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quillon {

class BackgroundWork;

// The small window that shows long work: what runs, how far it has come, and
// "Cancel". It appears only when work has gone on for about half a second, so
// quick commands never flash it, and it does not take the keyboard or the mouse
// from the window the user works in (a slider drag goes on under it).
class TWorkProgress : public QWidget {
  Q_OBJECT

 public:
  // How long work runs before the window appears.
  static constexpr int kAppearAfterMs = 500;

  TWorkProgress(BackgroundWork& work, QWidget* owner);

 private:
  void WorkStarted(const QString& title);
  void WorkProgressed(int percent);
  void WorkIdle();
  void Appear();

  BackgroundWork& work_;
  QLabel* title_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QTimer* appear_ = nullptr;
};

}  // namespace quillon
