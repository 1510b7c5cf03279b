// The main window's status line: the maze's facts, and what was saved.
#include <gtest/gtest.h>

#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>

#include "tests/ui/cropsupport.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/plotexportdialog.h"
#include "ui/statusline.h"
#include "ui/ufNewProject.h"
#include "ui/ufPCB.h"

namespace quillon {
namespace {

using testing::FindControl;
using testing::FinishWork;
using testing::WindowSetFixture;

// Each test gets a fresh WindowSetFixture; as a member it is built before SetUp runs, so the main
// window already exists when SetUp shows it. Controls are found by their object names.
class StatusLineTest : public ::testing::Test {
 protected:
  void SetUp() override { form()->show(); }
  TForm1* form() const { return Windows().Form1; }
  TStatusLine* line() const { return FindControl<TStatusLine>(form(), "statusLine"); }
  QString Facts() const { return FindControl<QLabel>(form(), "statusFacts")->text(); }
  // Drives the New Project dialog as a user would: columns, rows and cell size go into its spin
  // boxes, and a fixed seed keeps the facts predictable. FinishWork runs after the confirm button,
  // so the caller reads the status line only after that.
  void MakeMaze(int columns, int rows, int cellSize, uint64_t seed) {
    FindControl<QToolButton>(form(), "BT_NewPrj")->click();
    TFnewproject* dialog = Windows().Fnewproject;
    FindControl<QSpinBox>(dialog, "sbhcc")->setValue(columns);
    FindControl<QSpinBox>(dialog, "Sbvcc")->setValue(rows);
    FindControl<QSpinBox>(dialog, "Sbcellsize")->setValue(cellSize);
    dialog->SetGeneratorSeed(seed);
    FindControl<QPushButton>(dialog, "Button3")->click();
    FinishWork();
  }
  QString ProjectFile(const QString& name) const {
    return QDir(fixture.ProjectsPath()).filePath(name);
  }
  // "Saved <name> (<size>)", with a size that matches the file's to the
  // shown precision.
  void ExpectSaved(const QString& path) const {
    // The size may be rounded to one decimal, so it is checked with a tolerance rather than
    // compared as text.
    const QString message = line()->currentMessage();
    // Static, so the pattern is compiled once for every call. It allows only the three units
    // bytes, kB and MB.
    static const QRegularExpression form(
        QStringLiteral(R"(^Saved (.+) \((\d+(?:\.\d)?) (bytes|kB|MB)\)$)"));
    const QRegularExpressionMatch match = form.match(message);
    ASSERT_TRUE(match.hasMatch()) << message.toStdString();
    EXPECT_EQ(match.captured(1), QFileInfo(path).fileName());
    // Any unit that is neither bytes nor kB can only be MB, since the pattern allows no other.
    const double unit = match.captured(3) == "bytes" ? 1.0 : match.captured(3) == "kB" ? 1e3 : 1e6;
    const double shown = match.captured(2).toDouble() * unit;
    // The tolerance is slightly over half of the last shown digit, so a correctly rounded value
    // always passes. Example: "2.5 kB" stands for 2500, and a 2549-byte file is 49 away, within
    // 51. In bytes the tolerance is 0.051, so the count must match exactly.
    EXPECT_NEAR(shown, static_cast<double>(QFileInfo(path).size()), unit * 0.051)
        << message.toStdString();
  }

