#include "ui/commandbutton.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>

#include "ui/errorbox.h"

namespace quillon {

namespace {

constexpr char kRunning[] = "quillonCommandRunning";

}  // namespace

void RunButtonCommand(QAbstractButton* button, QWidget* parent, const std::function<void()>& body) {
  if (button == nullptr) {
    RunCommand(parent, body);
    return;
  }
  if (button->property(kRunning).toBool()) {
    return;
  }
  const QPointer<QAbstractButton> guarded(button);
  const bool wasEnabled = button->isEnabled();
  button->setProperty(kRunning, true);
  button->setEnabled(false);
  RunCommand(parent, body);
  if (guarded) {
    QCoreApplication::processEvents();
  }
  if (guarded) {
    guarded->setEnabled(wasEnabled);
    guarded->setProperty(kRunning, false);
  }
}

}  // namespace quillon
