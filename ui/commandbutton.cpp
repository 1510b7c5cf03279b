/*
 * Guards a button while its command runs. A dynamic property marks the run, so a nested call for
 * the same button returns at once, and an event filter swallows presses until the command and the
 * events queued during it have gone through.
 */
#include "ui/commandbutton.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "ui/errorbox.h"

namespace quillon {

namespace {

constexpr char kRunning[] = "quillonCommandRunning";

// Eats what would press the button: the mouse, the keyboard, its shortcut.
class SwallowPresses : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

void RunButtonCommand(QAbstractButton* button, QWidget* parent, const std::function<void()>& body) {
  if (button == nullptr) {
    RunCommand(parent, body);
    return;
  }
  if (button->property(kRunning).toBool()) {
    return;
  }
  // The QPointer becomes null if the command deletes the button, so the button is not touched
  // afterwards.
  const QPointer<QAbstractButton> guarded(button);
  SwallowPresses swallow;
  button->setProperty(kRunning, true);
  button->installEventFilter(&swallow);
  RunCommand(parent, body);
  if (guarded) {
    // Delivers the clicks queued during the run while the filter still swallows them.
    QCoreApplication::processEvents();
  }
  if (guarded) {
    guarded->removeEventFilter(&swallow);
    guarded->setProperty(kRunning, false);
  }
}

}  // namespace quillon
