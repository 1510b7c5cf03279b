// Opening and saving projects, the plot, the board and printing run as long
// work: off the window's thread, in turn, telling what was saved, and a
// Cancel part way changes nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "maze/engine.h"
#include "tests/ui/cropsupport.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/backgroundwork.h"
#include "ui/mazeprinting.h"
#include "ui/plotexportdialog.h"
#include "ui/statusline.h"
#include "ui/ufNewProject.h"

namespace quillon {
namespace {

using testing::FindControl;
using testing::FinishWork;
using testing::MakeSeededMaze;
using testing::WindowSetFixture;

// Answers the print dialog like a user who prints to a PDF file.
class PrintToFile : public PrintDialog {
 public:
  // Points the printer at a PDF file named by path, so the print lands in a file the test can read
  // back. path is read on each call, so it must be set before the print command runs.
  bool Ask(QWidget*, QPrinter& printer, PrintChoices& choices) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    choices.answerKey = true;
    return true;
  }
  QString path;
};

// Each test shows the main window of the fixture's window set and drives it by clicking named
// buttons. File dialogs and questions are answered through the fixture before the click that
// raises them.
class ProjectWorkTest : public ::testing::Test {
 protected:
  void SetUp() override { form()->show(); }
  TForm1* form() const { return Windows().Form1; }
  BackgroundWork& work() const { return form()->Work(); }
  QString ProjectFile(const QString& name) const {
    return QDir(fixture.ProjectsPath()).filePath(name);
  }
  // Returns an empty array when the file cannot be opened, so a missing file compares unequal to
  // "written yesterday" and fails the "%PDF-" prefix check.
  static QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Leaves known bytes at path, so a test can tell whether a cancelled or finished write replaced
  // the file.
  void WriteOld(const QString& path) const {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("written yesterday");
  }
  void ClickMain(const char* name) { FindControl<QToolButton>(form(), name)->click(); }
  // Fills the new-project dialog's column, row, cell size and seed controls, then presses Button3
  // in it. For example, MakeMaze(20, 20, 6, "6") gives a maze whose Engine().dims.columns is 20,
  // which the cancelled-open test compares against.
  void MakeMaze(int columns, int rows, int cellSize, const char* seed) {
    ClickMain("BT_NewPrj");
    TFnewproject* dialog = Windows().Fnewproject;
    FindControl<QSpinBox>(dialog, "sbhcc")->setValue(columns);
    FindControl<QSpinBox>(dialog, "Sbvcc")->setValue(rows);
    FindControl<QSpinBox>(dialog, "Sbcellsize")->setValue(cellSize);
    FindControl<QLineEdit>(dialog, "Edit_seed")->setText(QString::fromLatin1(seed));
    FindControl<QPushButton>(dialog, "Button3")->click();
    FinishWork();
  }
  // The next work stops at its third progress report, as after a Cancel.
  void CancelAtTheThirdReport() { work().CancelAtReport(3); }
  // The status line's current message, where the outcome of a save, plot, print or cancel is read.
  QString Note() const { return form()->StatusLine()->currentMessage(); }

