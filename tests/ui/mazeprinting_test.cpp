// "Print...": the main window's button, the print dialog with its answer-key
// choice, and what reaches the printer. A printer set to PDF output stands in
// for a real one, and poppler reads what it was sent.
#include "ui/mazeprinting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <optional>
#include <vector>

#include "export/mazepages.h"
#include "maze/engine.h"
#include "maze/mazestats.h"
#include "maze/solver.h"
#include "render/renderer.h"
#include "tests/export/mazesamples.h"
#include "tests/export/readers.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/usersettings.h"

namespace quillon {
namespace {

using testing::Installed;
using testing::RunTool;

// Tests the print command from the main window's button to the PDF file it writes.
// PdfPrinterDialog records what each call to Ask offered and answers with fields the test set
// beforehand. PrintCommandTest installs that dialog for the length of each test, builds a seeded
// maze, clicks the button, then reads the PDF with pdfinfo, pdftotext or pdftoppm. The last two
// tests drive the real QPrintDialog instead, through a zero-delay timer that acts on the modal
// dialog once its event loop is running.
constexpr int kColumns = 20;
constexpr int kRows = 15;
// The picture is one cell larger each way than the grid: (20 + 1) x 12 by (15 + 1) x 12 gives 252
// x 192 pixels. The wider-than-high grid is what makes the page come out in landscape.
constexpr int kCellSize = 12;

// Answers the print dialog like a user who picks a PDF file as the printer.
class PdfPrinterDialog : public PrintDialog {
 public:
  // The offered choices and the layout are recorded before the accept check, so a cancelled call
  // still shows what the program proposed.
  bool Ask(QWidget*, QPrinter& printer, PrintChoices& choices) override {
    offered.push_back(choices);
    layouts.push_back(printer.pageLayout());
    if (!accept) {
      return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // A fromPage of 0 leaves the printer's default range, which prints every page.
    if (fromPage > 0) {
      printer.setPrintRange(QPrinter::PageRange);
      printer.setFromTo(fromPage, toPage);
    }
    // Only the answer given in choices is overwritten, so offered keeps the value the program
    // started with, such as a remembered answer-key box.
    choices.answerKey = answerKey;
    return true;
  }

  QString path;
  bool accept = true;
  bool answerKey = false;
  int fromPage = 0;
  int toPage = 0;
  // Both vectors get one entry per call to Ask, so their size counts how often the dialog was
  // shown.
  std::vector<PrintChoices> offered;
  std::vector<QPageLayout> layouts;
};

class PrintCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Windows().Form1->show();
    // printed.pdf sits in the fixture's projects folder; the stop test relies on it being the only
    // file there.
    dialog.path = QDir(fixture.ProjectsPath()).filePath(QStringLiteral("printed.pdf"));
  }
  void ClickPrint() {
    Windows().Form1->findChild<QToolButton*>(QStringLiteral("Button4"))->click();
    testing::FinishWork();
  }
  // Reads the "Pages: N" line from pdfinfo's output. It returns -1 when there is no match, for
  // example when no file was written.
  int Pages() const {
    const QString info = RunTool(QStringLiteral("pdfinfo"), {dialog.path}).output;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  }
  // How hard the maze on screen turned out, as the caption's second line says.
  static QString Measures() {
    return QString::fromStdString(DescribeMaze(MeasureMaze(Engine().maze, Engine().dims)));
  }

  // -f and -l with the same number limit output to one page, and "-" sends the text to standard
  // output. simplified() joins the caption's two lines with a single space, which the expected
  // strings depend on.
  QString Text(int page) const {
    return RunTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                    QString::number(page), dialog.path, QStringLiteral("-")})
        .output.simplified();
  }

  testing::WindowSetFixture fixture;
  PdfPrinterDialog dialog;
  // Declared after dialog so it is built after it and destroyed before it, and never refers to a
  // dialog that is already gone.
  ScopedPrintDialog dialogScope{dialog};
};

TEST_F(PrintCommandTest, BeforeTheFirstMazeSaysThereIsNothingToPrint) {
  ClickPrint();
  ASSERT_EQ(fixture.errors.texts.size(), 1);
  EXPECT_TRUE(fixture.errors.texts[0].contains("no maze"));
  // With no maze the command stops before the dialog is ever asked.
  EXPECT_TRUE(dialog.offered.empty());
}

