// Projects in the windows: saving, opening, the unsaved mark and the close
// question, recent projects, the seed box and the maze's facts; and the same
// project made into files by the program and by quillon-cli.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "maze/engine.h"
#include "maze/mazeseed.h"
#include "maze/mazestats.h"
#include "project/projectfile.h"
#include "tests/ui/cropsupport.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/cropcontrols.h"
#include "ui/imageview.h"
#include "ui/projectcommands.h"
#include "ui/recentprojects.h"
#include "ui/statusline.h"
#include "ui/ufMainCrop.h"
#include "ui/ufNewProject.h"
#include "ui/ufPCB.h"

namespace quillon {
namespace {

using testing::FindControl;
using testing::FinishWork;
using testing::SendMouse;
using testing::WindowSetFixture;

// A file that cannot be opened reads as an empty array, so the callers also check for emptiness
// where a missing file must not pass.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything of a maze that saving and opening must keep.
struct MazeState {
  // The grids are held by pointer, which makes a MazeState move-only; Now returns it by value.
  std::unique_ptr<MazeGrid> maze = std::make_unique<MazeGrid>();
  std::unique_ptr<ToneGrid> tones = std::make_unique<ToneGrid>();
  ProjectDims dims;
  QImage picture;
  QImage cells;

  // Copies all kCellCount cells of both grids, not just the used columns and rows. It also takes
  // deep copies of the two pictures, so later changes to the form leave the snapshot as it was.
  // The const_cast is needed because the picture accessors are called on a non-const form.
  static MazeState Now(const TForm1& form) {
    MazeState state;
    const MazeEngine& engine = Engine();
    state.dims = engine.dims;
    std::copy_n(engine.maze.data(), MazeGrid::kCellCount, state.maze->data());
    std::copy_n(engine.tones.data(), ToneGrid::kCellCount, state.tones->data());
    state.picture = const_cast<TForm1&>(form).mazeBitmap().copy();
    state.cells = const_cast<TForm1&>(form).cellPicture().copy();
    return state;
  }

  ::testing::AssertionResult SameAs(const MazeState& other) const {
    if (dims.columns != other.dims.columns || dims.rows != other.dims.rows ||
        dims.cellSize != other.dims.cellSize) {
      return ::testing::AssertionFailure() << "other dimensions";
    }
    // The grids are indexed column first, then row.
    for (int c = 0; c < dims.columns; ++c) {
      for (int r = 0; r < dims.rows; ++r) {
        if (!((*maze)[c][r] == (*other.maze)[c][r])) {
          return ::testing::AssertionFailure() << "cell " << c << "," << r << " differs";
        }
        if ((*tones)[c][r] != (*other.tones)[c][r]) {
          return ::testing::AssertionFailure() << "tone " << c << "," << r << " differs";
        }
      }
    }
    if (picture != other.picture) {
      return ::testing::AssertionFailure() << "the maze pictures differ";
    }
    if (cells != other.cells) {
      return ::testing::AssertionFailure() << "the cell pictures differ";
    }
    return ::testing::AssertionSuccess();
  }
};

class ProjectWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form()->show();
    // Each call to the clock adds 1000 to now and returns it, so the first reading is 51'000 and
    // every later one is higher.
    crop()->SetClock([this] { return now += 1000; });
  }
  TForm1* form() const { return Windows().Form1; }
  Tfmaincrop* crop() const { return Windows().fmaincrop; }
  TFnewproject* dialog() const { return Windows().Fnewproject; }
  // Each click is followed by FinishWork, so the checks that come after it see the click's result.
  void ClickMain(const char* name) {
    FindControl<QToolButton>(form(), name)->click();
    FinishWork();
  }
  void UseCrop() {
    FindControl<QPushButton>(crop(), "Button6")->click();
    FinishWork();
  }
  // The wall factor is the position divided by 20: 14 gives 0.7 and 10 gives 0.5, as the tests
  // below check.
  void SetWallSlider(int position) {
    FindControl<QSlider>(form(), "TrackBar2")->setValue(position);
    FinishWork();
  }
  template <typename T>
  T* InDialog(const char* name) const {
    return FindControl<T>(dialog(), name);
  }
  QString ProjectFile(const QString& name) const {
    return QDir(fixture.ProjectsPath()).filePath(name);
  }
  // The facts the status line shows: its rows on lines of their own.
  QString StatusLine() const { return FindControl<TStatusLine>(form(), "statusLine")->FactsText(); }
  // Takes the digits after the whole word "seed". With no match it gives an empty string, which
  // the tests treat as no seed shown. The pattern is static, so it is built only once.
  QString ShownSeed() const {
    static const QRegularExpression seed(QStringLiteral("\\bseed (\\d+)\\b"));
    return seed.match(StatusLine()).captured(1);
  }
  void ExpectNoErrors() const {
    EXPECT_TRUE(fixture.errors.texts.isEmpty()) << fixture.errors.texts.join('\n').toStdString();
  }