  WindowSetFixture fixture;
};

// With no maze yet, the facts label gives the way to start one, and the zoom label starts at 100
// %.
TEST_F(StatusLineTest, BeforeTheFirstMazeItSaysHowToMakeOne) {
  EXPECT_TRUE(Facts().contains("New")) << Facts().toStdString();
  EXPECT_TRUE(Facts().contains("Ctrl+N"));
  EXPECT_EQ(FindControl<QLabel>(form(), "statusZoom")->text(), "Zoom 100 %");
}

// The picture is (cells + 1) × cell size: 41 × 10 = 410 and 31 × 10 = 310. At the default plot
// scale the plot has one millimetre per pixel, and the board is 0.05 mm per pixel: 410 × 0.05 =
// 20.5.
TEST_F(StatusLineTest, AfterAMazeItShowsItsFacts) {
  MakeMaze(40, 30, 10, 777);
  // Facts are joined with a middle dot that has three spaces on each side.
  const QString separator = QStringLiteral("   \u00B7   ");
  EXPECT_EQ(Facts(), QStringList({"40 x 30 cells", "picture 410 x 310 px", "seed 777",
                                  "plot 410 x 310 mm", "board 20.5 x 15.5 mm"})
                         .join(separator));
}

// The facts change as soon as the scale spin box changes, with no export done: 410 × 0.5 = 205 and
// 310 × 0.5 = 155. The next maze, 21 × 10 = 210 px, shows as 105 mm.
TEST_F(StatusLineTest, ThePlotsSizeFollowsThePlotsSettings) {
  MakeMaze(40, 30, 10, 5);
  FindControl<QToolButton>(form(), "Button_export")->click();
  PlotExportDialog* dialog = testing::OpenPlotDialog();
  ASSERT_NE(dialog, nullptr);
  FindControl<QDoubleSpinBox>(dialog, "scaleSpin")->setValue(0.5);
  EXPECT_TRUE(Facts().contains("plot 205 x 155 mm")) << Facts().toStdString();
  // Remembered, so the next maze's plot is told at that scale too.
  MakeMaze(20, 20, 10, 6);
  EXPECT_TRUE(Facts().contains("plot 105 x 105 mm")) << Facts().toStdString();
}

// A fact set under its own key goes after the maze's facts. A new maze replaces only the maze's
// own facts, and an empty text removes the keyed fact.
TEST_F(StatusLineTest, OtherFactsJoinAndStayThroughANewMaze) {
  MakeMaze(40, 30, 10, 1);
  line()->SetFact("stats", "solution 123 cells");
  EXPECT_TRUE(Facts().endsWith("solution 123 cells"));
  MakeMaze(20, 20, 10, 2);
  EXPECT_TRUE(Facts().startsWith("20 x 20 cells"));
  EXPECT_TRUE(Facts().endsWith("solution 123 cells"));
  line()->SetFact("stats", QString());
  EXPECT_FALSE(Facts().contains("solution"));
}

// Each save path is queued before the button that asks for it: Button2 saves the PNG, the plot
// dialog's export writes the PLT, and FPCB's Button1 writes the Gerber file. The error recorder
// must stay empty across all three.
TEST_F(StatusLineTest, EverySaveAndExportSaysWhatWasSaved) {
  MakeMaze(40, 30, 10, 3);
  fixture.dialogs.Answer(ProjectFile("maze.png"));
  FindControl<QToolButton>(form(), "Button2")->click();
  FinishWork();
  ExpectSaved(ProjectFile("maze.png"));

  fixture.dialogs.Answer(ProjectFile("maze.plt"));
  FindControl<QToolButton>(form(), "Button_export")->click();
  testing::PressPlotExport();
  ExpectSaved(ProjectFile("maze.plt"));

  fixture.dialogs.Answer(ProjectFile("board.gbr"));
  FindControl<QPushButton>(Windows().FPCB, "Button1")->click();
  FinishWork();
  ExpectSaved(ProjectFile("board.gbr"));
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
}

// The folder does not exist, so the save fails: exactly one error is recorded and the status line
// must not claim a save.
TEST_F(StatusLineTest, AFailedSaveSaysNothingOfSuccess) {
  MakeMaze(40, 30, 10, 4);
  fixture.dialogs.Answer(ProjectFile("no/such/folder/maze.png"));
  FindControl<QToolButton>(form(), "Button2")->click();
  FinishWork();
  EXPECT_EQ(fixture.errors.texts.size(), 1);
  EXPECT_FALSE(line()->currentMessage().startsWith("Saved"));
}

}  // namespace
}  // namespace quillon
