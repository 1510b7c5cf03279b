// Long work off the window's thread: the progress window, Cancel, and
// commands asked while work runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "maze/engine.h"
#include "render/renderer.h"
#include "tests/ui/cropsupport.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/backgroundwork.h"
#include "ui/statusline.h"
#include "ui/ufNewProject.h"
#include "ui/workprogress.h"

namespace quillon {
namespace {

using testing::FindControl;
using testing::FinishWork;
using testing::MakeSeededMaze;
using testing::WindowSetFixture;

// Shows the main window for each test and gives helpers for its background work, its progress
// window and the project folder.
class LongWorkTest : public ::testing::Test {
 protected:
  void SetUp() override { form()->show(); }
  TForm1* form() const { return Windows().Form1; }
  BackgroundWork& work() const { return form()->Work(); }
  // The progress window is a child of the main window found by its object name.
  QWidget* progressWindow() const { return FindControl<QWidget>(form(), "progressDialog"); }
  QString ProjectFile(const QString& name) const {
    return QDir(fixture.ProjectsPath()).filePath(name);
  }
  // Draws the engine's current maze at a given wall factor, to compare with what the window itself
  // drew.
  QImage Rendered(float factor) const {
    QImage picture;
    RenderMaze(picture, Engine(), factor);
    return picture;
  }
  // A file that cannot be opened reads as empty, so it matches no expected text.
  static QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Work that goes on, reporting, until it is cancelled.
  static WorkRequest Endless(const QString& title) {
    // The request's begin returns the worker part that runs off the window's thread; it never
    // produces anything to apply.
    WorkRequest request;
    request.title = title;
    request.begin = []() -> WorkerPart {
      return [](const ProgressCallback& progress) -> ApplyWork {
        // The step rises by one up to 90 and stays there, so the bar never reads as finished; the
        // loop has no exit condition, so the work leaves only through something thrown out of the
        // calls inside it.
        for (int step = 1;; step = std::min(step + 1, 90)) {
          ReportProgress(progress, step);
          QThread::msleep(5);
        }
        // Never reached; it only gives the lambda its return type.
        return {};
      };
    };
    return request;
  }