  // An empty seed leaves the seed to the clock. Button3 of the new-project dialog makes the maze.
  void MakeMaze(int columns, int rows, int cellSize, const QString& seed,
                const QString& name = QStringLiteral("Harbour")) {
    ClickMain("BT_NewPrj");
    InDialog<QLineEdit>("Edit_name")->setText(name);
    InDialog<QSpinBox>("sbhcc")->setValue(columns);
    InDialog<QSpinBox>("Sbvcc")->setValue(rows);
    InDialog<QSpinBox>("Sbcellsize")->setValue(cellSize);
    InDialog<QLineEdit>("Edit_seed")->setText(seed);
    InDialog<QPushButton>("Button3")->click();
    FinishWork();
  }

  // Crop by the bottom-right handle and move a slider, then "Use Crop".
  void CropAndUse() {
    // The drag moves the corner by a fractional offset. Contrast is set to 23 and exposure to -17,
    // positions that reappear in the PhotoSliders check after opening.
    auto* view = FindControl<TCropView>(crop(), "Img_maincrop");
    const CropRect loaded = crop()->cropRect();
    const QPointF corner(loaded.right, loaded.bottom);
    SendMouse(view, QEvent::MouseButtonPress, corner);
    SendMouse(view, QEvent::MouseMove, corner - QPointF(47.3, 31.9));
    SendMouse(view, QEvent::MouseButtonRelease, corner - QPointF(47.3, 31.9));
    FindControl<QSlider>(crop(), "TrackBar_co")->setValue(23);
    FindControl<QSlider>(crop(), "TrackBar_ex")->setValue(-17);
    UseCrop();
  }

  // The answer is given before the click. When the project already has its file, the button saves
  // without a dialog, as SaveWritesToTheProjectsOwnFileAndSaveAsAsks checks.
  void SaveProjectAs(const QString& path) {
    fixture.dialogs.Answer(path);
    ClickMain("BT_SaveProject");
  }
  void OpenProjectFrom(const QString& path) {
    fixture.dialogs.Answer(path);
    ClickMain("BT_OpenProject");
  }

  WindowSetFixture fixture;
  qint64 now = 50'000;
};

// ---- The seed box and the maze's facts ------------------------------------------

TEST_F(ProjectWindowTest, ATypedSeedMakesTheSameMazeAfterAnyOther) {
  MakeMaze(30, 20, 6, QStringLiteral("4611686018427387911"));
  ExpectNoErrors();
  const MazeState first = MazeState::Now(*form());
  EXPECT_EQ(Engine().generator.random.seed(), 4611686018427387911ULL);

  // The maze made from the clock in between must not change what the typed seed gives next.
  MakeMaze(30, 20, 6, QString());  // another maze, from the clock
  MakeMaze(30, 20, 6, QStringLiteral("4611686018427387911"));
  // The third maze, from the typed seed again, must match the first in every cell, tone and
  // picture.
  EXPECT_TRUE(MazeState::Now(*form()).SameAs(first));

  // What a fresh generator makes from that seed and the direction it carries.
  auto engine = std::make_unique<MazeEngine>();
  engine->dims = ProjectDims{30, 20, 6, 30, 20};
  engine->generator.lastDirection = Direction::Up;
  GenerateMaze(engine->maze, engine->dims, engine->generator, 25, 4611686018427387911ULL);
  // Every cell of the 30 x 20 grid must match the maze the window made; the assertion stops at the
  // first difference and names its column and row.
  for (int c = 0; c < 30; ++c) {
    for (int r = 0; r < 20; ++r) {
      ASSERT_EQ(engine->maze[c][r], (*first.maze)[c][r]) << c << "," << r;
    }
  }
}

