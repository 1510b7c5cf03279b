#pragma once

#include "maze/engine.h"
#include "render/wallwidths.h"

class QPrinter;
class QWidget;

namespace quillon {

// What the print dialog asks besides the printer's own settings.
struct PrintChoices {
  bool answerKey = false;  // a second page with the solution
};

// The system's print dialog, with a "Maze" tab for the choices. Tests put a
// stand-in in its place.
class PrintDialog {
 public:
  virtual ~PrintDialog() = default;
  // True when the user chose to print; `printer` and `choices` then hold what
  // the user set.
  virtual bool Ask(QWidget* parent, QPrinter& printer, PrintChoices& choices) = 0;
};

PrintDialog& CurrentPrintDialog();

// Installs `dialog` for the lifetime of this object.
class ScopedPrintDialog {
 public:
  explicit ScopedPrintDialog(PrintDialog& dialog);
  ~ScopedPrintDialog();
  ScopedPrintDialog(const ScopedPrintDialog&) = delete;
  ScopedPrintDialog& operator=(const ScopedPrintDialog&) = delete;

 private:
  PrintDialog* previous_;
};

// "Print...": asks the print dialog, starting from the answer-key choice the
// user made last time, and prints the maze page (and the answer key's when
// chosen, and within the page range asked for) with `widths`, the printer's
// paper turned the way the maze fits best. Nothing happens on cancel. Throws
// Failure when the printer cannot print.
void PrintMaze(QWidget* parent, MazeEngine& engine, const WallWidths& widths);

}  // namespace quillon
