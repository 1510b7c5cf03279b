// The road a user takes from a new maze to the three kinds of file, through
// the buttons and the mouse, as one story.
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "maze/engine.h"
#include "picture/ImageFunc2022.h"
#include "render/renderer.h"
#include "tests/ui/cropsupport.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/cropcontrols.h"
#include "ui/imageview.h"
#include "ui/ufMainCrop.h"
#include "ui/ufNewProject.h"
#include "ui/ufPCB.h"

namespace quillon {
namespace {

using testing::FindControl;
using testing::SendMouse;
using testing::WindowSetFixture;

// Opaque pure red in Qt's ARGB layout; the solution is found by counting pixels of exactly this
// colour in the maze bitmap.
constexpr QRgb kRed = 0xFFFF0000;

// Dark pixels in the cell's square around its centre, averaged over the cells
// whose tone the predicate picks.
double MeanDarkPixelsAround(const QImage& maze, int cellSize, bool (*picks)(int tone),
                            int* cellsPicked) {
  // Converting to ARGB32 lets each scan line be read as an array of QRgb words below, whatever
  // format the maze bitmap was made in.
  const QImage argb = maze.convertToFormat(QImage::Format_ARGB32);
  const ProjectDims& dims = Engine().dims;
  long long dark = 0;
  int cells = 0;
  // Columns run outer and rows inner because the engine's tones are indexed [column][row].
  for (int c = 0; c < dims.columns; ++c) {
    for (int r = 0; r < dims.rows; ++r) {
      if (!picks(Engine().tones[c][r])) {
        continue;
      }
      ++cells;
      // The bitmap holds one extra cell (151 * 20 for 150 cells), so cell c is taken to centre at
      // (c + 1) * cellSize; for c = 0 and cellSize 20 the sampled square spans x 10 to 29.
      const int cx = (c + 1) * cellSize;
      const int cy = (r + 1) * cellSize;
      for (int y = cy - cellSize / 2; y < cy + cellSize / 2; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = cx - cellSize / 2; x < cx + cellSize / 2; ++x) {
          dark += qGray(line[x]) < 128 ? 1 : 0;
        }
      }
    }
  }
  *cellsPicked = cells;
  // With no picked cells the result is 0 rather than a division by zero; otherwise it is dark
  // pixels per picked cell, at most cellSize squared (400 for 20).
  return cells == 0 ? 0.0 : static_cast<double>(dark) / cells;
}

// Drives the application's own windows from Windows() as a user would; the fixture member supplies
// the scripted file dialogs, the error box and the projects folder.
class WholeRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form()->show();
    // The crop window reads its time from the member now instead of the real clock, so anything it
    // times behaves the same on every run.
    crop()->SetClock([this] { return now; });
  }
  TForm1* form() const { return Windows().Form1; }
  Tfmaincrop* crop() const { return Windows().fmaincrop; }
  TFnewproject* dialog() const { return Windows().Fnewproject; }
  void ClickMain(const char* name) { FindControl<QToolButton>(form(), name)->click(); }
  template <typename T>
  T* InCrop(const char* name) const {
    return FindControl<T>(crop(), name);
  }
  // Saved files go into the fixture's projects folder, which the test can list and read back.
  QString ProjectFile(const char* name) const {
    return QDir(fixture.ProjectsPath()).filePath(QString::fromLatin1(name));
  }
  // Fills the new-project dialog with columns (sbhcc), rows (Sbvcc) and cell size, gives its
  // generator the seed, and presses Button3, the dialog's "Make Maze".
  void MakeMaze(int columns, int rows, int cellSize, uint64_t seed) {
    ClickMain("BT_NewPrj");
    FindControl<QSpinBox>(dialog(), "sbhcc")->setValue(columns);
    FindControl<QSpinBox>(dialog(), "Sbvcc")->setValue(rows);
    FindControl<QSpinBox>(dialog(), "Sbcellsize")->setValue(cellSize);
    dialog()->SetGeneratorSeed(seed);
    FindControl<QPushButton>(dialog(), "Button3")->click();
  }

  WindowSetFixture fixture;
  // Starting value of the crop window's injected clock.
  qint64 now = 50'000;
};

