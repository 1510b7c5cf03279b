// The main window's controls and commands, driven through their object names.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <ostream>

#include "export/plotfile.h"
#include "maze/engine.h"
#include "render/renderer.h"
#include "tests/export/readers.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/folders.h"
#include "ui/imageview.h"
#include "ui/paintbox.h"
#include "ui/ufMainCrop.h"
#include "ui/ufNewProject.h"
#include "ui/ufPCB.h"
#include "ui/usersettings.h"

namespace quillon {
namespace {

using testing::CountDarkPixels;
using testing::CountPixels;
using testing::MakeSeededMaze;
using testing::WindowSetFixture;

// Opaque pure red, the colour of the solution dots and of the project frame.
constexpr QRgb kRed = 0xFFFF0000;
// A 20 x 15 maze of 12-pixel cells, drawn as (20 + 1) x 12 by (15 + 1) x 12, that is 252 x 192
// pixels.
constexpr int kColumns = 20;
constexpr int kRows = 15;
constexpr int kCellSize = 12;

// Shows the main window for each test and drives its controls by object name.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { form()->show(); }

  TForm1* form() const { return Windows().Form1; }
  // A missing child adds a non-fatal failure that names it and returns null, so the test goes on
  // to report other checks.
  template <typename T>
  T* Find(const char* name) const {
    T* child = form()->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  void Click(const char* name) { Find<QToolButton>(name)->click(); }
  // Positions map to thickness as p x 5 / 100: 8 gives 0.4, 10 gives 0.5, 19 gives 0.95 and 20
  // gives 1.0.
  void SetWallSlider(int position) { Find<QSlider>("TrackBar2")->setValue(position); }
  QString ProjectFile(const QString& name) const {
    return QDir(fixture.ProjectsPath()).filePath(name);
  }
  QStringList ProjectFiles() const { return QDir(fixture.ProjectsPath()).entryList(QDir::Files); }
  QImage Rendered(float factor) const {
    QImage picture;
    RenderMaze(picture, Engine(), factor);
    return picture;
  }
  static QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Cell (0, 0) gives (12, 12) and the last cell (19, 14) gives (240, 180), the points the red
  // dots must cover.
  QPoint CellCentre(int column, int row) const {
    return {(column + 1) * kCellSize, (row + 1) * kCellSize};
  }

  WindowSetFixture fixture;
};

// A toolbar button's object name and its exact caption, trailing spaces included.
struct ButtonLook {
  const char* name;
  QString caption;

  // Used for gtest failure messages; PrintTo below gives the shorter name shown for the row.
  friend std::ostream& operator<<(std::ostream& out, const ButtonLook& k) {
    return out << k.name << " \"" << k.caption.toStdString() << "\"";
  }
};

void PrintTo(const ButtonLook& look, std::ostream* os) {
  *os << look.name;
}

class ToolbarTest : public MainWindowTest, public ::testing::WithParamInterface<ButtonLook> {};

TEST_P(ToolbarTest, ButtonHasItsCaptionAndAnIcon) {
  auto* button = Find<QToolButton>(GetParam().name);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), GetParam().caption);
  EXPECT_FALSE(button->icon().isNull());
}

// Captions are compared as they are, so "New  " and "Save Pic " keep their spaces.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ToolbarTest,
    ::testing::Values(ButtonLook{"BT_NewPrj", "New  "}, ButtonLook{"Button3", "Solution"},
                      ButtonLook{"Button2", "Save Pic "}, ButtonLook{"Button6", "PCB GEB"},
                      ButtonLook{"Button4", "Print..."}, ButtonLook{"BT_about", "About"},
                      ButtonLook{"bt_loadImageRef", "Load Picture"},
                      ButtonLook{"Button_export", "Export PLT"}),
    [](const auto& p) { return std::string(p.param.name); });