TEST_F(ProjectWindowTest, AClockMazesSeedShownInTheStatusLineMakesItAgain) {
  MakeMaze(25, 25, 6, QString());
  MakeMaze(25, 25, 6, QString());  // starts where the first one ended
  const MazeState shown = MazeState::Now(*form());
  const QString seed = ShownSeed();
  ASSERT_FALSE(seed.isEmpty()) << StatusLine().toStdString();
  // Typing the seed read back from the status line must rebuild the second maze exactly, cells,
  // tones and pictures alike.
  MakeMaze(25, 25, 6, seed);
  EXPECT_TRUE(MazeState::Now(*form()).SameAs(shown)) << seed.toStdString();
}

TEST_F(ProjectWindowTest, TheStatusLineShowsTheSeedAndHowHardTheMazeIs) {
  // Before any maze there is no seed to show or copy.
  EXPECT_FALSE(StatusLine().contains("seed"));
  EXPECT_FALSE(FindControl<QToolButton>(form(), "copySeed")->isEnabled());
  MakeMaze(40, 30, 6, QStringLiteral("7"));
  const MazeStatistics statistics = MeasureMaze(Engine().maze, Engine().dims);
  // The size and seed on the first row, how hard the maze is on the second.
  const QStringList rows = StatusLine().split('\n');
  ASSERT_EQ(rows.size(), 2) << StatusLine().toStdString();
  EXPECT_TRUE(rows[0].contains("seed 7")) << rows[0].toStdString();
  // The second row is exactly the text DescribeMaze gives for statistics measured on the engine's
  // maze.
  EXPECT_EQ(rows[1], QString::fromStdString(DescribeMaze(statistics)));
  EXPECT_TRUE(StatusLine().contains("dead ends"));
  for (const char* row : {"statusFacts", "statusDifficulty"}) {
    EXPECT_TRUE(FindControl<QLabel>(form(), row)->textInteractionFlags() &
                Qt::TextSelectableByMouse)
        << row;
  }
  // The clipboard is filled beforehand, so reading "7" afterwards proves that copySeed wrote it.
  QApplication::clipboard()->setText(QStringLiteral("something else"));
  ClickMain("copySeed");
  EXPECT_EQ(QApplication::clipboard()->text(), "7");
}

TEST_F(ProjectWindowTest, ASeedThatIsNotAWholeNumberChangesNothing) {
  MakeMaze(20, 20, 6, QStringLiteral("3"));
  const MazeState before = MazeState::Now(*form());
  // This seed is one more than the largest the error message allows, so it is refused before any
  // maze is made.
  MakeMaze(30, 30, 6, QStringLiteral("18446744073709551616"));
  EXPECT_EQ(fixture.errors.texts,
            QStringList{"The seed must be a whole number from 0 to 18446744073709551615."});
  EXPECT_TRUE(MazeState::Now(*form()).SameAs(before));
  // After the refusal the dialog stays open and the earlier maze is kept.
  EXPECT_TRUE(dialog()->isVisible());
  // Letters cannot even be typed.
  auto* seedBox = InDialog<QLineEdit>("Edit_seed");
  seedBox->clear();
  // The box drops the letters as they are typed, leaving only the digits "123".
  QTest::keyClicks(seedBox, "12ab3");
  EXPECT_EQ(seedBox->text(), "123");
}

TEST_F(ProjectWindowTest, TheWindowsKeepTheRangesProjectsKeep) {
  const std::pair<const char*, WholeRange> boxes[] = {{"sbhcc", kColumnRange},
                                                      {"Sbvcc", kRowRange},
                                                      {"Sbcellsize", kCellSizeRange},
                                                      {"SpinBox_MD", kDifficultyRange}};
  // Each new-project box must have exactly the limits of the range constant paired with it.
  for (const auto& [name, range] : boxes) {
    EXPECT_EQ(InDialog<QSpinBox>(name)->minimum(), range.low) << name;
    EXPECT_EQ(InDialog<QSpinBox>(name)->maximum(), range.high) << name;
  }
  const std::pair<const char*, WholeRange> sliders[] = {{"TrackBar_br", kBrightnessRange},
                                                        {"TrackBar_co", kContrastRange},
                                                        {"TrackBar_sa", kSaturationRange},
                                                        {"TrackBar_ex", kExposureRange}};
  // The crop window's sliders are checked the same way.
  for (const auto& [name, range] : sliders) {
    EXPECT_EQ(FindControl<QSlider>(crop(), name)->minimum(), range.low) << name;
    EXPECT_EQ(FindControl<QSlider>(crop(), name)->maximum(), range.high) << name;
  }
}

// ---- Saving and opening ---------------------------------------------------------