TEST_F(WholeRoadTest, FromNewMazeToPictureMazePlotAndGerberFile) {
  // "New  ", "Make Maze" with the dialog's own 150 x 150 at 20.
  ClickMain("BT_NewPrj");
  ASSERT_TRUE(dialog()->isVisible());
  dialog()->SetGeneratorSeed(2026);
  FindControl<QPushButton>(dialog(), "Button3")->click();
  // Any error-box texts are joined into the failure message, so a failure shows what the
  // application reported.
  ASSERT_TRUE(fixture.errors.texts.isEmpty()) << fixture.errors.texts.join('\n').toStdString();

  const QImage thinMaze = form()->mazeBitmap();
  // 150 cells at 20 pixels give (150 + 1) * 20 = 3020 pixels a side.
  EXPECT_EQ(thinMaze.size(), QSize(151 * 20, 151 * 20));
  EXPECT_EQ(form()->Image1()->Picture(), thinMaze);
  QImage uniform;
  // Rendering the engine directly with factor 1.0 must give the shown bitmap: before any
  // photograph is used, every cell is drawn the same.
  RenderMaze(uniform, Engine(), 1.0f);
  EXPECT_EQ(thinMaze, uniform);
  EXPECT_TRUE(crop()->isVisible());
  EXPECT_TRUE(crop()->pictureLoaded());
  // Either of two sample photographs may be loaded, so both sizes are accepted.
  EXPECT_TRUE(form()->sourcePicture().size() == QSize(800, 545) ||
              form()->sourcePicture().size() == QSize(640, 642));
  // Each number is padded to four characters, which is why two spaces stand before 150.
  EXPECT_EQ(crop()->lb_prjsize()->text(), "Project Size:  150 x  150 Pixels");
  EXPECT_TRUE(InCrop<TCropShape>("rect_microp")->isVisible());

  // Shrink the crop by its bottom-right handle, then move it.
  auto* view = InCrop<TCropView>("Img_maincrop");
  const CropRect loaded = crop()->cropRect();
  const QPointF corner(loaded.right, loaded.bottom);
  SendMouse(view, QEvent::MouseButtonPress, corner);
  // Dragging the corner by (-60, -60) shrinks the rectangle from its bottom-right handle.
  SendMouse(view, QEvent::MouseMove, corner - QPointF(60, 60));
  SendMouse(view, QEvent::MouseButtonRelease, corner - QPointF(60, 60));
  const CropRect shrunk = crop()->cropRect();
  EXPECT_EQ(shrunk.left, loaded.left);
  EXPECT_NEAR(shrunk.right, loaded.right - 60, 1.0);
  // Width and height stay equal, matching the square 150 x 150 project.
  EXPECT_NEAR(shrunk.width(), shrunk.height(), 1.0);
  // Pressing at the rectangle's centre, away from the handles, starts a move instead of a resize.
  const QPointF inside(shrunk.left + shrunk.width() / 2, shrunk.top + shrunk.height() / 2);
  SendMouse(view, QEvent::MouseButtonPress, inside);
  SendMouse(view, QEvent::MouseMove, inside + QPointF(25, 15));
  SendMouse(view, QEvent::MouseButtonRelease, inside + QPointF(25, 15));
  // The whole rectangle must shift by (25, 15) with its size unchanged.
  EXPECT_TRUE(testing::SameCrop(crop()->cropRect(), {shrunk.left + 25, shrunk.top + 15,
                                                     shrunk.right + 25, shrunk.bottom + 15}));
  const QImage preview = crop()->cropPreview();
  EXPECT_FALSE(preview.isNull());

  // A slider change reaches the preview.
  InCrop<QSlider>("TrackBar_co")->setValue(30);
  QImage adjusted;
  // The expected preview is built independently from the same preview; 30 stands for TrackBar_co,
  // and the other three arguments stand for the sliders the test leaves untouched.
  AdjustBitmap(preview, adjusted, AdjustmentsFromSliders(0, 30, 100, 0));
  EXPECT_EQ(InCrop<TImageView>("Image_maincropPV")->Picture(), adjusted);

  // "Use Crop": the photograph enters the maze.
  InCrop<QPushButton>("Button6")->click();
  ASSERT_TRUE(fixture.errors.texts.isEmpty()) << fixture.errors.texts.join('\n').toStdString();
  // The cell picture has one pixel per maze cell, 150 x 150 here.
  EXPECT_EQ(form()->cellPicture().size(), QSize(150, 150));
  const QImage pictureMaze = form()->mazeBitmap();
  EXPECT_EQ(form()->Image1()->Picture(), pictureMaze);
  EXPECT_NE(pictureMaze, thinMaze);
  int darkCells = 0;
  int lightCells = 0;
  // Cells with tone under 80 are compared with cells over 200; each group needs more than 50 cells
  // so its average means something, and the dark cells must draw at least 1.5 times as many dark
  // pixels.
  const double overDark = MeanDarkPixelsAround(
      pictureMaze, 20, [](int tone) { return tone < 80; }, &darkCells);
  const double overLight = MeanDarkPixelsAround(
      pictureMaze, 20, [](int tone) { return tone > 200; }, &lightCells);
  ASSERT_GT(darkCells, 50);
  ASSERT_GT(lightCells, 50);
  EXPECT_GT(overDark, overLight * 1.5) << overDark << " vs " << overLight;

  // "Solution".
  ClickMain("Button3");
  EXPECT_GT(testing::CountPixels(form()->mazeBitmap(), kRed), 0);
  // Kept so that the exports below can be shown to leave the maze bitmap as it was.
  const QImage solved = form()->mazeBitmap();

  // "Save Pic ".
  fixture.dialogs.Answer(ProjectFile("road.png"));
  ClickMain("Button2");
  QImageReader saved(ProjectFile("road.png"));
  // QImageReader reports the size from the file's header, so the full 3020-pixel picture is
  // checked without decoding it.
  EXPECT_EQ(saved.size(), QSize(3020, 3020));

  // "Export PLT".
  fixture.dialogs.Answer(ProjectFile("road.plt"));
  ClickMain("Button_export");
  // The export opens the plot dialog, which this helper confirms before the file is written.
  testing::PressPlotExport();
  EXPECT_GT(QFileInfo(ProjectFile("road.plt")).size(), 1000);

  // "PCB GEB", "CodeGen V2".
  ClickMain("Button6");
  fixture.dialogs.Answer(ProjectFile("road.gbr"));
  FindControl<QPushButton>(Windows().FPCB, "Button1")->click();
  EXPECT_GT(QFileInfo(ProjectFile("road.gbr")).size(), 1000);
  EXPECT_TRUE(fixture.errors.texts.isEmpty()) << fixture.errors.texts.join('\n').toStdString();
  EXPECT_EQ(form()->mazeBitmap(), solved);

  // A second maze keeps the picture; "Close" changes nothing.
  const QImage photo = form()->sourcePicture();
  const CropRect usedCrop = crop()->cropRect();
  MakeMaze(10, 10, 5, 7);
  // Equal cache keys mean the very same image data, so the second maze neither reloads nor copies
  // the photograph.
  EXPECT_EQ(form()->sourcePicture().cacheKey(), photo.cacheKey());
  EXPECT_FALSE(form()->firstMaze());
  EXPECT_EQ(crop()->cropRect(), usedCrop);
  EXPECT_EQ(crop()->lb_prjsize()->text(), "Project Size:   10 x   10 Pixels");
  // 10 cells at 5 pixels give (10 + 1) * 5 = 55.
  EXPECT_EQ(form()->mazeBitmap().size(), QSize(55, 55));

  const QImage smallMaze = form()->mazeBitmap();
  ClickMain("BT_NewPrj");
  // Button4 dismisses the dialog; the unchanged cache keys show that no maze was rebuilt and no
  // picture reloaded.
  FindControl<QPushButton>(dialog(), "Button4")->click();
  EXPECT_FALSE(dialog()->isVisible());
  EXPECT_EQ(form()->mazeBitmap().cacheKey(), smallMaze.cacheKey());
  EXPECT_EQ(form()->sourcePicture().cacheKey(), photo.cacheKey());
  EXPECT_EQ(crop()->cropRect(), usedCrop);
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
}