// The three children of the scroll area all sit at its origin and overlap.
TEST_F(MainWindowTest, LabelsTabAndPictureControls) {
  EXPECT_EQ(Find<QLabel>("Label5")->text(), "Wall Thickness");
  EXPECT_EQ(Find<QLabel>("Label3")->text(), "Display Scale");
  auto* tabs = Find<QTabWidget>("TabControl1");
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->tabText(0), "Source Photo");
  EXPECT_EQ(Find<TImageView>("Image_orgsrc")->size(), QSize(160, 160));
  EXPECT_EQ(Find<TImageView>("Image_cropsrc")->size(), QSize(160, 160));
  EXPECT_EQ(Find<TPaintBox>("PaintBox1")->size(), QSize(273, 233));
  auto* scroll = Find<QScrollArea>("ScrollBox1");
  for (const char* name : {"Image_Ref", "Image1", "PaintBox1"}) {
    EXPECT_EQ(scroll->widget()->findChild<QWidget*>(name)->pos(), QPoint(0, 0)) << name;
  }
}

// Only positions 8 to 20 reach 0.4 to 1.0, which makes the range 12 steps of 0.05; the slider
// starts at its maximum, and every step must equal the double result cast to float exactly.
TEST_F(MainWindowTest, WallThicknessSliderGoesFromPointFourToOneInTwentieths) {
  auto* slider = Find<QSlider>("TrackBar2");
  EXPECT_EQ(TForm1::WallThicknessFromSlider(slider->minimum()), 0.4f);
  EXPECT_EQ(TForm1::WallThicknessFromSlider(slider->maximum()), 1.0f);
  EXPECT_EQ(TForm1::WallThicknessFromSlider(slider->value()), 1.0f);
  for (int p = slider->minimum(); p <= slider->maximum(); ++p) {
    EXPECT_EQ(TForm1::WallThicknessFromSlider(p), static_cast<float>(p * 5 / 100.0)) << p;
  }
  EXPECT_EQ(slider->maximum() - slider->minimum(), 12);
}

// The slider starts at its maximum, a scale of 1.0.
TEST_F(MainWindowTest, DisplayScaleSliderGoesFromPointThreeToOne) {
  auto* slider = Find<QSlider>("track_mainscale");
  EXPECT_DOUBLE_EQ(TForm1::DisplayScaleFromSlider(slider->minimum()), 0.3);
  EXPECT_DOUBLE_EQ(TForm1::DisplayScaleFromSlider(slider->maximum()), 1.0);
  EXPECT_EQ(slider->value(), slider->maximum());
}

// The start cell is not red before Solution; afterwards both start and end are, and the view shows
// that same bitmap.
TEST_F(MainWindowTest, SolutionPutsRedDotsOnTheStartAndEndCells) {
  MakeSeededMaze(kColumns, kRows, kCellSize, 11);
  const QPoint start = CellCentre(0, 0);
  const QPoint end = CellCentre(kColumns - 1, kRows - 1);
  EXPECT_NE(form()->mazeBitmap().pixel(start), kRed);
  Click("Button3");
  EXPECT_EQ(form()->mazeBitmap().pixel(start), kRed);
  EXPECT_EQ(form()->mazeBitmap().pixel(end), kRed);
  EXPECT_EQ(form()->Image1()->Picture(), form()->mazeBitmap());
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
}

// The new thickness redraws from the engine: the result equals a fresh render at 0.4, has no red
// pixel at all and fewer dark pixels than at 1.0.
TEST_F(MainWindowTest, WallThicknessThinsEveryWallAndRemovesTheDots) {
  MakeSeededMaze(kColumns, kRows, kCellSize, 12);
  const int darkAtOne = CountDarkPixels(form()->mazeBitmap());
  Click("Button3");
  SetWallSlider(8);
  EXPECT_EQ(form()->wallThicknessFactor(), 0.4f);
  EXPECT_EQ(form()->mazeBitmap(), Rendered(0.4f));
  EXPECT_EQ(CountPixels(form()->mazeBitmap(), kRed), 0);
  EXPECT_LT(CountDarkPixels(form()->mazeBitmap()), darkAtOne);
  EXPECT_EQ(form()->Image1()->Picture(), form()->mazeBitmap());
}

// Only the walls are drawn thinner; the picture and so the view's layout size stay the same.
TEST_F(MainWindowTest, WallThicknessDoesNotResizeTheView) {
  MakeSeededMaze(kColumns, kRows, kCellSize, 13);
  const QSize before = form()->Image1()->LayoutSize();
  SetWallSlider(15);
  EXPECT_EQ(form()->Image1()->LayoutSize(), before);
}