TEST_F(ProjectWindowTest, SavedAndOpenedTheMazeTonesAndPictureAreTheSame) {
  // The maze, tones, pictures, wall factor, crop, sliders and faithful-tones box are all set away
  // from their starting state, so a value lost in saving or opening would show.
  MakeMaze(60, 45, 9, QString());
  QCheckBox* faithful = FindControl<QCheckBox>(crop(), "cb_faithfulTones");
  faithful->setChecked(true);
  CropAndUse();
  SetWallSlider(14);     // 0.7
  ClickMain("Button3");  // "Solution"
  ExpectNoErrors();
  const MazeState saved = MazeState::Now(*form());
  // The crop in photo pixels is taken before saving, to compare with the crop after opening.
  const PixelRect usedCrop = crop()->CropInPhoto();
  fixture.dialogs.Answer(ProjectFile("before.png"));
  // Button2 writes the maze picture to the answered path. The same is done after opening, and the
  // two files must be byte for byte equal.
  ClickMain("Button2");

  const QString path = ProjectFile("harbour.quillon");
  SaveProjectAs(path);
  ExpectNoErrors();
  ASSERT_TRUE(QFile::exists(path));
  // The save dialog starts at the project's name plus ".quillon" in the projects folder.
  EXPECT_EQ(fixture.dialogs.saveRequests.back().startFolder.toStdString(),
            ProjectFile("Harbour.quillon").toStdString());
  EXPECT_EQ(fixture.dialogs.saveRequests.back().defaultSuffix, "quillon");

  // Change everything, then open the project again.
  MakeMaze(20, 20, 5, QStringLiteral("1"), QStringLiteral("Other"));
  crop()->LoadPictureFromFile(
      testing::SavePicture(fixture.DocumentsPath(), "other.png", testing::HalfDarkPhoto(90, 60)));
  SetWallSlider(20);
  faithful->setChecked(false);
  // "Other" was never saved, so opening asks about it first.
  OpenProjectFrom(path);
  ExpectNoErrors();
  EXPECT_TRUE(faithful->isChecked());

  EXPECT_TRUE(MazeState::Now(*form()).SameAs(saved));
  EXPECT_EQ(form()->Image1()->Picture(), saved.picture);
  EXPECT_EQ(form()->wallThicknessFactor(), 0.7f);
  EXPECT_EQ(FindControl<QSlider>(form(), "TrackBar2")->value(), 14);
  EXPECT_EQ(crop()->CropInPhoto(), usedCrop);
  EXPECT_EQ(crop()->SliderPositions(), (PhotoSliders{0, 23, 100, -17}));
  EXPECT_TRUE(crop()->pictureLoaded());
  // The project size is the maze's columns by rows, 60 x 45.
  EXPECT_EQ(crop()->lb_prjsize()->text(), "Project Size:   60 x   45 Pixels");
  fixture.dialogs.Answer(ProjectFile("after.png"));
  ClickMain("Button2");
  EXPECT_EQ(Contents(ProjectFile("after.png")), Contents(ProjectFile("before.png")));

  // The title takes the file's base name; "[*]" is the placeholder Qt replaces with the unsaved
  // mark.
  EXPECT_EQ(form()->windowTitle(), "harbour[*] - Quillon 2026");
  EXPECT_FALSE(form()->isWindowModified());
  // Opening over the unsaved "Other" asked first (and was told to discard it).
  EXPECT_EQ(fixture.questions.asked.join(',').toStdString(), "Other");
}

TEST_F(ProjectWindowTest, UsingTheCropAgainAfterOpeningGivesTheSameTones) {
  MakeMaze(50, 40, 6, QString());
  CropAndUse();
  const MazeState saved = MazeState::Now(*form());
  SaveProjectAs(ProjectFile("again.quillon"));
  MakeMaze(50, 40, 6, QString());
  OpenProjectFrom(ProjectFile("again.quillon"));
  // Using the crop again after opening must rebuild the same tones and pictures, and it leaves the
  // window unmodified.
  UseCrop();
  EXPECT_TRUE(MazeState::Now(*form()).SameAs(saved));
  EXPECT_FALSE(form()->isWindowModified());
}

