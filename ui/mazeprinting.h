#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "export/mazepages.h"
#include "maze/engine.h"
#include "maze/progress.h"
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

// What the user asked to print: the printer as the dialog left it and the
// pages, in order.
struct PrintJob {
  PrintJob();
  ~PrintJob();
  PrintJob(PrintJob&&) noexcept;
  PrintJob& operator=(PrintJob&&) noexcept;

  std::unique_ptr<QPrinter> printer;
  bool answerKey = false;
  std::vector<MazePage> pages;
};

// Asks the print dialog, starting from the answer-key choice the user made
// last time, with the printer's paper turned the way the maze fits best. With
// the answer key the engine's solution is worked out. Nothing (nullopt) on
// cancel or when the page range leaves no page.
std::optional<PrintJob> AskToPrint(QWidget* parent, MazeEngine& engine);

// Prints the job's pages of the maze with `widths`. Only reads the engine, so
// it may run off the window's thread. Reports progress; throws Cancelled when
// asked to stop (the print is aborted) and Failure when the printer cannot
// print.
void PrintPages(PrintJob& job, const MazeEngine& engine, const WallWidths& widths,
                const ProgressCallback& progress = {});

// "Print...": both of the above at once.
void PrintMaze(QWidget* parent, MazeEngine& engine, const WallWidths& widths);

}  // namespace quillon