// With no maze yet, the factor still follows the slider (10 gives 0.5), but bitmap and view stay
// null and no error is shown.
TEST_F(MainWindowTest, BeforeTheFirstMazeSolutionAndWallThicknessChangeNothingVisible) {
  Click("Button3");
  SetWallSlider(10);
  EXPECT_EQ(form()->wallThicknessFactor(), 0.5f);
  EXPECT_TRUE(form()->mazeBitmap().isNull());
  EXPECT_TRUE(form()->Image1()->Picture().isNull());
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
}

// Without a maze the command shows one error, never opens the save dialog and writes no file.
TEST_F(MainWindowTest, SavePicBeforeTheFirstMazeSaysThereIsNothingToSave) {
  Click("Button2");
  ASSERT_EQ(fixture.errors.texts.size(), 1);
  EXPECT_TRUE(fixture.errors.texts[0].contains("no maze"));
  EXPECT_TRUE(fixture.dialogs.saveRequests.empty());
  EXPECT_TRUE(ProjectFiles().isEmpty());
}

// Position 300 gives 0.3 for both views; the view width is rounded up, 252 x 0.3 = 75.6 becoming
// 76, while the saved file keeps the full size.
TEST_F(MainWindowTest, DisplayScaleLeavesTheSavedPictureAlone) {
  MakeSeededMaze(kColumns, kRows, kCellSize, 14);
  const QSize full = form()->mazeBitmap().size();
  Find<QSlider>("track_mainscale")->setValue(300);
  EXPECT_DOUBLE_EQ(form()->Image1()->DisplayScale(), 0.3);
  EXPECT_DOUBLE_EQ(form()->Image_Ref()->DisplayScale(), 0.3);
  EXPECT_EQ(form()->Image1()->width(), static_cast<int>(std::ceil(full.width() * 0.3)));
  fixture.dialogs.Answer(ProjectFile("scaled.png"));
  Click("Button2");
  EXPECT_EQ(QImage(ProjectFile("scaled.png")).size(), full);
  EXPECT_EQ(form()->mazeBitmap().size(), full);
}

// A file name, the format QImageReader must find in it, and whether its pixels must match the
// bitmap exactly.
struct SavedFormat {
  const char* fileName;
  QByteArray format;
  bool lossless;

  friend std::ostream& operator<<(std::ostream& out, const SavedFormat& k) {
    return out << k.fileName << " as " << k.format.toStdString();
  }
};

class SavePicTest : public MainWindowTest, public ::testing::WithParamInterface<SavedFormat> {};

// The red start dot is checked by thresholds on its channels, so a JPEG's compression changes
// still pass.
TEST_P(SavePicTest, WritesTheFormatOfTheExtensionAtFullResolution) {
  MakeSeededMaze(kColumns, kRows, kCellSize, 15);
  Click("Button3");
  const QString path = ProjectFile(GetParam().fileName);
  fixture.dialogs.Answer(path);
  Click("Button2");

  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  QImageReader reader(path);
  EXPECT_EQ(reader.format(), GetParam().format);
  const QImage saved = reader.read();
  ASSERT_EQ(saved.size(), QSize((kColumns + 1) * kCellSize, (kRows + 1) * kCellSize));
  const QRgb startDot = saved.pixel(CellCentre(0, 0));
  EXPECT_GT(qRed(startDot), 200);
  EXPECT_LT(qGreen(startDot), 60);
  // Only lossless formats are compared pixel for pixel, after converting both to RGB32.
  if (GetParam().lossless) {
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              form()->mazeBitmap().convertToFormat(QImage::Format_RGB32));
  }
}

// Rows are named by format: png, jpeg and bmp.
INSTANTIATE_TEST_SUITE_P(Formats, SavePicTest,
                         ::testing::Values(SavedFormat{"maze.png", "png", true},
                                           SavedFormat{"maze.jpg", "jpeg", false},
                                           SavedFormat{"maze.bmp", "bmp", true}),
                         [](const auto& p) { return p.param.format.toStdString(); });

