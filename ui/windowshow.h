#pragma once

class QWidget;

namespace quillon {

// Shows a window without blocking and brings it to the front; a window that
// is already visible is only raised, so there is never a second one.
void ShowInFront(QWidget* window);

// Makes `owner` the parent of `window` (kept a separate window above it),
// then shows it in front.
void ShowOwnedBy(QWidget* window, QWidget* owner);

// Tells the window system that `window` belongs to `owner`, so it stays above
// the owner. Qt does so by itself only when the owner's native window already
// exists as the window is made.
void KeepAbove(QWidget* window, QWidget* owner);

}  // namespace quillon
