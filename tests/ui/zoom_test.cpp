// The maze view's zoom: "Fit", Ctrl and the wheel, the keys, and the "Display
// Scale" slider following.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

#include "tests/ui/cropsupport.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/imageview.h"

namespace quillon {
namespace {

using testing::FindControl;
using testing::FinishWork;
using testing::MakeSeededMaze;
using testing::WindowSetFixture;

// Each test starts from the default window size and a 150 x 150 maze at 20 pixels, so the fit
// scale is the same on every run.
class ZoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form()->resize(TForm1::kDefaultSize);
    form()->show();
    MakeSeededMaze(150, 150, 20, 1);  // 3020 x 3020 pixels
    // Processing events lets the layout settle, so the viewport has its real size before zooming.
    QCoreApplication::processEvents();
  }
  TForm1* form() const { return Windows().Form1; }
  QScrollArea* scroll() const { return form()->ScrollBox1(); }
  QWidget* viewport() const { return scroll()->viewport(); }
  // The slider shows the scale times 1000 within its 300 to 1000 range: 0.625 shows as 625, 4.0
  // rests at 1000 and a fit below 0.3 rests at 300.
  QSlider* slider() const { return FindControl<QSlider>(form(), "track_mainscale"); }
  QPointF ScrollPosition() const {
    return {static_cast<double>(scroll()->horizontalScrollBar()->value()),
            static_cast<double>(scroll()->verticalScrollBar()->value())};
  }
  // The picture pixel under a point of the viewport.
  QPointF PictureAt(QPointF inViewport) const {
    // At scale 0.5 with scroll (200, 100), viewport point (300, 200) gives (500, 300) / 0.5 =
    // (1000, 600).
    return (ScrollPosition() + inViewport) / form()->ViewScale();
  }
  // A vertical angle delta of 120 is one wheel notch; the event goes straight to the viewport,
  // where the view handles it.
  void Wheel(QPointF at, int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent wheel(at, viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport(), &wheel);
  }

  WindowSetFixture fixture;
};

TEST_F(ZoomTest, FitShowsTheWholeMaze) {
  FindControl<QToolButton>(form(), "BT_fit")->click();
  const QSize shown = form()->Image1()->size();
  const QSize room = scroll()->maximumViewportSize();
  EXPECT_LE(shown.width(), room.width());
  EXPECT_LE(shown.height(), room.height());
  // The fitted picture fits the room and leaves no more than 2 pixels spare on its tighter side.
  EXPECT_GE(std::max(shown.width() - room.width(), shown.height() - room.height()), -2);
  // Below the slider's own range: the slider rests at its lowest.
  EXPECT_LT(form()->ViewScale(), 0.3);
  EXPECT_EQ(slider()->value(), 300);
  EXPECT_EQ(FindControl<QLabel>(form(), "statusZoom")->text(),
            QStringLiteral("Zoom %1 %").arg(std::lround(form()->ViewScale() * 100)));
}

TEST_F(ZoomTest, CtrlAndTheWheelZoomAboutTheMouse) {
  slider()->setValue(500);
  scroll()->horizontalScrollBar()->setValue(200);
  scroll()->verticalScrollBar()->setValue(100);
  const QPointF mouse(300, 200);
  const QPointF before = PictureAt(mouse);
  EXPECT_EQ(before, QPointF(1000, 600));

  Wheel(mouse, 120, Qt::ControlModifier);
  // Each notch multiplies or divides by 1.25: 0.5 * 1.25 = 0.625, then two notches back give 0.625
  // / 1.25 / 1.25 = 0.4.
  EXPECT_DOUBLE_EQ(form()->ViewScale(), 0.625);
  EXPECT_NEAR(PictureAt(mouse).x(), before.x(), 1.0);
  EXPECT_NEAR(PictureAt(mouse).y(), before.y(), 1.0);
  EXPECT_EQ(slider()->value(), 625);

  Wheel(mouse, -240, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(form()->ViewScale(), 0.4);
  EXPECT_NEAR(PictureAt(mouse).x(), before.x(), 1.0);
  EXPECT_NEAR(PictureAt(mouse).y(), before.y(), 1.0);
}

TEST_F(ZoomTest, TheWheelAloneScrolls) {
  slider()->setValue(500);
  Wheel(QPointF(300, 200), -120, Qt::NoModifier);
  EXPECT_DOUBLE_EQ(form()->ViewScale(), 0.5);
}

TEST_F(ZoomTest, FromTheFitUpToFourTimes) {
  // Zooming far out stops at the fit scale and far in stops at 4.0, where the image is 4 * 3020
  // wide.
  form()->ZoomBy(-100, QPointF(10, 10));
  EXPECT_DOUBLE_EQ(form()->ViewScale(), form()->FitScaleNow());
  form()->ZoomBy(100, QPointF(10, 10));
  EXPECT_DOUBLE_EQ(form()->ViewScale(), 4.0);
  EXPECT_EQ(slider()->value(), 1000);
  EXPECT_EQ(form()->Image1()->width(), 4 * 3020);
}

TEST_F(ZoomTest, KeysZoomInOutAndFit) {
  QApplication::setActiveWindow(form());
  QTest::keyClick(form(), Qt::Key_Equal, Qt::ControlModifier);
  // Ctrl+= takes 1.0 to 1.25, and two Ctrl+- give 1.25 / 1.25 / 1.25 = 0.8.
  EXPECT_DOUBLE_EQ(form()->ViewScale(), 1.25);
  QTest::keyClick(form(), Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(form(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(form()->ViewScale(), 0.8);
  // A button's shortcut presses it for a moment, as a click would.
  QTest::keyClick(form(), Qt::Key_0, Qt::ControlModifier);
  // Waits up to one second for the fit to happen.
  EXPECT_TRUE(QTest::qWaitFor([this] { return form()->ViewScale() < 0.8; }, 1'000));
  EXPECT_DOUBLE_EQ(form()->ViewScale(), form()->FitScaleNow());
}

TEST_F(ZoomTest, AFittedViewStaysFittedForTheNextMazeAndAResize) {
  FindControl<QToolButton>(form(), "BT_fit")->click();
  MakeSeededMaze(40, 30, 10, 2);
  EXPECT_DOUBLE_EQ(form()->ViewScale(), form()->FitScaleNow());
  form()->resize(form()->width() - 150, form()->height() - 100);
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(form()->ViewScale(), form()->FitScaleNow());
  // Any other zoom ends the fitting.
  form()->ZoomBy(1, QPointF());
  form()->resize(TForm1::kDefaultSize);
  QCoreApplication::processEvents();
  EXPECT_NE(form()->ViewScale(), form()->FitScaleNow());
}

TEST_F(ZoomTest, AShrunkenViewPaintsFromHalvedCopies) {
  FindControl<QToolButton>(form(), "BT_fit")->click();
  // About 0.2: two halvings. The maze is large enough for them to be made on
  // a worker, so the first paint does not wait for them.
  form()->Image1()->grab();
  // Waiting for the worker makes the count of ready halvings certain before it is checked.
  form()->Image1()->WaitForHalvings();
  EXPECT_EQ(form()->Image1()->HalvingsReady(), 2);
}

TEST_F(ZoomTest, RedrawsBringTheirHalvingsAlong) {
  slider()->setValue(300);
  FindControl<QSlider>(form(), "TrackBar2")->setValue(12);
  // FinishWork lets the redraw's background work complete before the halvings are counted.
  FinishWork();
  EXPECT_EQ(form()->Image1()->HalvingsReady(), 1);
}

}  // namespace
}  // namespace quillon