// Answering with no path cancels the dialog, but the request still records its start folder,
// filter list and suffix; the first time no filter is preselected.
TEST_F(MainWindowTest, SavePicAsksInTheProjectsFolderForPicturesSvgOrPdf) {
  MakeSeededMaze(kColumns, kRows, kCellSize, 16);
  fixture.dialogs.Answer(std::nullopt);
  Click("Button2");
  ASSERT_EQ(fixture.dialogs.saveRequests.size(), 1u);
  const SaveFileRequest& request = fixture.dialogs.saveRequests[0];
  EXPECT_EQ(request.startFolder, Folders().projectsFolderPath);
  EXPECT_EQ(request.filter,
            "PNG (*.png);;JPG (*.jpg);;BMP (*.bmp);;SVG (*.svg);;PDF, A4 page (*.pdf);;"
            "PDF, Letter page (*.pdf);;PDF, A3 page (*.pdf)");
  EXPECT_EQ(request.defaultSuffix, "png");
  EXPECT_EQ(fixture.dialogs.preselectedFilters, QStringList{QString()});
}

// A save with the Letter filter stores it under savePicture/filter; the next dialog preselects it
// and takes its suffix pdf as the default.
TEST_F(MainWindowTest, SavePicStartsWithTheFormatChosenLastTime) {
  MakeSeededMaze(kColumns, kRows, kCellSize, 16);
  fixture.dialogs.Answer(ProjectFile("maze.pdf"), "PDF, Letter page (*.pdf)");
  Click("Button2");
  fixture.dialogs.Answer(std::nullopt);
  Click("Button2");
  ASSERT_EQ(fixture.dialogs.saveRequests.size(), 2u);
  EXPECT_EQ(fixture.dialogs.preselectedFilters[1], "PDF, Letter page (*.pdf)");
  EXPECT_EQ(fixture.dialogs.saveRequests[1].defaultSuffix, "pdf");
  EXPECT_EQ(UserSettings().value("savePicture/filter").toString(), "PDF, Letter page (*.pdf)");
}