TEST_F(ProjectWindowTest, APhotoNotYetUsedComesBackInTheCropWindowWithWhiteTones) {
  MakeMaze(30, 30, 6, QStringLiteral("5"));  // the sample photo, not used
  const QString other =
      testing::SavePicture(fixture.DocumentsPath(), "beach.png", testing::GradientPhoto(300, 200));
  crop()->LoadPictureFromFile(other);
  auto* view = FindControl<TCropView>(crop(), "Img_maincrop");
  const CropRect loaded = crop()->cropRect();
  // Dragging the top-left corner 30 units inward changes the crop of a photo that has not been
  // used yet.
  SendMouse(view, QEvent::MouseButtonPress, QPointF(loaded.left, loaded.top));
  SendMouse(view, QEvent::MouseMove, QPointF(loaded.left + 30, loaded.top + 30));
  SendMouse(view, QEvent::MouseButtonRelease, QPointF(loaded.left + 30, loaded.top + 30));
  const PixelRect cropInPhoto = crop()->CropInPhoto();
  const MazeState saved = MazeState::Now(*form());
  SaveProjectAs(ProjectFile("waiting.quillon"));

  MakeMaze(30, 30, 6, QStringLiteral("6"));
  CropAndUse();
  OpenProjectFrom(ProjectFile("waiting.quillon"));
  ExpectNoErrors();
  EXPECT_TRUE(MazeState::Now(*form()).SameAs(saved));
  // The unused photo leaves no cell picture, and a sample cell keeps the white tone.
  EXPECT_TRUE(form()->cellPicture().isNull());
  EXPECT_EQ(Engine().tones[3][3], kWhiteTone);
  EXPECT_EQ(form()->sourcePicture().size(), QSize(300, 200));
  // The photo keeps its 300 x 200 size and the exact crop it had when saved.
  EXPECT_EQ(crop()->CropInPhoto(), cropInPhoto);
  EXPECT_FALSE(form()->isWindowModified());
}

TEST_F(ProjectWindowTest, AProjectWithoutAPhotoEmptiesTheCropWindow) {
  Project plain;
  plain.name = QStringLiteral("Plain");
  // The project is written straight to a file with no photo. Its seed of 99 must reappear in the
  // status line.
  plain.maze = MazeRecipe{12, 10, 8, 40, 99, Direction::Left};
  const QString path = ProjectFile("plain.quillon");
  WriteProjectFile(path, plain, MazeStatistics{});
  MakeMaze(20, 20, 6, QStringLiteral("2"));  // loads the sample photo
  OpenProjectFrom(path);
  ExpectNoErrors();
  EXPECT_TRUE(form()->sourcePicture().isNull());
  EXPECT_FALSE(crop()->pictureLoaded());
  // 12 columns and 10 rows of 8-pixel cells give a picture of (12 + 1) x 8 = 104 by (10 + 1) x 8 =
  // 88 pixels.
  EXPECT_EQ(form()->mazeBitmap().size(), QSize(13 * 8, 11 * 8));
  EXPECT_FALSE(form()->isWindowModified());
  EXPECT_EQ(ShownSeed(), "99");
}

TEST_F(ProjectWindowTest, ADamagedProjectIsRefusedAndNothingChanges) {
  MakeMaze(20, 20, 6, QStringLiteral("4"));
  SaveProjectAs(ProjectFile("kept.quillon"));
  const MazeState before = MazeState::Now(*form());
  const QString title = form()->windowTitle();
  // The file holds only a few leading bytes and some text. Opening it must give exactly one error
  // and change nothing.
  const QString damaged = testing::WriteBytes(fixture.ProjectsPath(), "damaged.quillon",
                                              "PK\x03\x04 nothing else of a zip archive");
  OpenProjectFrom(damaged);
  ASSERT_EQ(fixture.errors.texts.size(), 1);
  EXPECT_EQ(fixture.errors.texts[0],
            "Cannot open \"" + QDir::toNativeSeparators(damaged) + "\": it is not a zip archive");
  EXPECT_TRUE(MazeState::Now(*form()).SameAs(before));
  EXPECT_EQ(form()->windowTitle(), title);
  // The refused file must not be added to recent projects.
  EXPECT_FALSE(RecentProjects::Paths().contains(QFileInfo(damaged).absoluteFilePath()));
}

TEST_F(ProjectWindowTest, SavingBeforeAnyMazeSaysWhatToDo) {
  ClickMain("BT_SaveProject");
  EXPECT_EQ(fixture.errors.texts,
            QStringList{"There is no maze to save yet. Make one with \"New\" first."});
  // The error comes before any save dialog is shown.
  EXPECT_TRUE(fixture.dialogs.saveRequests.empty());
}

