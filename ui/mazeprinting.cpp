/*
 * Prints a maze through a replaceable print dialog. A function-local static pointer holds the
 * current PrintDialog, which is the system one unless ScopedPrintDialog swaps in another for a
 * scope's lifetime. PrintMaze sets up a QPrinter, loads the last answer-key choice, asks the
 * dialog and saves the new choice. It then solves the maze when an answer key is wanted and paints
 * the chosen pages. Painter or printer errors are thrown as Failure.
 */
#include "ui/mazeprinting.h"

#include <QCheckBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <vector>

#include "export/mazecaption.h"
#include "export/mazepages.h"
#include "export/mazevectors.h"
#include "maze/failure.h"
#include "maze/solver.h"
#include "ui/usersettings.h"

namespace quillon {

namespace {

const QString kAnswerKeySetting = QStringLiteral("printing/answerKey");

class SystemPrintDialog : public PrintDialog {
 public:
  bool Ask(QWidget* parent, QPrinter& printer, PrintChoices& choices) override {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Maze"));
    auto* options = new QWidget;
    options->setObjectName(QStringLiteral("mazePrintOptions"));
    options->setWindowTitle(QStringLiteral("Maze"));
    auto* answerKey = new QCheckBox(QStringLiteral("Answer key: a second page with the solution"));
    answerKey->setObjectName(QStringLiteral("answerKeyBox"));
    answerKey->setChecked(choices.answerKey);
    auto* layout = new QVBoxLayout(options);
    layout->addWidget(answerKey);
    layout->addStretch();
    dialog.setOptionTabs({options});
    // Page 1 is the maze and page 2 is the answer key, the same numbering PagesToPrint uses.
    dialog.setMinMax(1, 2);
    if (dialog.exec() != QDialog::Accepted) {
      return false;
    }
    // The box is read only on accept, so a cancel leaves `choices` as it was.
    choices.answerKey = answerKey->isChecked();
    return true;
  }
};

PrintDialog*& Current() {
  static SystemPrintDialog systemDialog;
  static PrintDialog* current = &systemDialog;
  return current;
}

// The pages the user asked for, in order: the maze, then the answer key.
std::vector<MazePage> PagesToPrint(const QPrinter& printer, bool answerKey) {
  std::vector<MazePage> all{MazePage::Puzzle};
  if (answerKey) {
    all.push_back(MazePage::AnswerKey);
  }
  // A fromPage of 0 means no range was chosen, so every page prints. With the answer key on and a
  // range of 2 to 2, only the answer key prints; with it off, the same range gives no pages.
  if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0) {
    return all;
  }
  std::vector<MazePage> pages;
  for (int number = 1; number <= static_cast<int>(all.size()); ++number) {
    if (number >= printer.fromPage() && number <= printer.toPage()) {
      pages.push_back(all[static_cast<size_t>(number - 1)]);
    }
  }
  return pages;
}

QString PrinterName(const QPrinter& printer) {
  // For PDF output the message names the file instead of a printer.
  return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                       : printer.printerName();
}

[[noreturn]] void FailPrinting(const QPrinter& printer) {
  const QString text =
      printer.outputFormat() == QPrinter::PdfFormat
          ? QStringLiteral("Cannot write \"%1\": the file could not be made.")
          : QStringLiteral("Cannot print to \"%1\": the printer refused the pages.");
  throw Failure(text.arg(PrinterName(printer)).toStdString());
}

}  // namespace

PrintDialog& CurrentPrintDialog() {
  return *Current();
}

// Each scope restores the pointer it found, so nested scopes must end in the reverse order of
// their making.
ScopedPrintDialog::ScopedPrintDialog(PrintDialog& dialog) : previous_(Current()) {
  Current() = &dialog;
}

ScopedPrintDialog::~ScopedPrintDialog() {
  Current() = previous_;
}

void PrintMaze(QWidget* parent, MazeEngine& engine, const WallWidths& widths) {
  const MazeFacts facts = FactsOf(engine);
  QPrinter printer(QPrinter::HighResolution);
  // The page keeps its own margins, wider than any printer's edge.
  printer.setFullPage(true);
  printer.setDocName(MazeCaption(facts));
  // Counts columns + 1 by rows + 1 cells: 20 columns and 10 rows of size 8 give 168 x 88. The size
  // is used only to choose the paper's orientation.
  const QSizeF picture((engine.dims.columns + 1.0) * engine.dims.cellSize,
                       (engine.dims.rows + 1.0) * engine.dims.cellSize);
  printer.setPageOrientation(BestOrientation(printer.pageLayout().pageSize(), picture));
  // 0 to 0 leaves no range selected, which PagesToPrint reads as all pages.
  printer.setFromTo(0, 0);

  PrintChoices choices;
  choices.answerKey = UserSettings().value(kAnswerKeySetting, false).toBool();
  if (!CurrentPrintDialog().Ask(parent, printer, choices)) {
    return;
  }
  UserSettings().setValue(kAnswerKeySetting, choices.answerKey);

  if (choices.answerKey) {
    // The solution is stored in engine.solution, which MazeVectorsOf draws when the answer key is
    // on; this is why the engine is not const.
    SolveMaze(engine.maze, engine.dims, engine.solution);
  }
  const MazeVectors vectors = MazeVectorsOf(engine, widths, choices.answerKey);
  const std::vector<MazePage> pages = PagesToPrint(printer, choices.answerKey);
  // Returning before painter.begin means no print job or PDF file is started.
  if (pages.empty()) {
    return;
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    FailPrinting(printer);
  }
  PaintMazePages(painter, printer, vectors, facts, pages);
  // end() can succeed while the printer has still failed, so its error state is checked too.
  if (!painter.end() || printer.printerState() == QPrinter::Error) {
    FailPrinting(printer);
  }
}

}  // namespace quillon
