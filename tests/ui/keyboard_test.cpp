// The keyboard: shortcuts and tool tips of the buttons, Enter in the new-maze
// dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "tests/ui/cropsupport.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/ufMainCrop.h"
#include "ui/ufNewProject.h"

namespace quillon {
namespace {

using testing::FindControl;
using testing::FinishWork;
using testing::WindowSetFixture;

// A shortcut row: the window holding the button, the button's object name, and the expected keys;
// an empty sequence means no shortcut.
struct ButtonKey {
  const char* window;  // "main" or "crop"
  const char* name;
  QKeySequence keys;
};

// Lets gtest print a row as window.name in its messages.
void PrintTo(const ButtonKey& key, std::ostream* out) {
  *out << key.window << "." << key.name;
}

class ButtonKeyTest : public ::testing::TestWithParam<ButtonKey> {
 protected:
  // Any window string other than "main" selects the crop window.
  QWidget* window() const {
    return std::string(GetParam().window) == "main" ? static_cast<QWidget*>(Windows().Form1)
                                                    : Windows().fmaincrop;
  }
  // Each test gets its own fixture, and so a fresh set of windows.
  WindowSetFixture fixture;
};

// Every button needs a tool tip; only a button that has a shortcut must name it in the tip.
TEST_P(ButtonKeyTest, HasItsShortcutAndATipThatNamesIt) {
  auto* button = FindControl<QAbstractButton>(window(), GetParam().name);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->shortcut(), GetParam().keys);
  EXPECT_FALSE(button->toolTip().isEmpty());
  if (!GetParam().keys.isEmpty()) {
    // The keys are written as the platform shows them, so the tip must use the same native text.
    EXPECT_TRUE(button->toolTip().contains(GetParam().keys.toString(QKeySequence::NativeText)))
        << button->toolTip().toStdString();
  }
}

// Test names join window and object name, because "Button6" exists in both windows.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonKeyTest,
    ::testing::Values(ButtonKey{"main", "BT_NewPrj", QKeySequence("Ctrl+N")},
                      ButtonKey{"main", "BT_OpenProject", QKeySequence("Ctrl+O")},
                      ButtonKey{"main", "BT_SaveProject", QKeySequence("Ctrl+Shift+S")},
                      ButtonKey{"main", "Button3", QKeySequence()},
                      ButtonKey{"main", "Button2", QKeySequence("Ctrl+S")},
                      ButtonKey{"main", "Button6", QKeySequence("Ctrl+G")},
                      ButtonKey{"main", "Button4", QKeySequence("Ctrl+P")},
                      ButtonKey{"main", "BT_about", QKeySequence("F1")},
                      ButtonKey{"main", "bt_loadImageRef", QKeySequence()},
                      ButtonKey{"main", "Button_export", QKeySequence("Ctrl+E")},
                      ButtonKey{"main", "BT_fit", QKeySequence("Ctrl+0")},
                      ButtonKey{"crop", "BT_loadmainimage", QKeySequence("Ctrl+L")},
                      ButtonKey{"crop", "btMaxsize", QKeySequence()},
                      ButtonKey{"crop", "Button6", QKeySequence()}),
    [](const auto& p) { return std::string(p.param.window) + "_" + p.param.name; });

// Each test starts with the main window shown and New clicked, so the new-maze dialog is open.
class DialogKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Windows().Form1->show();
    FindControl<QToolButton>(Windows().Form1, "BT_NewPrj")->click();
  }
  TFnewproject* dialog() const { return Windows().Fnewproject; }
  WindowSetFixture fixture;
};

// Enter in any box of the dialog presses its default button, which must be Make Maze and not the
// other one.
TEST_F(DialogKeysTest, MakeMazeIsTheDefaultButton) {
  EXPECT_TRUE(FindControl<QPushButton>(dialog(), "Button3")->isDefault());
  EXPECT_FALSE(FindControl<QPushButton>(dialog(), "Button4")->isDefault());
}

// 10 x 12 cells of 5 pixels give a picture of (10 + 1) x 5 by (12 + 1) x 5, that is 55 x 65, and
// the dialog closes once the maze is made.
TEST_F(DialogKeysTest, EnterInABoxMakesTheMaze) {
  auto* columns = FindControl<QSpinBox>(dialog(), "sbhcc");
  columns->setValue(10);
  FindControl<QSpinBox>(dialog(), "Sbvcc")->setValue(12);
  FindControl<QSpinBox>(dialog(), "Sbcellsize")->setValue(5);
  // A fixed seed makes the same maze each run.
  dialog()->SetGeneratorSeed(3);
  QTest::keyClick(columns, Qt::Key_Return);
  // The maze is made off the window's thread; FinishWork waits until it is done before anything is
  // checked.
  FinishWork();
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  EXPECT_EQ(Windows().Form1->mazeBitmap().size(), QSize(55, 65));
  EXPECT_FALSE(dialog()->isVisible());
}

// The main window must be active for its shortcut to reach it; processEvents lets the show
// complete before it is activated.
TEST(MainWindowKeys, CtrlNOpensTheNewMazeDialog) {
  WindowSetFixture fixture;
  Windows().Form1->show();
  QCoreApplication::processEvents();
  QApplication::setActiveWindow(Windows().Form1);
  QTest::keyClick(Windows().Form1, Qt::Key_N, Qt::ControlModifier);
  // A button's shortcut presses it for a moment, as a click would.
  EXPECT_TRUE(QTest::qWaitFor([] { return Windows().Fnewproject->isVisible(); }, 1'000));
}

}  // namespace
}  // namespace quillon