TEST_F(ProjectWindowTest, SaveWritesToTheProjectsOwnFileAndSaveAsAsks) {
  MakeMaze(20, 20, 6, QStringLiteral("8"), QStringLiteral("Bay: north/south"));
  SaveProjectAs(ProjectFile("bay.quillon"));
  // Each ':' and '/' in the project name becomes '_' in the suggested file name.
  EXPECT_EQ(fixture.dialogs.saveRequests.front().startFolder,
            ProjectFile("Bay_ north_south.quillon"));
  SetWallSlider(10);
  ClickMain("BT_SaveProject");  // no question: the project has its file
  EXPECT_EQ(fixture.dialogs.saveRequests.size(), 1U);
  // Slider position 10 is saved as a wall thickness of 0.5.
  EXPECT_EQ(ReadProjectFile(ProjectFile("bay.quillon")).project.wallThickness, 0.5f);

  fixture.dialogs.Answer(ProjectFile("copy.quillon"));
  // "Save as" always asks for a file, even though the project already has one. The title and the
  // stored project name then take the new file's base name.
  form()->findChild<QAction*>("saveProjectAs")->trigger();
  FinishWork();
  EXPECT_EQ(fixture.dialogs.saveRequests.size(), 2U);
  EXPECT_EQ(form()->windowTitle(), "copy[*] - Quillon 2026");
  EXPECT_EQ(ReadProjectFile(ProjectFile("copy.quillon")).project.name, "copy");
}

