// Windows that stay reachable: owned by the main window, opened centred on
// it, never behind the start screen; and a main window that can be resized.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QWindow>

#include "tests/ui/cropsupport.h"
#include "tests/ui/support.h"
#include "ui/UFStartScreen.h"
#include "ui/Unit1.h"
#include "ui/ufMainCrop.h"
#include "ui/ufNewProject.h"
#include "ui/ufPCB.h"
#include "ui/ufabout.h"

namespace quillon {
namespace {

using testing::FindControl;
using testing::WindowSetFixture;

// One row of the parameter table: the main-window tool button that opens a window, a function
// returning that window, and its expected type. The window is fetched through a function so it is
// looked up only when the test runs, after the fixture has built the window set.
struct OwnedWindow {
  const char* button;  // in the main window
  QWidget* (*window)();
  Qt::WindowType type;
};

// gtest uses this to name a row in messages by its button instead of printing its raw bytes.
void PrintTo(const OwnedWindow& owned, std::ostream* out) {
  *out << owned.button;
}

class OwnedWindowTest : public ::testing::TestWithParam<OwnedWindow> {
 protected:
  void SetUp() override {
    // A fixed geometry gives a known centre for the centring check.
    form()->setGeometry(120, 60, 1100, 700);
    form()->show();
  }
  TForm1* form() const { return Windows().Form1; }
  WindowSetFixture fixture;
};

// The window must be a top-level child of the main window. After the click, the centres of the two
// frames must lie within 2 pixels in Manhattan distance: an offset of (1, 1) passes, (2, 1) fails.
TEST_P(OwnedWindowTest, IsOwnedByTheMainWindowAndOpensCentredOnIt) {
  QWidget* window = GetParam().window();
  EXPECT_EQ(window->parentWidget(), form());
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(window->windowType(), GetParam().type);
  FindControl<QToolButton>(form(), GetParam().button)->click();
  ASSERT_TRUE(window->isVisible());
  const QPoint off = window->frameGeometry().center() - form()->frameGeometry().center();
  EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
  // The window system keeps it above the main window.
  ASSERT_NE(window->windowHandle(), nullptr);
  EXPECT_EQ(window->windowHandle()->transientParent(), form()->windowHandle());
}

// The test name ends in the button name, e.g.
// Windows/OwnedWindowTest.IsOwnedByTheMainWindowAndOpensCentredOnIt/Button6.
INSTANTIATE_TEST_SUITE_P(
    Windows, OwnedWindowTest,
    ::testing::Values(
        OwnedWindow{"bt_loadImageRef", [] { return static_cast<QWidget*>(Windows().fmaincrop); },
                    Qt::Tool},
        OwnedWindow{"Button6", [] { return static_cast<QWidget*>(Windows().FPCB); }, Qt::Tool},
        OwnedWindow{"BT_about", [] { return static_cast<QWidget*>(Windows().fabout); }, Qt::Tool},
        OwnedWindow{"BT_NewPrj", [] { return static_cast<QWidget*>(Windows().Fnewproject); },
                    Qt::Dialog}),
    [](const auto& p) { return std::string(p.param.button); });

// The start screen is a dialog child of the main window without the stays-on-top flag, so it is
// held above the main window only through the transient parent, and later dialogs can come above
// it. It is already visible once the fixture has built the window set.
TEST(StartScreen, IsKeptAboveTheMainWindowOnlySoDialogsComeAboveIt) {
  WindowSetFixture fixture;
  TFStartScreen* start = Windows().FStartScreen;
  EXPECT_EQ(start->parentWidget(), Windows().Form1);
  EXPECT_EQ(start->windowType(), Qt::Dialog);
  EXPECT_FALSE(start->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  ASSERT_NE(start->windowHandle(), nullptr);
  EXPECT_EQ(start->windowHandle()->transientParent(), Windows().Form1->windowHandle());
  EXPECT_TRUE(start->isVisible());
}

class MainWindowSizeTest : public ::testing::Test {
 protected:
  void SetUp() override { form()->show(); }
  TForm1* form() const { return Windows().Form1; }
  WindowSetFixture fixture;
};

// Subtracting 20 and 60 pixels leaves at most 1346 by 708 for the smallest size. The largest width
// must exceed 1366 so the window can still grow.
TEST_F(MainWindowSizeTest, ItsSmallestSizeFitsA1366By768Screen) {
  // Room for a title bar and a panel at the screen's edge.
  EXPECT_LE(form()->minimumWidth(), 1366 - 20);
  EXPECT_LE(form()->minimumHeight(), 768 - 60);
  EXPECT_GT(form()->maximumWidth(), 1366);
}

TEST_F(MainWindowSizeTest, AtItsSmallestSizeNoControlIsCutOff) {
  form()->resize(form()->minimumSize());
  // Lets the layouts act on the resize before any geometry is read.
  QCoreApplication::processEvents();
  const QRect window = form()->rect();
  // Each control is checked twice: mapped into the main window it must lie inside the window, and
  // its geometry must lie inside its direct parent. The second check catches a control cut off by
  // its panel even when the panel itself fits.
  for (const char* name : {"BT_NewPrj", "Button3", "Button2", "Button6", "BT_about", "BT_fit",
                           "TrackBar2", "track_mainscale", "bt_loadImageRef", "Button_export"}) {
    const QWidget* control = FindControl<QWidget>(form(), name);
    const QRect at(control->mapTo(form(), QPoint(0, 0)), control->size());
    EXPECT_TRUE(window.contains(at)) << name;
    const QWidget* panel = control->parentWidget();
    EXPECT_TRUE(panel->rect().contains(control->geometry())) << name;
  }
}

// Shrinking by 100 by 120 must shrink the scroll area by exactly that, so the view takes all of
// the change. The assert keeps the smaller width at or above the minimum, where the resize would
// otherwise be clamped.
TEST_F(MainWindowSizeTest, TheMazeViewGrowsAndShrinksWithTheWindow) {
  auto* view = FindControl<QScrollArea>(form(), "ScrollBox1");
  form()->resize(TForm1::kDefaultSize);
  QCoreApplication::processEvents();
  const QSize atDefault = view->size();
  const QSize smaller(100, 120);
  ASSERT_GE(TForm1::kDefaultSize.width() - smaller.width(), form()->minimumWidth());
  form()->resize(TForm1::kDefaultSize - smaller);
  QCoreApplication::processEvents();
  EXPECT_EQ(view->size(), atDefault - smaller);
  // The toolbar and the photo panel keep their sizes.
  EXPECT_EQ(FindControl<QWidget>(form(), "Panel3")->width(), 216);
  EXPECT_EQ(FindControl<QWidget>(form(), "Panel1")->height(), 63);
}

}  // namespace
}  // namespace quillon