// With no maze made, the crop window works to a 400 x 400 start size; using the crop fills the
// cell picture but builds no bitmap, so firstMaze stays true.
TEST_F(WholeRoadTest, LoadPictureBeforeAnyMazeUsesTheStartSize) {
  ClickMain("bt_loadImageRef");
  EXPECT_EQ(crop()->lb_prjsize()->text(), "Project Size:  400 x  400 Pixels");
  // SavePicture writes a generated 1200 x 900 photograph into the documents folder, and its path
  // is queued as the file dialog's answer.
  fixture.dialogs.Answer(
      testing::SavePicture(fixture.DocumentsPath(), "own.jpg", testing::GradientPhoto(1200, 900)));
  InCrop<QPushButton>("BT_loadmainimage")->click();
  InCrop<QPushButton>("Button6")->click();
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  EXPECT_EQ(form()->cellPicture().size(), QSize(400, 400));
  EXPECT_TRUE(form()->mazeBitmap().isNull());
  EXPECT_TRUE(form()->firstMaze());
}

TEST_F(WholeRoadTest, TheUsersOwnPhotoReplacesTheSample) {
  MakeMaze(40, 30, 10, 99);
  fixture.dialogs.Answer(
      testing::SavePicture(fixture.DocumentsPath(), "half.png", testing::HalfDarkPhoto(800, 600)));
  InCrop<QPushButton>("BT_loadmainimage")->click();
  // The size label reflects the user's 800 x 600 photograph, not the sample.
  EXPECT_EQ(crop()->lb_miSize()->text(), "Picture Size 800x600 Pixels");
  InCrop<QPushButton>("Button6")->click();
  // The crop is centred, so the left half of the cells is dark, the right light.
  EXPECT_LT(Engine().tones[2][15], 50);
  EXPECT_GT(Engine().tones[37][15], 200);
}

}  // namespace
}  // namespace quillon