// Three SVGs: one without dots, one with the solution shown, and one after a thickness change,
// which removes the dots again.
TEST_F(MainWindowTest, SavePicWritesAnSvgWithTheDotsOnlyWhileTheyAreShown) {
  MakeSeededMaze(kColumns, kRows, kCellSize, 24);
  fixture.dialogs.Answer(ProjectFile("plain.svg"));
  Click("Button2");
  Click("Button3");
  fixture.dialogs.Answer(ProjectFile("solved.svg"));
  Click("Button2");
  SetWallSlider(10);
  fixture.dialogs.Answer(ProjectFile("thin.svg"));
  Click("Button2");
  EXPECT_TRUE(fixture.errors.texts.isEmpty());

  const QByteArray plain = ReadAll(ProjectFile("plain.svg"));
  // 21 x 16 cells of 12 pixels, a quarter millimetre each.
  EXPECT_TRUE(plain.contains(R"(width="63mm" height="48mm" viewBox="0 0 252 192")"));
  EXPECT_TRUE(plain.contains("<title>Maze 20 x 15 cells, seed 24, difficulty 25</title>"));
  // At 1.0 with 12-pixel cells the stroke is 12 / 4 = 3; at 0.5 it halves to 1.5.
  EXPECT_TRUE(plain.contains(R"(stroke-width="3")"));  // white cells at 1.0: s / 4
  EXPECT_FALSE(plain.contains("#ff0000"));
  EXPECT_TRUE(ReadAll(ProjectFile("solved.svg")).contains(R"(<path fill="#ff0000")"));
  const QByteArray thin = ReadAll(ProjectFile("thin.svg"));
  EXPECT_TRUE(thin.contains(R"(stroke-width="1.5")"));  // the slider at 0.5
  EXPECT_FALSE(thin.contains("#ff0000"));
}

// Runs pdfinfo and pdftotext from poppler-utils and returns what they print.
class SavePicPdfTest : public MainWindowTest {
 protected:
  QString Info(const QString& pdf) { return testing::RunTool("pdfinfo", {pdf}).output; }
  QString Text(const QString& pdf) { return testing::RunTool("pdftotext", {pdf, "-"}).output; }
};

// The A3 sheet is 1191 x 842 points here, wider than high, and the page text carries the maze's
// title line.
TEST_F(SavePicPdfTest, WritesOnePageOnThePaperOfTheChosenFilter) {
  ASSERT_TRUE(testing::Installed("pdfinfo", "poppler-utils"));
  ASSERT_TRUE(testing::Installed("pdftotext", "poppler-utils"));
  MakeSeededMaze(kColumns, kRows, kCellSize, 25);
  fixture.dialogs.Answer(ProjectFile("maze.pdf"), "PDF, A3 page (*.pdf)");
  Click("Button2");
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  const QString info = Info(ProjectFile("maze.pdf"));
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\n"))) << info.toStdString();
  // Wider than high: the sheet lies on its side.
  EXPECT_TRUE(info.contains("1191 x 842 pts (A3)")) << info.toStdString();
  EXPECT_TRUE(Text(ProjectFile("maze.pdf")).contains("Maze 20 x 15 cells, seed 25, difficulty 25"));
}

// With the solution shown the PDF gets a second page with the answer key, on a Letter sheet of 792
// x 612 points.
TEST_F(SavePicPdfTest, AddsTheAnswerKeyWhileTheSolutionIsShown) {
  ASSERT_TRUE(testing::Installed("pdfinfo", "poppler-utils"));
  MakeSeededMaze(kColumns, kRows, kCellSize, 26);
  Click("Button3");
  fixture.dialogs.Answer(ProjectFile("maze.pdf"), "PDF, Letter page (*.pdf)");
  Click("Button2");
  const QString info = Info(ProjectFile("maze.pdf"));
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains("792 x 612 pts (letter)")) << info.toStdString();
  EXPECT_TRUE(Text(ProjectFile("maze.pdf")).contains("Answer key"));
}

// Solution first, then a thickness change: the saved PNG must hold no red pixel.
TEST_F(MainWindowTest, SavePicAfterAWallThicknessChangeHasNoDots) {
  MakeSeededMaze(kColumns, kRows, kCellSize, 17);
  Click("Button3");
  SetWallSlider(19);
  fixture.dialogs.Answer(ProjectFile("nodots.png"));
  Click("Button2");
  EXPECT_EQ(CountPixels(QImage(ProjectFile("nodots.png")), kRed), 0);
}

// A cancelled dialog writes nothing, shows no error and leaves the bitmap as it was.
TEST_F(MainWindowTest, CancellingSavePicWritesNothing) {
  MakeSeededMaze(kColumns, kRows, kCellSize, 18);
  const QImage before = form()->mazeBitmap();
  fixture.dialogs.Answer(std::nullopt);
  Click("Button2");
  EXPECT_TRUE(ProjectFiles().isEmpty());
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  EXPECT_EQ(form()->mazeBitmap(), before);
}

class UnwritableSaveTest : public MainWindowTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(UnwritableSaveTest, ShowsTheErrorWithThePathAndKeepsTheMaze) {
  MakeSeededMaze(kColumns, kRows, kCellSize, 19);
  // A regular file where a folder should be: no user, not even root, can write there.
  QFile blocker(ProjectFile("file.txt"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The four paths: under a regular file, under missing folders, with an unknown extension, and
  // with no extension at all.
  const QString path = ProjectFile(GetParam());
  // copy() takes the pixels as they are now, so the check after the failed save compares against
  // the picture from before it.
  const QImage before = form()->mazeBitmap().copy();
  fixture.dialogs.Answer(path);
  Click("Button2");
  ASSERT_EQ(fixture.errors.texts.size(), 1);
  // The error must name the path with the platform's own separators.
  EXPECT_TRUE(fixture.errors.texts[0].contains(QDir::toNativeSeparators(path)))
      << fixture.errors.texts[0].toStdString();
  EXPECT_EQ(form()->mazeBitmap(), before);
  EXPECT_EQ(form()->Image1()->Picture(), before);
  // Only the blocking file may be in the folder, so a failed save leaves no partial file.
  EXPECT_EQ(ProjectFiles(), QStringList{"file.txt"});
}

INSTANTIATE_TEST_SUITE_P(Paths, UnwritableSaveTest,
                         ::testing::Values("file.txt/maze.png", "missing/folder/maze.bmp",
                                           "maze.xyz", "maze"));

TEST_F(MainWindowTest, ExportPlotRebuildsTonesFromTheCellPictureAndWrites) {
  MakeSeededMaze(kColumns, kRows, kCellSize, 20);
  // One pixel per cell: the left ten columns are dark at 30 and the right ten white at 255.
  QImage cells(kColumns, kRows, QImage::Format_ARGB32);
  cells.fill(Qt::white);
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns / 2; ++x) {
      cells.setPixel(x, y, qRgb(30, 30, 30));
    }
  }
  // cellPicture() gives the window's own picture to assign to, so the export reads these tones.
  form()->cellPicture() = cells;
  const QImage shown = form()->mazeBitmap();
  const QString path = ProjectFile("maze.plt");
  fixture.dialogs.Answer(path);
  Click("Button_export");
  testing::PressPlotExport();

  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  // The tones are indexed by column then row: the first column is 30 and the last is 255.
  EXPECT_EQ(Engine().tones[0][0], 30);
  EXPECT_EQ(Engine().tones[kColumns - 1][0], 255);
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // The file must be byte for byte what BuildPlotFile makes from the rebuilt engine, and the shown
  // bitmap stays as it was.
  EXPECT_EQ(written.readAll(), BuildPlotFile(Engine()));
  EXPECT_EQ(form()->mazeBitmap(), shown);

  ASSERT_EQ(fixture.dialogs.saveRequests.size(), 1u);
  EXPECT_EQ(fixture.dialogs.saveRequests[0].filter, "PLT (*.plt)");
  EXPECT_EQ(fixture.dialogs.saveRequests[0].defaultSuffix, "plt");
  EXPECT_EQ(fixture.dialogs.saveRequests[0].startFolder, Folders().projectsFolderPath);

  // The rebuilt tones stay: the next thickness change draws the picture's walls.
  SetWallSlider(19);
  // Position 19 gives 0.95, and the redraw equals a fresh render from the engine holding the
  // rebuilt tones.
  EXPECT_EQ(form()->mazeBitmap(), Rendered(0.95f));
  EXPECT_GT(CountDarkPixels(form()->mazeBitmap()), CountDarkPixels(shown));
}

TEST_F(MainWindowTest, CancellingExportPlotWritesNothing) {
  MakeSeededMaze(kColumns, kRows, kCellSize, 21);
  fixture.dialogs.Answer(std::nullopt);
  Click("Button_export");
  testing::PressPlotExport();
  EXPECT_TRUE(ProjectFiles().isEmpty());
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
}

// A plot export between two saves must not change the saved picture: both PNG files are equal.
TEST_F(MainWindowTest, ExportPlotThenSavePicSavesTheSamePicture) {
  MakeSeededMaze(kColumns, kRows, kCellSize, 22);
  fixture.dialogs.Answer(ProjectFile("alone.png"));
  Click("Button2");
  fixture.dialogs.Answer(ProjectFile("maze.plt"));
  Click("Button_export");
  testing::PressPlotExport();
  fixture.dialogs.Answer(ProjectFile("after.png"));
  Click("Button2");
  EXPECT_EQ(QImage(ProjectFile("alone.png")), QImage(ProjectFile("after.png")));
}

// The frame is drawn only into the view: red at the corner and along the edges of the 20 x 15
// pixel box, transparent white outside it at (25, 20), and the maze bitmap unchanged.
TEST_F(MainWindowTest, RightButtonOnThePaintBoxFramesTheProjectInTheViewOnly) {
  MakeSeededMaze(kColumns, kRows, kCellSize, 23);
  const QImage maze = form()->mazeBitmap().copy();
  QTest::mouseClick(Find<TPaintBox>("PaintBox1"), Qt::RightButton, {}, QPoint(10, 10));
  const QImage view = form()->Image1()->Picture();
  ASSERT_EQ(view.size(), maze.size());
  EXPECT_EQ(view.pixel(0, 0), kRed);
  EXPECT_EQ(view.pixel(kColumns - 1, 5), kRed);
  EXPECT_EQ(view.pixel(5, kRows - 1), kRed);
  EXPECT_EQ(view.pixel(kColumns + 5, kRows + 5), 0x00FFFFFFu);
  EXPECT_EQ(form()->mazeBitmap(), maze);

  // A left click keeps the framed view; only the redraw after the thickness change replaces it
  // with the bitmap again.
  QTest::mouseClick(Find<TPaintBox>("PaintBox1"), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(form()->Image1()->Picture(), view);
  SetWallSlider(19);
  EXPECT_EQ(form()->Image1()->Picture(), form()->mazeBitmap());
}

// 150 x 150 cells of 20 pixels make a picture large enough to scroll; processEvents lets the
// layout give the scroll bars their ranges before they are set.
TEST_F(MainWindowTest, RulersMoveWithTheScroll) {
  MakeSeededMaze(150, 150, 20, 24);
  QCoreApplication::processEvents();
  auto* scroll = Find<QScrollArea>("ScrollBox1");
  scroll->horizontalScrollBar()->setValue(300);
  scroll->verticalScrollBar()->setValue(170);
  // The rulers shift by the negative of each scroll offset, so they line up with the scrolled
  // picture.
  EXPECT_EQ(Find<TImageView>("Image_rulerx")->x(), -300);
  EXPECT_EQ(Find<TImageView>("Image_rulery")->y(), -170);
}

// The dialog is a separate window owned by the main window and does not block it.
TEST_F(MainWindowTest, NewShowsTheDialogOwnedByTheMainWindow) {
  Click("BT_NewPrj");
  EXPECT_TRUE(Windows().Fnewproject->isVisible());
  EXPECT_EQ(Windows().Fnewproject->parentWidget(), form());
  EXPECT_TRUE(Windows().Fnewproject->isWindow());
  EXPECT_FALSE(Windows().Fnewproject->isModal());
}

// The project size is padded to a width of four characters, so 400 shows as "  400".
TEST_F(MainWindowTest, LoadPictureLabelsTheProjectSizeAndShowsTheCropWindow) {
  Click("bt_loadImageRef");
  Tfmaincrop* crop = Windows().fmaincrop;
  EXPECT_EQ(crop->lb_prjsize()->text(), "Project Size:  400 x  400 Pixels");
  EXPECT_TRUE(crop->isVisible());
  EXPECT_TRUE(crop->isWindow());
  EXPECT_EQ(crop->parentWidget(), form());
}

// A second click leaves the window shown rather than hiding it.
TEST_F(MainWindowTest, PcbGebShowsTheGerberWindow) {
  Click("Button6");
  EXPECT_TRUE(Windows().FPCB->isVisible());
  Click("Button6");
  EXPECT_TRUE(Windows().FPCB->isVisible());
}

// 10 x 10 cells of 5 pixels give a 55 x 55 picture; the engine's picture width is the column
// count, and the crop window opens with its label showing 10 x 10 padded to width four.
TEST_F(MainWindowTest, MakeMazeFromTheDialogShowsTheNewMaze) {
  Click("BT_NewPrj");
  auto* dialog = Windows().Fnewproject;
  dialog->findChild<QSpinBox*>("sbhcc")->setValue(10);
  dialog->findChild<QSpinBox*>("Sbvcc")->setValue(10);
  dialog->findChild<QSpinBox*>("Sbcellsize")->setValue(5);
  dialog->findChild<QPushButton*>("Button3")->click();

  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  EXPECT_EQ(form()->mazeBitmap().size(), QSize(55, 55));
  EXPECT_EQ(form()->Image1()->LayoutSize(), QSize(55, 55));
  EXPECT_EQ(form()->Image1()->Picture(), form()->mazeBitmap());
  EXPECT_EQ(Engine().dims.pictureWidth, 10);
  EXPECT_EQ(Windows().fmaincrop->lb_prjsize()->text(), "Project Size:   10 x   10 Pixels");
  EXPECT_TRUE(Windows().fmaincrop->isVisible());
  EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace quillon
