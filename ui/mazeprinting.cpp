#include "ui/mazeprinting.h"

#include <QCheckBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <vector>

#include "export/mazecaption.h"
#include "export/mazepages.h"
#include "export/mazevectors.h"
#include "export/outputfiles.h"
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
    dialog.setMinMax(1, 2);
    if (dialog.exec() != QDialog::Accepted) {
      return false;
    }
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

ScopedPrintDialog::ScopedPrintDialog(PrintDialog& dialog) : previous_(Current()) {
  Current() = &dialog;
}

ScopedPrintDialog::~ScopedPrintDialog() {
  Current() = previous_;
}

PrintJob::PrintJob() = default;
PrintJob::~PrintJob() = default;
PrintJob::PrintJob(PrintJob&&) noexcept = default;
PrintJob& PrintJob::operator=(PrintJob&&) noexcept = default;

std::optional<PrintJob> AskToPrint(QWidget* parent, MazeEngine& engine) {
  PrintJob job;
  job.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrinter& printer = *job.printer;
  // The page keeps its own margins, wider than any printer's edge.
  printer.setFullPage(true);
  printer.setDocName(MazeCaption(FactsOf(engine)));
  const QSizeF picture((engine.dims.columns + 1.0) * engine.dims.cellSize,
                       (engine.dims.rows + 1.0) * engine.dims.cellSize);
  printer.setPageOrientation(BestOrientation(printer.pageLayout().pageSize(), picture));
  printer.setFromTo(0, 0);

  PrintChoices choices;
  choices.answerKey = UserSettings().value(kAnswerKeySetting, false).toBool();
  if (!CurrentPrintDialog().Ask(parent, printer, choices)) {
    return std::nullopt;
  }
  UserSettings().setValue(kAnswerKeySetting, choices.answerKey);

  if (choices.answerKey) {
    SolveMaze(engine.maze, engine.dims, engine.solution);
  }
  job.answerKey = choices.answerKey;
  job.pages = PagesToPrint(printer, choices.answerKey);
  if (job.pages.empty()) {
    return std::nullopt;
  }
  return job;
}

namespace {

// A print to a PDF file is written beside the file and replaces it only once
// complete, as every file the program writes is: a stop or a failure leaves
// the old file.
void PrintToPdfFile(const QPrinter& printer, const std::vector<MazePage>& pages,
                    const MazeVectors& vectors, const MazeFacts& facts,
                    const ProgressCallback& progress) {
  WriteOutputFile(printer.outputFileName(), [&](QIODevice& device) {
    QPdfWriter writer(&device);
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    QPainter painter;
    if (!painter.begin(&writer)) {
      throw Failure("the PDF could not be started");
    }
    PaintMazePages(painter, writer, vectors, facts, pages, progress);
    if (!painter.end()) {
      throw Failure("the PDF could not be finished");
    }
  });
}

}  // namespace

void PrintPages(PrintJob& job, const MazeEngine& engine, const WallWidths& widths,
                const ProgressCallback& progress) {
  ReportProgress(progress, 0);
  QPrinter& printer = *job.printer;
  const MazeVectors vectors = MazeVectorsOf(engine, widths, job.answerKey);
  const MazeFacts facts = FactsOf(engine);
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    PrintToPdfFile(printer, job.pages, vectors, facts, progress);
    return;
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    FailPrinting(printer);
  }
  try {
    PaintMazePages(painter, printer, vectors, facts, job.pages, progress);
  } catch (const Cancelled&) {
    // Nothing more reaches the printer.
    printer.abort();
    painter.end();
    throw;
  }
  if (!painter.end() || printer.printerState() == QPrinter::Error) {
    FailPrinting(printer);
  }
}

void PrintMaze(QWidget* parent, MazeEngine& engine, const WallWidths& widths) {
  std::optional<PrintJob> job = AskToPrint(parent, engine);
  if (job) {
    PrintPages(*job, engine, widths);
  }
}

}  // namespace quillon
