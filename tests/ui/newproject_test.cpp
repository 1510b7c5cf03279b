// "Create New Maze" and its "Make Maze" command, and the built-in samples.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>
#include <ostream>
#include <set>

#include "maze/engine.h"
#include "maze/failure.h"
#include "render/renderer.h"
#include "samples/samplepictures.h"
#include "tests/ui/cropsupport.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/imageview.h"
#include "ui/ufMainCrop.h"
#include "ui/ufNewProject.h"

namespace quillon {
namespace {

using testing::FindControl;
using testing::WindowSetFixture;

// Tests the "Create New Maze" dialog opened by the main window's BT_NewPrj button: its controls
// and their layout, the values it keeps between openings, and what Make Maze leaves in the engine,
// the main window and the crop window. NewMazeTest finds controls by object name and sets the
// generator seed before it clicks Button3, so every maze can be rebuilt. SampleForSeed repeats the
// generation on a new engine to predict which built-in sample the first maze loads. DecodedSample
// decodes such a sample straight from OpenSamplePicture so it can be compared. Parameterised
// suites check each control against a table, several seeds, missing or undecodable samples, and
// sample lookup that ignores case.
QImage DecodedSample(const QString& name) {
  const std::unique_ptr<QFile> file = OpenSamplePicture(name);
  QImageReader reader(file.get());
  return reader.read();
}

// The sample the first Make Maze must load for this seed: k is drawn from the
// random source right after the generation.
QString SampleForSeed(int columns, int rows, int difficulty, uint64_t seed) {
  auto engine = std::make_unique<MazeEngine>();
  // The third value, 6, and the size of the grid match what FirstSampleTest passes to SetMaze;
  // with other arguments the random source would be in a different state.
  engine->dims = ProjectDims{columns, rows, 6, columns, rows};
  GenerateMaze(engine->maze, engine->dims, engine->generator, difficulty, seed);
  // Random(2) + 1 gives 1 or 2, which SamplePictureName turns into "pngimage_1" or "pngimage_2",
  // as SampleLookup checks. The draw must come right after GenerateMaze, as it does in the
  // program.
  return SamplePictureName(engine->generator.random.Random(2) + 1);
}

class NewMazeTest : public ::testing::Test {
 protected:
  void SetUp() override { form()->show(); }

  TForm1* form() const { return Windows().Form1; }
  TFnewproject* dialog() const { return Windows().Fnewproject; }
  Tfmaincrop* crop() const { return Windows().fmaincrop; }
  template <typename T>
  T* Find(const char* name) const {
    return FindControl<T>(dialog(), name);
  }
  void Open() { FindControl<QToolButton>(form(), "BT_NewPrj")->click(); }
  // setValue clamps each value to its box's range; for example, the difficulty box only takes 10
  // to 100.
  void SetMaze(int columns, int rows, int cellSize, int difficulty = 25) {
    Find<QSpinBox>("sbhcc")->setValue(columns);
    Find<QSpinBox>("Sbvcc")->setValue(rows);
    Find<QSpinBox>("Sbcellsize")->setValue(cellSize);
    Find<QSpinBox>("SpinBox_MD")->setValue(difficulty);
  }
  void MakeMaze(uint64_t seed) {
    // The seed is set before the click so the same arguments always give the same maze.
    dialog()->SetGeneratorSeed(seed);
    Find<QPushButton>("Button3")->click();
  }

  WindowSetFixture fixture;
};

TEST_F(NewMazeTest, IsAFixedWindowWithItsCaption) {
  Open();
  EXPECT_EQ(dialog()->windowTitle(), "Create New Maze");
  // The minimum and maximum sizes equal the window size, which fixes the window at 245 x 451.
  EXPECT_EQ(dialog()->size(), QSize(245, 451));
  EXPECT_EQ(dialog()->minimumSize(), QSize(245, 451));
  EXPECT_EQ(dialog()->maximumSize(), QSize(245, 451));
  EXPECT_FALSE(dialog()->isModal());
}

// One table row per dialog control. Only spin-box rows use the minimum, maximum and value fields.
struct DialogControl {
  const char* name;
  const char* text;  // caption, label text or edit text
  int minimum;       // spin boxes only
  int maximum;
  int value;
  QRect geometry;  // a label's planned width and height are not checked when 0