TEST_F(PrintCommandTest, PrintsTheMazePageWithItsCaption) {
  ASSERT_TRUE(Installed(QStringLiteral("pdfinfo"), "poppler-utils"));
  ASSERT_TRUE(Installed(QStringLiteral("pdftotext"), "poppler-utils"));
  testing::MakeSeededMaze(kColumns, kRows, kCellSize, 31);
  ClickPrint();
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  EXPECT_EQ(Pages(), 1);
  // The second part of the expected text is worked out from the maze actually shown, so it follows
  // the generator rather than a fixed number.
  EXPECT_EQ(Text(1), "Maze 20 x 15 cells, seed 31, difficulty 25 " + Measures());
  // Wider than high: the paper is offered on its side.
  ASSERT_EQ(dialog.layouts.size(), 1U);
  EXPECT_EQ(dialog.layouts[0].orientation(), QPageLayout::Landscape);
  // On a first print, with nothing remembered, the box is offered unchecked.
  EXPECT_FALSE(dialog.offered[0].answerKey);
}

TEST_F(PrintCommandTest, TheAnswerKeyAddsTheSolutionPageAndIsOfferedAgainNextTime) {
  ASSERT_TRUE(Installed(QStringLiteral("pdfinfo"), "poppler-utils"));
  testing::MakeSeededMaze(kColumns, kRows, kCellSize, 32);
  dialog.answerKey = true;
  ClickPrint();
  EXPECT_EQ(Pages(), 2);
  EXPECT_EQ(Text(2), "Answer key: Maze 20 x 15 cells, seed 32, difficulty 25 " + Measures());
  // The second click must offer the box already checked, read back from the stored setting.
  ClickPrint();
  ASSERT_EQ(dialog.offered.size(), 2U);
  EXPECT_TRUE(dialog.offered[1].answerKey);
  EXPECT_TRUE(UserSettings().value(QStringLiteral("printing/answerKey")).toBool());
}

// Printing the range 2 to 2 leaves only the answer-key page, so the file has one page and its text
// starts with the answer key's caption.
TEST_F(PrintCommandTest, APageRangeOfTheSecondPagePrintsOnlyTheAnswerKey) {
  ASSERT_TRUE(Installed(QStringLiteral("pdfinfo"), "poppler-utils"));
  testing::MakeSeededMaze(kColumns, kRows, kCellSize, 33);
  dialog.answerKey = true;
  dialog.fromPage = 2;
  dialog.toPage = 2;
  ClickPrint();
  EXPECT_EQ(Pages(), 1);
  EXPECT_TRUE(Text(1).startsWith("Answer key"));
}

TEST_F(PrintCommandTest, CancellingPrintsNothing) {
  testing::MakeSeededMaze(kColumns, kRows, kCellSize, 34);
  // answerKey is set but never handed back, because Ask returns false first. That is why no
  // setting may be stored.
  dialog.accept = false;
  dialog.answerKey = true;
  ClickPrint();
  EXPECT_FALSE(QFile::exists(dialog.path));
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  EXPECT_FALSE(UserSettings().contains(QStringLiteral("printing/answerKey")));
}

TEST_F(PrintCommandTest, APrinterThatCannotBeReachedIsNamedInTheError) {
  testing::MakeSeededMaze(kColumns, kRows, kCellSize, 35);
  // The missing folders make the PDF file impossible to open, and the error must quote the path it
  // tried.
  dialog.path = QDir(fixture.ProjectsPath()).filePath(QStringLiteral("missing/folder/maze.pdf"));
  ClickPrint();
  ASSERT_EQ(fixture.errors.texts.size(), 1);
  EXPECT_TRUE(fixture.errors.texts[0].contains(dialog.path))
      << fixture.errors.texts[0].toStdString();
}