  WindowSetFixture fixture;
};

// At 200 ms the progress window must still be hidden; it must then appear within 5 s and not
// before kAppearAfterMs, with 50 ms allowed for timer slack.
TEST_F(LongWorkTest, TheProgressWindowAppearsAfterHalfASecondAndCancelChangesNothing) {
  MakeSeededMaze(30, 20, 8, 1);
  // The cache key changes whenever the bitmap's pixels are replaced, so an equal key after Cancel
  // means the cancelled work was never applied.
  const qint64 maze = form()->mazeBitmap().cacheKey();
  QElapsedTimer clock;
  clock.start();
  work().Request(Endless("Drawing something long"));
  QTest::qWait(200);
  EXPECT_FALSE(progressWindow()->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([this] { return progressWindow()->isVisible(); }, 5'000));
  EXPECT_GE(clock.elapsed(), TWorkProgress::kAppearAfterMs - 50);
  EXPECT_EQ(FindControl<QLabel>(progressWindow(), "progressTitle")->text(),
            "Drawing something long");
  auto* bar = FindControl<QProgressBar>(progressWindow(), "progressBar");
  // The bar moves only once the work has reported progress, and it counts to 100.
  ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->value() > 0; }, 5'000));
  EXPECT_EQ(bar->maximum(), 100);
  // The window the user works in keeps the keyboard.
  EXPECT_TRUE(progressWindow()->testAttribute(Qt::WA_ShowWithoutActivating));

  FindControl<QPushButton>(progressWindow(), "progressCancel")->click();
  FinishWork();
  EXPECT_FALSE(progressWindow()->isVisible());
  EXPECT_EQ(form()->mazeBitmap().cacheKey(), maze);
  EXPECT_TRUE(form()->StatusLine()->currentMessage().startsWith("Cancelled"));
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
}

// A 30 x 20 maze redraws before the delay runs out; waiting 100 ms past it shows the window never
// came up afterwards either.
TEST_F(LongWorkTest, QuickWorkNeverShowsTheProgressWindow) {
  MakeSeededMaze(30, 20, 8, 2);
  FindControl<QSlider>(form(), "TrackBar2")->setValue(12);
  FinishWork();
  QTest::qWait(TWorkProgress::kAppearAfterMs + 100);
  EXPECT_FALSE(progressWindow()->isVisible());
}

TEST_F(LongWorkTest, EscapeCancelsTheRunningWork) {
  work().Request(Endless("Endless"));
  // More than two reports means the work is really running before Escape is pressed.
  ASSERT_TRUE(QTest::qWaitFor([this] { return work().Reports() > 2; }, 5'000));
  QTest::keyClick(form(), Qt::Key_Escape);
  FinishWork();
  EXPECT_TRUE(form()->StatusLine()->currentMessage().startsWith("Cancelled"));
}

// The old file holds known text, and the save dialog answers with that same path, so a partial
// write would show as changed contents.
TEST_F(LongWorkTest, CancelInTheMiddleOfASaveLeavesTheOldFile) {
  // 4020 x 3020 pixels: the encoder hands over its output in many pieces.
  MakeSeededMaze(200, 150, 20, 3);
  const QImage maze = form()->mazeBitmap();
  const QString path = ProjectFile("maze.png");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the picture saved yesterday");
  }
  fixture.dialogs.Answer(path);
  FindControl<QToolButton>(form(), "Button2")->click();
  // Writing has begun: the encoder has handed over some of its output.
  ASSERT_TRUE(QTest::qWaitFor([this] { return work().Reports() >= 3; }, 20'000));
  work().CancelAll();
  FinishWork();

  EXPECT_EQ(Contents(path), "the picture saved yesterday");
  // Apart from the old file keeping its text, the folder must hold no other file left behind by
  // the cancelled save.
  EXPECT_EQ(QDir(fixture.ProjectsPath()).entryList(QDir::Files), QStringList{"maze.png"});
  EXPECT_EQ(form()->mazeBitmap(), maze);
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  EXPECT_TRUE(form()->StatusLine()->currentMessage().startsWith("Cancelled"));
}

// Dragging from 19 to 10 ends at a factor of 10 x 5 / 100 = 0.5, and the saved file must show that
// last redraw and not an earlier state.
TEST_F(LongWorkTest, ASaveAskedForDuringARedrawSavesTheRedrawnMaze) {
  MakeSeededMaze(120, 90, 20, 4);
  const QImage expected = Rendered(0.5f);
  QSignalSpy started(&work(), &BackgroundWork::started);
  auto* slider = FindControl<QSlider>(form(), "TrackBar2");
  // A drag: the first step starts a redraw, the others wait as one.
  for (int position = 19; position >= 10; --position) {
    slider->setValue(position);
  }
  const QString path = ProjectFile("dragged.png");
  fixture.dialogs.Answer(path);
  FindControl<QToolButton>(form(), "Button2")->click();
  FinishWork();

  // Three starts: the redraw for the first slider step, one redraw for all the waiting steps at
  // their last value, then the save.
  ASSERT_EQ(started.count(), 3);
  EXPECT_EQ(started.at(0).at(0).toString(), "Drawing the maze");
  EXPECT_EQ(started.at(1).at(0).toString(), "Drawing the maze");
  EXPECT_EQ(started.at(2).at(0).toString(), "Saving dragged.png");
  EXPECT_EQ(form()->wallThicknessFactor(), 0.5f);
  EXPECT_EQ(form()->mazeBitmap(), expected);
  // Both sides are converted to RGB32 so only the colours are compared, not the image formats.
  EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32),
            expected.convertToFormat(QImage::Format_RGB32));
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
}

// The second click comes while the first maze is still being made and must not start a second
// piece of work; the expected 420 x 320 size implies 20-pixel cells for the 20 x 15 maze.
TEST_F(LongWorkTest, MakeMazeClickedTwiceMakesOneMaze) {
  FindControl<QToolButton>(form(), "BT_NewPrj")->click();
  TFnewproject* dialog = Windows().Fnewproject;
  FindControl<QSpinBox>(dialog, "sbhcc")->setValue(20);
  FindControl<QSpinBox>(dialog, "Sbvcc")->setValue(15);
  dialog->SetGeneratorSeed(5);
  QSignalSpy started(&work(), &BackgroundWork::started);
  auto* make = FindControl<QPushButton>(dialog, "Button3");
  make->click();
  make->click();
  FinishWork();
  EXPECT_EQ(started.count(), 1);
  EXPECT_EQ(form()->mazeBitmap().size(), QSize(21 * 20, 16 * 20));
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
}

// 300 x 300 cells of 20 pixels make a redraw long enough for the 10 ms timer to fire while the
// work is not idle, which shows the event loop keeps running.
TEST_F(LongWorkTest, TheWindowAnswersWhileARedrawRuns) {
  MakeSeededMaze(300, 300, 20, 6);
  int ticksWhileBusy = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ticksWhileBusy += work().IsIdle() ? 0 : 1; });
  ticker.start(10);
  FindControl<QSlider>(form(), "TrackBar2")->setValue(10);
  FinishWork();
  EXPECT_GT(ticksWhileBusy, 0);
  EXPECT_EQ(form()->wallThicknessFactor(), 0.5f);
}

// The redraw for factor 0.5 starts and the window closes at once; neither the new bitmap nor the
// new factor may be applied afterwards.
TEST_F(LongWorkTest, ClosingTheMainWindowDropsTheWorkInProgress) {
  MakeSeededMaze(200, 200, 20, 7);
  const qint64 maze = form()->mazeBitmap().cacheKey();
  FindControl<QSlider>(form(), "TrackBar2")->setValue(10);
  form()->close();
  FinishWork();
  EXPECT_EQ(form()->mazeBitmap().cacheKey(), maze);
  EXPECT_EQ(form()->wallThicknessFactor(), 1.0f);
}

// Cancelling right after the slider moves puts it back to 20, the position of the factor 1.0 that
// is still drawn.
TEST_F(LongWorkTest, ACancelledRedrawPutsTheSliderBackToWhatIsDrawn) {
  MakeSeededMaze(200, 200, 20, 8);
  auto* slider = FindControl<QSlider>(form(), "TrackBar2");
  slider->setValue(10);
  work().CancelAll();
  FinishWork();
  EXPECT_EQ(slider->value(), 20);
  EXPECT_EQ(form()->wallThicknessFactor(), 1.0f);
}

}  // namespace
}  // namespace quillon
