#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

namespace quillon {

// Runs a button's command (through RunCommand) so that further clicks of that
// button do nothing while it runs, also the clicks the window system delivers
// only after it: a double click on "Make Maze" queues its second click behind
// the first run. The button swallows mouse and key input from the start of
// the run until the input queued meanwhile has been delivered; its enabled
// state stays the command's to set. A call while the button's command already
// runs (from an event loop inside it) does nothing.
void RunButtonCommand(QAbstractButton* button, QWidget* parent, const std::function<void()>& body);

}  // namespace quillon
