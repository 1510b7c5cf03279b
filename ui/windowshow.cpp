#include "ui/windowshow.h"

#include <QWidget>

namespace quillon {

void ShowInFront(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

void ShowOwnedBy(QWidget* window, QWidget* owner) {
  if (window->parentWidget() != owner) {
    // setParent resets the flags; keeping them keeps the window a window.
    window->setParent(owner, window->windowFlags() | Qt::Window);
  }
  ShowInFront(window);
}

}  // namespace quillon