  // Lets gtest print a failing row: spin-box rows, marked by a maximum above 0, show their range
  // and value, and all other rows show their text.
  friend std::ostream& operator<<(std::ostream& out, const DialogControl& k) {
    out << k.name;
    if (k.maximum > 0) {
      return out << " " << k.minimum << " to " << k.maximum << " at " << k.value;
    }
    return out << " \"" << k.text << "\"";
  }
};

class DialogControlTest : public NewMazeTest,
                          public ::testing::WithParamInterface<DialogControl> {};

TEST_P(DialogControlTest, HasItsTextRangeDefaultAndPlace) {
  const DialogControl& row = GetParam();
  QWidget* control = Find<QWidget>(row.name);
  ASSERT_NE(control, nullptr);
  // A width of 0 means only the position is checked, for labels whose size depends on their text.
  if (row.geometry.width() > 0) {
    EXPECT_EQ(control->geometry(), row.geometry);
  } else {
    EXPECT_EQ(control->pos(), row.geometry.topLeft());
  }
  if (auto* box = qobject_cast<QSpinBox*>(control)) {
    EXPECT_EQ(box->minimum(), row.minimum);
    EXPECT_EQ(box->maximum(), row.maximum);
    EXPECT_EQ(box->value(), row.value);
    EXPECT_EQ(box->singleStep(), 1);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    EXPECT_EQ(label->text(), row.text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    EXPECT_EQ(edit->text(), row.text);
  } else {
    EXPECT_EQ(qobject_cast<QPushButton*>(control)->text(), row.text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DialogControlTest,
    ::testing::Values(
        DialogControl{"Label3", "Project Name", 0, 0, 0, QRect(8, 16, 233, 17)},
        DialogControl{"Edit_name", "New Maze", 0, 0, 0, QRect(8, 40, 217, 22)},
        DialogControl{"Label5", "Dimension", 0, 0, 0, QRect(8, 80, 217, 17)},
        DialogControl{"Label1", "Horizontal Cell Count", 0, 0, 0, QRect(24, 104, 0, 0)},
        DialogControl{"sbhcc", "", 10, 400, 150, QRect(24, 128, 121, 22)},
        DialogControl{"Label2", "Vertical Cell Count", 0, 0, 0, QRect(24, 160, 0, 0)},
        DialogControl{"Sbvcc", "", 10, 400, 150, QRect(24, 184, 121, 22)},
        DialogControl{"Label6", "Cell Size (pixels)", 0, 0, 0, QRect(24, 216, 0, 0)},
        DialogControl{"Sbcellsize", "", 5, 40, 20, QRect(24, 240, 121, 22)},
        DialogControl{"Label4", "Difficult Level ( 1 to 99)", 0, 0, 0, QRect(24, 272, 0, 0)},
        DialogControl{"SpinBox_MD", "", 10, 100, 25, QRect(24, 296, 121, 22)},
        DialogControl{"Label7", "Seed", 0, 0, 0, QRect(24, 328, 0, 0)},
        DialogControl{"Edit_seed", "", 0, 0, 0, QRect(24, 352, 201, 22)},
        DialogControl{"Button3", "Make Maze", 0, 0, 0, QRect(24, 392, 121, 41)},
        DialogControl{"Button4", "Close", 0, 0, 0, QRect(160, 392, 73, 41)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(NewMazeTest, KeepsItsValuesBetweenOpenings) {
  Open();
  SetMaze(33, 44, 7, 60);
  Find<QLineEdit>("Edit_name")->setText("Harbour");
  // Close hides the dialog, and reopening it must show the earlier entries unchanged.
  Find<QPushButton>("Button4")->click();
  EXPECT_FALSE(dialog()->isVisible());
  Open();
  EXPECT_EQ(Find<QSpinBox>("sbhcc")->value(), 33);
  EXPECT_EQ(Find<QSpinBox>("Sbvcc")->value(), 44);
  EXPECT_EQ(Find<QSpinBox>("Sbcellsize")->value(), 7);
  EXPECT_EQ(Find<QSpinBox>("SpinBox_MD")->value(), 60);
  EXPECT_EQ(Find<QLineEdit>("Edit_name")->text(), "Harbour");
}

TEST_F(NewMazeTest, MakeMazeFillsTheProjectAndShowsAThinWalledMaze) {
  Open();
  SetMaze(24, 18, 9);
  MakeMaze(41);

  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  const ProjectDims& dims = Engine().dims;
  EXPECT_EQ(dims.columns, 24);
  EXPECT_EQ(dims.rows, 18);
  // The picture size is set equal to the cell counts.
  EXPECT_EQ(dims.pictureWidth, 24);
  EXPECT_EQ(dims.pictureHeight, 18);
  EXPECT_EQ(dims.cellSize, 9);
  // Every tone, not only the live area's, is white.
  EXPECT_EQ(Engine().tones[0][0], kWhiteTone);
  EXPECT_EQ(Engine().tones[1000][1000], kWhiteTone);
  // The bitmap is one cell larger each way than the grid: (24 + 1) x 9 = 225 by (18 + 1) x 9 =
  // 171, the same size as the image's layout.
  EXPECT_EQ(form()->mazeBitmap().size(), QSize(25 * 9, 19 * 9));
  QImage expected;
  RenderMaze(expected, Engine(), 1.0f);
  EXPECT_EQ(form()->mazeBitmap(), expected);
  EXPECT_EQ(form()->Image1()->Picture(), form()->mazeBitmap());
  EXPECT_EQ(form()->Image1()->LayoutSize(), QSize(225, 171));

  // Each count is padded to a width of four, so 24 shows as "  24".
  EXPECT_EQ(crop()->lb_prjsize()->text(), "Project Size:   24 x   18 Pixels");
  EXPECT_TRUE(crop()->isVisible());
  EXPECT_EQ(crop()->parentWidget(), form());
  EXPECT_TRUE(crop()->isWindow());
  EXPECT_FALSE(dialog()->isVisible());
}

class FirstSampleTest : public NewMazeTest, public ::testing::WithParamInterface<uint64_t> {};

// The first maze of a run loads the sample picked by the draw after generation, and clears
// firstMaze so that later mazes load nothing.
TEST_P(FirstSampleTest, TheFirstMazeLoadsTheSampleDrawnAfterTheGeneration) {
  Open();
  SetMaze(20, 15, 6, 40);
  MakeMaze(GetParam());

  ASSERT_TRUE(fixture.errors.texts.isEmpty()) << fixture.errors.texts.join('\n').toStdString();
  const QString name = SampleForSeed(20, 15, 40, GetParam());
  EXPECT_EQ(form()->sourcePicture(), DecodedSample(name)) << name.toStdString();
  EXPECT_TRUE(crop()->pictureLoaded());
  EXPECT_FALSE(form()->firstMaze());
  const QSize size = form()->sourcePicture().size();
  EXPECT_EQ(crop()->lb_miSize()->text(),
            QStringLiteral("Picture Size %1x%2 Pixels").arg(size.width()).arg(size.height()));
  EXPECT_FALSE(form()->cropViewPicture().isNull());
  EXPECT_GT(crop()->cropRect().width(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstSampleTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

// Seeds 1 to 6 between them pick both samples, so FirstSampleTest covers each sample at least
// once.
TEST(SampleDraw, TheSeedsAboveReachBothSamples) {
  std::set<QString> names;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    names.insert(SampleForSeed(20, 15, 40, seed));
  }
  EXPECT_EQ(names.size(), 2u);
}

TEST_F(NewMazeTest, ASecondMazeLeavesTheCropWindowsPicture) {
  Open();
  SetMaze(20, 15, 6);
  MakeMaze(7);
  const QImage sample = form()->sourcePicture();
  const CropRect crop1 = crop()->cropRect();
  Open();
  SetMaze(10, 10, 5);
  MakeMaze(8);

  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  // An equal cacheKey means the very same image data, not just equal pixels, so the second maze
  // did not load the picture again.
  EXPECT_EQ(form()->sourcePicture().cacheKey(), sample.cacheKey());
  EXPECT_EQ(crop()->cropRect(), crop1);
  // (10 + 1) x 5 = 55 each way.
  EXPECT_EQ(form()->mazeBitmap().size(), QSize(55, 55));
  EXPECT_EQ(crop()->lb_prjsize()->text(), "Project Size:   10 x   10 Pixels");
}

// With firstMaze false, Make Maze must keep the picture the user loaded rather than replace it
// with a sample.
TEST_F(NewMazeTest, AUsersPictureStaysThroughTheFirstMaze) {
  form()->setFirstMaze(false);  // as after an earlier maze of this run
  crop()->LoadPictureFromFile(
      testing::SavePicture(fixture.DocumentsPath(), "own.png", testing::GradientPhoto(300, 200)));
  const QImage own = form()->sourcePicture();
  Open();
  SetMaze(20, 15, 6);
  MakeMaze(9);
  EXPECT_EQ(form()->sourcePicture().cacheKey(), own.cacheKey());
}

TEST_F(NewMazeTest, CloseChangesNothing) {
  Open();
  SetMaze(20, 15, 6);
  MakeMaze(10);
  const QImage maze = form()->mazeBitmap();
  const CropRect cropBefore = crop()->cropRect();
  const QString label = crop()->lb_prjsize()->text();
  Open();
  SetMaze(30, 30, 8);
  // Close after changing the values neither regenerates the maze nor touches the crop window.
  Find<QPushButton>("Button4")->click();
  EXPECT_FALSE(dialog()->isVisible());
  EXPECT_EQ(form()->mazeBitmap().cacheKey(), maze.cacheKey());
  EXPECT_EQ(Engine().dims.columns, 20);
  EXPECT_EQ(crop()->cropRect(), cropBefore);
  EXPECT_EQ(crop()->lb_prjsize()->text(), label);
  EXPECT_TRUE(crop()->isVisible());
}

TEST_F(NewMazeTest, TheProjectNameChangesNothing) {
  Open();
  SetMaze(20, 15, 6);
  MakeMaze(11);
  const QImage first = form()->mazeBitmap();
  Open();
  Find<QLineEdit>("Edit_name")->setText("Something else entirely");
  // The same seed and size give the same bitmap, so the project name plays no part in generation.
  MakeMaze(11);
  EXPECT_EQ(form()->mazeBitmap(), first);
}

// With the samples missing or broken the maze is still made and shown, and
// the command stops there.
class BrokenSampleTest : public NewMazeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BrokenSampleTest, ReportsItAndStopsAfterShowingTheMaze) {
  QTemporaryDir samples;
  // An empty parameter leaves the folder empty. Otherwise both sample names, in mixed case, are
  // written holding bytes that are not a picture.
  if (*GetParam() != '\0') {
    for (const char* name : {"PngImage_1", "pngIMAGE_2"}) {
      testing::WriteBytes(samples.path(), name, GetParam());
    }
  }
  // Points sample lookup at the temporary folder for the length of this test.
  ScopedSampleFolder folder(samples.path());
  Open();
  SetMaze(20, 15, 6);
  MakeMaze(12);

  ASSERT_EQ(fixture.errors.texts.size(), 1);
  EXPECT_TRUE(fixture.errors.texts[0].contains("pngimage_", Qt::CaseInsensitive))
      << fixture.errors.texts[0].toStdString();
  // The maze is still shown at (20 + 1) x 6 by (15 + 1) x 6, but firstMaze stays set, the crop
  // window stays hidden and the dialog stays open.
  EXPECT_EQ(form()->mazeBitmap().size(), QSize(21 * 6, 16 * 6));
  EXPECT_EQ(form()->Image1()->Picture(), form()->mazeBitmap());
  EXPECT_TRUE(form()->firstMaze());
  EXPECT_FALSE(crop()->pictureLoaded());
  EXPECT_EQ(crop()->lb_prjsize()->text(), "Mosaic Size");
  EXPECT_FALSE(crop()->isVisible());
  EXPECT_TRUE(dialog()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Samples, BrokenSampleTest, ::testing::Values("", "not a picture"),
                         [](const auto& row) {
                           return std::string(*row.param == '\0' ? "Missing" : "Undecodable");
                         });

// One sample's name as looked up, with the size and alpha channel it must decode to.
struct SampleLook {
  const char* name;
  QSize size;
  bool alpha;

  friend std::ostream& operator<<(std::ostream& out, const SampleLook& k) {
    return out << k.name << " " << k.size.width() << "x" << k.size.height()
               << (k.alpha ? " with alpha" : " opaque");
  }
};

class SampleLookupTest : public ::testing::TestWithParam<SampleLook> {};

// Upper-, lower- and mixed-case spellings of a name must all reach the same file.
TEST_P(SampleLookupTest, FindsTheSampleWithoutRegardToCase) {
  const QImage sample = DecodedSample(QString::fromLatin1(GetParam().name));
  EXPECT_EQ(sample.size(), GetParam().size);
  EXPECT_EQ(sample.hasAlphaChannel(), GetParam().alpha);
}

INSTANTIATE_TEST_SUITE_P(Names, SampleLookupTest,
                         ::testing::Values(SampleLook{"pngimage_1", {800, 545}, true},
                                           SampleLook{"PNGIMAGE_1", {800, 545}, true},
                                           SampleLook{"PngImage_2", {640, 642}, false},
                                           SampleLook{"pngimage_2", {640, 642}, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SampleLookup, OtherNamesAreNotFound) {
  // Only the exact names match: no missing number, other number, extension or empty name is found.
  for (const char* name : {"pngimage_3", "pngimage_", "pngimage_10", "PNGIMAGE_1.png", ""}) {
    EXPECT_TRUE(FindSamplePicture(QString::fromLatin1(name)).isEmpty()) << name;
  }
  // An unknown name makes OpenSamplePicture throw Failure.
  EXPECT_THROW(OpenSamplePicture(QStringLiteral("pngimage_3")), Failure);
  EXPECT_EQ(SamplePictureName(2), "pngimage_2");
}

}  // namespace
}  // namespace quillon