  WindowSetFixture fixture;
};

// The spy is attached after MakeMaze, so only the save's start is counted. The note is matched
// only up to the opening parenthesis, and a finished save must clear the window's modified mark.
TEST_F(ProjectWorkTest, SavingAProjectRunsAsWorkAndSaysWhatWasSaved) {
  MakeMaze(30, 20, 6, "3");
  QSignalSpy started(&work(), &BackgroundWork::started);
  fixture.dialogs.Answer(ProjectFile("dunes.quillon"));
  ClickMain("BT_SaveProject");
  FinishWork();
  ASSERT_EQ(started.count(), 1);
  EXPECT_EQ(started.at(0).at(0).toString(), "Saving dunes.quillon");
  EXPECT_TRUE(Note().startsWith("Saved dunes.quillon (")) << Note().toStdString();
  EXPECT_FALSE(form()->isWindowModified());
}

TEST_F(ProjectWorkTest, OpeningAProjectCancelledPartWayChangesNothing) {
  MakeMaze(60, 40, 10, "5");
  fixture.dialogs.Answer(ProjectFile("other.quillon"));
  ClickMain("BT_SaveProject");
  FinishWork();
  MakeMaze(20, 20, 6, "6");
  // The cache key changes when the picture is replaced, so an equal key after the cancelled open
  // means the shown maze picture was kept.
  const qint64 shown = form()->mazeBitmap().cacheKey();
  const QString title = form()->windowTitle();
  // Answered in advance so that a question about the unsaved 20-column maze cannot stop the open.
  fixture.questions.Answer(UnsavedChoice::Discard);

  fixture.dialogs.Answer(ProjectFile("other.quillon"));
  // A 60-column maze was saved to other.quillon and a 20-column one is now shown, so a partly
  // applied open would show up as a changed column count, picture or title.
  CancelAtTheThirdReport();
  ClickMain("BT_OpenProject");
  FinishWork();

  EXPECT_TRUE(fixture.errors.texts.isEmpty()) << fixture.errors.texts.join('\n').toStdString();
  EXPECT_EQ(Engine().dims.columns, 20);
  EXPECT_EQ(form()->mazeBitmap().cacheKey(), shown);
  EXPECT_EQ(form()->windowTitle(), title);
  EXPECT_TRUE(Note().startsWith("Cancelled")) << Note().toStdString();
}

// The 60 by 45 cell picture matches the maze's columns and rows and is dark. After the cancel, the
// first tone must still be kWhiteTone, the old plot file must keep its bytes, and the dialog's
// report label stays empty.
TEST_F(ProjectWorkTest, APlotCancelledPartWayLeavesTheOldFileAndTheTones) {
  MakeSeededMaze(60, 45, 10, 7);
  QImage cells(60, 45, QImage::Format_ARGB32);
  cells.fill(qRgb(20, 20, 20));
  form()->cellPicture() = cells;
  const QString path = ProjectFile("maze.plt");
  WriteOld(path);
  ClickMain("Button_export");
  PlotExportDialog* dialog = testing::OpenPlotDialog();
  ASSERT_NE(dialog, nullptr);
  fixture.dialogs.Answer(path);
  // Set before the click, so the work started by exportButton is the one that stops at its third
  // report.
  CancelAtTheThirdReport();
  FindControl<QPushButton>(dialog, "exportButton")->click();
  FinishWork();

  EXPECT_EQ(Contents(path), "written yesterday");
  EXPECT_EQ(Engine().tones[0][0], kWhiteTone);
  EXPECT_TRUE(FindControl<QLabel>(dialog, "reportLabel")->text().isEmpty());
  EXPECT_TRUE(Note().startsWith("Cancelled")) << Note().toStdString();
}

// A plot that finishes is reported twice: the status line names the saved file and the dialog's
// report label names the written one.
TEST_F(ProjectWorkTest, APlotWrittenSaysSoInTheDialogAndTheStatusLine) {
  MakeSeededMaze(20, 15, 10, 8);
  ClickMain("Button_export");
  ASSERT_NE(testing::OpenPlotDialog(), nullptr);
  fixture.dialogs.Answer(ProjectFile("small.plt"));
  testing::PressPlotExport();
  EXPECT_TRUE(Note().startsWith("Saved small.plt (")) << Note().toStdString();
  EXPECT_TRUE(FindControl<QLabel>(testing::OpenPlotDialog(), "reportLabel")
                  ->text()
                  .startsWith("Written small.plt."));
}

TEST_F(ProjectWorkTest, APrintToAPdfFileReplacesItWhole) {
  PrintToFile printer;
  // Declared after printer, so it is destroyed before printer at the end of the test.
  const ScopedPrintDialog scope(printer);
  printer.path = ProjectFile("printed.pdf");
  WriteOld(printer.path);
  MakeSeededMaze(20, 15, 10, 10);
  ClickMain("Button4");
  FinishWork();
  EXPECT_TRUE(fixture.errors.texts.isEmpty()) << fixture.errors.texts.join('\n').toStdString();
  // The old "written yesterday" bytes must be gone from the start of the file, so the print
  // replaced the file rather than adding to it.
  EXPECT_TRUE(Contents(printer.path).startsWith("%PDF-"));
  EXPECT_EQ(Note(), "Printed the maze.");
}

}  // namespace
}  // namespace quillon
