/*
 * Shows windows and ties them above an owner through the window system's transient-parent link.
 */
#include "ui/windowshow.h"

#include <QWidget>
#include <QWindow>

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
  KeepAbove(window, owner);
  ShowInFront(window);
}

void KeepAbove(QWidget* window, QWidget* owner) {
  // Calling winId creates the native windows, so windowHandle is not null even before the first
  // show.
  owner->window()->winId();
  window->winId();
  QWindow* ownerWindow = owner->window()->windowHandle();
  // The transient parent is set only when it differs, and never when the owner has no handle.
  if (ownerWindow != nullptr && window->windowHandle()->transientParent() != ownerWindow) {
    window->windowHandle()->setTransientParent(ownerWindow);
  }
}

}  // namespace quillon