TEST_F(PrintCommandTest, AStopPartWayThroughThePagesLeavesTheOldPdf) {
  // The large maze makes printing report progress several times before it finishes.
  testing::MakeSeededMaze(120, 90, 8, 37);
  {
    QFile old(dialog.path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("printed yesterday");
  }
  dialog.answerKey = true;
  std::optional<PrintJob> job = AskToPrint(Windows().Form1, Engine());
  ASSERT_TRUE(job.has_value());
  int reports = 0;
  // Calls 1 to 3 return true and call 4 returns false. PrintPages then throws Cancelled, leaving
  // reports at exactly 4.
  const ProgressCallback stopAtTheFourth = [&reports](int) { return ++reports < 4; };
  EXPECT_THROW(PrintPages(*job, Engine(), ClassicWallWidths(Engine(), 1.0F), stopAtTheFourth),
               Cancelled);
  EXPECT_EQ(reports, 4);
  QFile file(dialog.path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "printed yesterday");
  // Only the old file remains, so the stopped run left no partial or side file in the folder.
  EXPECT_EQ(QDir(fixture.ProjectsPath()).entryList(QDir::Files), QStringList{"printed.pdf"});
}

// The printed page, drawn by pdftoppm at one pixel per picture pixel, shows
// the walls and the answer key's dots where the program's own picture does.
TEST_F(PrintCommandTest, ThePrintedPagesShowWhatThePictureShows) {
  ASSERT_TRUE(Installed(QStringLiteral("pdftoppm"), "poppler-utils"));
  testing::MakeSeededMaze(kColumns, kRows, kCellSize, 36);
  dialog.answerKey = true;
  ClickPrint();
  ASSERT_EQ(dialog.layouts.size(), 1U);
  QPageLayout layout = dialog.layouts[0];
  const QSizeF page = layout.fullRect(QPageLayout::Point).size();
  // Converts millimetres to points: 72 points per inch divided by 25.4 millimetres per inch.
  const double margin = kPageMarginMillimetres * 72.0 / 25.4;
  const QSizeF picture((kColumns + 1) * kCellSize, (kRows + 1) * kCellSize);
  const MazePagePlan plan = PlanMazePage(page, {margin, margin, margin, margin}, picture);
  // Renders one output pixel per picture pixel. For example, a plan of 0.5 points per pixel gives
  // 72 / 0.5 = 144 dots per inch.
  const double dotsPerInch = 72.0 / plan.pointsPerPixel;
  // The maze's top-left corner on the page, converted from points to picture pixels, where the
  // sample comparison starts.
  const QPointF corner = plan.maze.topLeft() / plan.pointsPerPixel;

  MazeEngine& engine = Engine();
  QImage ours;
  RenderMaze(ours, engine, 1.0F);
  for (const int number : {1, 2}) {
    const QString prefix =
        QDir(fixture.ProjectsPath()).filePath(QStringLiteral("page%1").arg(number));
    const auto run =
        RunTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                 QString::number(number), QStringLiteral("-l"), QString::number(number),
                 QStringLiteral("-r"), QString::number(dotsPerInch, 'f', 6), dialog.path, prefix});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const bool answerKey = number == 2;
    // Page 1 is compared first while ours is still plain. The solution is drawn onto it only
    // before page 2, so the loop order matters.
    if (answerKey) {
      DrawSolution(ours, engine);
    }
    testing::ExpectSameSamples(ours, QImage(prefix + QStringLiteral(".png")), corner, engine,
                               answerKey);
  }
}

// The system's own dialog, answered as a user would: the "Maze" tab's box
// starts as last chosen and its new state comes back.
TEST(SystemPrintDialog, OffersTheAnswerKeyBesideThePrintersOwnSettings) {
  testing::WindowSetFixture fixture;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QDir(fixture.ProjectsPath()).filePath(QStringLiteral("x.pdf")));
  bool sawBox = false;
  bool startedChecked = true;
  // The zero-delay timer fires only once Ask's modal dialog is running its own event loop. A
  // failing ASSERT inside the lambda leaves only the lambda.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("answerKeyBox"));
    sawBox = box != nullptr;
    if (box != nullptr) {
      startedChecked = box->isChecked();
      box->setChecked(true);
    }
    dialog->accept();
  });
  PrintChoices choices;
  EXPECT_TRUE(CurrentPrintDialog().Ask(nullptr, printer, choices));
  EXPECT_TRUE(sawBox);
  // No choice has been stored under this fixture, so the box must start unchecked.
  EXPECT_FALSE(startedChecked);
  EXPECT_TRUE(choices.answerKey);
}

TEST(SystemPrintDialog, CancelledChangesNoChoice) {
  testing::WindowSetFixture fixture;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QDir(fixture.ProjectsPath()).filePath(QStringLiteral("x.pdf")));
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QCheckBox*>(QStringLiteral("answerKeyBox"))->setChecked(false);
    dialog->reject();
  });
  // choices starts true. After reject it must still be true even though the box was unchecked.
  PrintChoices choices{true};
  EXPECT_FALSE(CurrentPrintDialog().Ask(nullptr, printer, choices));
  EXPECT_TRUE(choices.answerKey);
}

}  // namespace
}  // namespace quillon