TEST_F(ProjectWindowTest, TheButtonsHaveTheirShortcuts) {
  EXPECT_EQ(FindControl<QToolButton>(form(), "BT_OpenProject")->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(FindControl<QToolButton>(form(), "BT_SaveProject")->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  EXPECT_EQ(FindControl<QToolButton>(form(), "BT_OpenProject")->text(), "Open Project");
  EXPECT_EQ(FindControl<QToolButton>(form(), "BT_SaveProject")->text(), "Save Project");
}

TEST_F(ProjectWindowTest, NoToolbarControlsOverlap) {
  QList<QWidget*> controls;
  for (const char* name : {"BT_NewPrj", "BT_OpenProject", "BT_SaveProject", "Button3", "Button2",
                           "Button6", "TrackBar2", "track_mainscale", "BT_about"}) {
    controls.push_back(FindControl<QWidget>(form(), name));
  }
  for (qsizetype i = 1; i < controls.size(); ++i) {
    // geometry().right() is the last pixel column a control covers, so each x must be strictly
    // greater for neighbours not to share a column.
    EXPECT_GT(controls[i]->x(), controls[i - 1]->geometry().right())
        << controls[i]->objectName().toStdString();
  }
}

// ---- The unsaved mark, the close question, recent projects -------------------------

TEST_F(ProjectWindowTest, TheTitleMarksUnsavedChanges) {
  EXPECT_EQ(form()->windowTitle(), "Quillon 2026");
  MakeMaze(20, 20, 6, QStringLiteral("9"), QStringLiteral("Dunes"));
  EXPECT_EQ(form()->windowTitle(), "Dunes[*] - Quillon 2026");
  EXPECT_TRUE(form()->isWindowModified());
  SaveProjectAs(ProjectFile("dunes.quillon"));
  EXPECT_FALSE(form()->isWindowModified());

  SetWallSlider(12);
  EXPECT_TRUE(form()->isWindowModified());
  // The mark clears when the value returns to the saved one, so it follows a comparison with the
  // saved state rather than a flag that any change sets.
  SetWallSlider(20);  // back as saved
  EXPECT_FALSE(form()->isWindowModified());
  // Showing the solution also counts as a change.
  ClickMain("Button3");
  EXPECT_TRUE(form()->isWindowModified());
  SaveProjectAs(ProjectFile("dunes.quillon"));
  // The photo waits in the crop window, unused: moving its crop is a change.
  FindControl<QSlider>(crop(), "TrackBar_br")->setValue(10);
  EXPECT_TRUE(form()->isWindowModified());
}

TEST_F(ProjectWindowTest, ClosingWithUnsavedChangesAsks) {
  QSignalSpy closed(form(), &TForm1::closed);
  MakeMaze(20, 20, 6, QStringLiteral("10"), QStringLiteral("Cliffs"));

  // Cancel leaves the window open, and the closed signal is not emitted. The question names the
  // project.
  fixture.questions.Answer(UnsavedChoice::Cancel);
  form()->close();
  EXPECT_EQ(fixture.questions.asked, QStringList{"Cliffs"});
  EXPECT_TRUE(form()->isVisible());
  EXPECT_EQ(closed.count(), 0);

  // "Save", then the file dialog is cancelled: still open.
  fixture.questions.Answer(UnsavedChoice::Save);
  fixture.dialogs.Answer(std::nullopt);
  form()->close();
  EXPECT_TRUE(form()->isVisible());

  // Save with a path writes the file, closes the window and emits closed once; the file keeps the
  // seed, 10.
  fixture.questions.Answer(UnsavedChoice::Save);
  fixture.dialogs.Answer(ProjectFile("cliffs.quillon"));
  form()->close();
  EXPECT_FALSE(form()->isVisible());
  EXPECT_EQ(closed.count(), 1);
  EXPECT_EQ(ReadProjectFile(ProjectFile("cliffs.quillon")).project.maze.seed, 10U);
  ExpectNoErrors();
}

TEST_F(ProjectWindowTest, ClosingDiscardsWhenTold) {
  QSignalSpy closed(form(), &TForm1::closed);
  MakeMaze(20, 20, 6, QStringLiteral("11"));
  // Discard closes the window without showing a save dialog.
  fixture.questions.Answer(UnsavedChoice::Discard);
  form()->close();
  EXPECT_EQ(closed.count(), 1);
  EXPECT_TRUE(fixture.dialogs.saveRequests.empty());
}

TEST_F(ProjectWindowTest, ClosingWithEverythingSavedDoesNotAsk) {
  QSignalSpy closed(form(), &TForm1::closed);
  MakeMaze(20, 20, 6, QStringLiteral("12"));
  SaveProjectAs(ProjectFile("quiet.quillon"));
  form()->close();
  // With nothing unsaved, the window closes without asking.
  EXPECT_TRUE(fixture.questions.asked.isEmpty());
  EXPECT_EQ(closed.count(), 1);
}

TEST_F(ProjectWindowTest, OpeningOverUnsavedChangesAsksFirst) {
  MakeMaze(20, 20, 6, QStringLiteral("13"));
  SaveProjectAs(ProjectFile("first.quillon"));
  MakeMaze(25, 25, 6, QStringLiteral("14"), QStringLiteral("Unsaved"));
  const MazeState before = MazeState::Now(*form());
  fixture.questions.Answer(UnsavedChoice::Cancel);
  // Cancel stops the open before the file dialog, so no open request is made and the maze stays as
  // it was.
  ClickMain("BT_OpenProject");  // no file dialog after Cancel
  EXPECT_EQ(fixture.questions.asked, QStringList{"Unsaved"});
  EXPECT_TRUE(fixture.dialogs.openRequests.empty());
  EXPECT_TRUE(MazeState::Now(*form()).SameAs(before));
}

TEST_F(ProjectWindowTest, RecentProjectsOpenFromTheMenuAndForgetMissingFiles) {
  MakeMaze(20, 20, 6, QStringLiteral("15"));
  SaveProjectAs(ProjectFile("one.quillon"));
  MakeMaze(22, 20, 6, QStringLiteral("16"));
  SaveProjectAs(ProjectFile("two.quillon"));
  auto* menu = form()->findChild<QMenu*>("recentProjects");
  ASSERT_NE(menu, nullptr);
  // Emitting aboutToShow rebuilds the menu's entries without showing it. The newest project comes
  // first.
  emit menu->aboutToShow();
  QStringList shown;
  for (QAction* action : menu->actions()) {
    shown.push_back(action->text());
  }
  EXPECT_EQ(shown, (QStringList{"two", "one"}));

  // Opening "one" moves it to the top, so after the rebuild below index 1 is "two".
  menu->actions().at(1)->trigger();  // "one"
  FinishWork();
  ExpectNoErrors();
  EXPECT_EQ(Engine().dims.columns, 20);
  EXPECT_EQ(form()->windowTitle(), "one[*] - Quillon 2026");

  QFile::remove(ProjectFile("two.quillon"));
  emit menu->aboutToShow();
  menu->actions().at(1)->trigger();  // "two", gone
  FinishWork();
  ASSERT_EQ(fixture.errors.texts.size(), 1);
  EXPECT_TRUE(fixture.errors.texts[0].endsWith("there is no such file"));
  // The missing file gives one error and is dropped from the list, leaving only "one".
  EXPECT_EQ(RecentProjects::Paths(), QStringList{ProjectFile("one.quillon")});
}

// ---- The program and quillon-cli ------------------------------------------------------

TEST_F(ProjectWindowTest, TheProgramAndQuillonCliMakeTheSameFilesFromAProject) {
  // The project is saved, replaced by another maze and opened again, so both the program and
  // quillon-cli work from the saved file.
  MakeMaze(48, 36, 11, QString());
  FindControl<QCheckBox>(crop(), "cb_faithfulTones")->setChecked(true);
  FindControl<QCheckBox>(crop(), "cb_autoLevels")->setChecked(true);
  CropAndUse();
  SetWallSlider(15);
  ClickMain("Button3");
  const QString project = ProjectFile("shared.quillon");
  SaveProjectAs(project);
  MakeMaze(20, 20, 5, QStringLiteral("1"));
  OpenProjectFrom(project);

  fixture.dialogs.Answer(ProjectFile("program.png"));
  ClickMain("Button2");
  fixture.dialogs.Answer(ProjectFile("program.plt"));
  // The export button opens the plot dialog, and pressing its export writes to the answered path.
  ClickMain("Button_export");
  testing::PressPlotExport();
  // Button6 is clicked on the main window; the gerber file is written from the FPCB window's
  // Button1.
  ClickMain("Button6");
  fixture.dialogs.Answer(ProjectFile("program.gbr"));
  FindControl<QPushButton>(Windows().FPCB, "Button1")->click();
  FinishWork();
  ExpectNoErrors();

  QProcess cli;
  cli.start(QStringLiteral(QUILLON_CLI_PATH),
            {"--project", project, "--out", ProjectFile("cli.png"), "--plt", ProjectFile("cli.plt"),
             "--gerber", ProjectFile("cli.gbr")});
  // quillon-cli gets up to 120 seconds. It must exit with 0 and print only the project's seed
  // line.
  ASSERT_TRUE(cli.waitForFinished(120'000));
  ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  EXPECT_EQ(QString::fromUtf8(cli.readAllStandardOutput()),
            QStringLiteral("seed: %1\n").arg(form()->session().Recipe().seed));
  // Each program file must be non-empty, so two missing files, both read as empty, cannot pass as
  // equal.
  for (const char* suffix : {".png", ".plt", ".gbr"}) {
    const QByteArray program = Contents(ProjectFile(QStringLiteral("program") + suffix));
    EXPECT_FALSE(program.isEmpty()) << suffix;
    EXPECT_TRUE(program == Contents(ProjectFile(QStringLiteral("cli") + suffix))) << suffix;
  }
}

TEST_F(ProjectWindowTest, AProjectFromQuillonCliKeepsItsCropWhenTheCropIsUsedAgain) {
  // quillon-cli's crop is in the photo's own pixels; the crop window shows
  // the photo at another scale, where the same crop is not a round number.
  const QString project = ProjectFile("from-cli.quillon");
  QProcess cli;
  cli.start(
      QStringLiteral(QUILLON_CLI_PATH),
      {"--columns", "45", "--rows", "35", "--cell-size", "8", "--seed", "31", "--photo",
       testing::SavePicture(fixture.DocumentsPath(), "wide.png", testing::GradientPhoto(1237, 811)),
       "--crop", "0.73", "--save-project", project});
  ASSERT_TRUE(cli.waitForFinished(120'000));
  ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  // The crop quillon-cli stored, read from the project's photo.
  const PixelRect cliCrop = ReadProjectFile(project).project.photo->crop;

  OpenProjectFrom(project);
  const MazeState opened = MazeState::Now(*form());
  UseCrop();
  ExpectNoErrors();
  // Using the crop again must keep quillon-cli's crop exactly, leave the maze as opened and leave
  // the window unmodified.
  EXPECT_EQ(crop()->CropInPhoto(), cliCrop);
  EXPECT_TRUE(MazeState::Now(*form()).SameAs(opened));
  EXPECT_FALSE(form()->isWindowModified());
}

TEST(ProjectFileBaseNameTest, KeepsWhatFileSystemsTake) {
  EXPECT_EQ(ProjectFileBaseName(QStringLiteral("Harbour 2")), "Harbour 2");
  EXPECT_EQ(ProjectFileBaseName(QStringLiteral("a/b\\c:d*e?f\"g<h>i|j")), "a_b_c_d_e_f_g_h_i_j");
  // A blank name, or "..", gives "Maze".
  EXPECT_EQ(ProjectFileBaseName(QStringLiteral("  ")), "Maze");
  EXPECT_EQ(ProjectFileBaseName(QStringLiteral("..")), "Maze");
}

}  // namespace
}  // namespace quillon
