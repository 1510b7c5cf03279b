// A command's button ignores the clicks that arrive while the command runs,
// the second click of a double click included.
#include "ui/commandbutton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <functional>
#include <ostream>
#include <string>

#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/ufMainCrop.h"
#include "ui/ufNewProject.h"
#include "ui/ufPCB.h"

namespace quillon {
namespace {

using testing::MakeSeededMaze;
using testing::WindowSetFixture;

// Queues a whole click the way the window system delivers one: the events
// wait until the program gets back to its event loop.
void QueueClick(QAbstractButton* button) {
  const QPointF centre = QRectF(button->rect()).center();
  const QPointF global = button->mapToGlobal(centre);
  QCoreApplication::postEvent(
      button, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(
      button, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                              Qt::NoButton, Qt::NoModifier));
}

TEST(RunButtonCommand, ClicksQueuedDuringTheRunAreDropped) {
  QPushButton button(QStringLiteral("Run"));
  button.show();
  int runs = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    RunButtonCommand(&button, nullptr, [&] {
      ++runs;
      // The second click of a double click arrives while the command runs.
      if (runs == 1) {
        QueueClick(&button);
      }
    });
  });
  QueueClick(&button);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 1);
  QueueClick(&button);
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 2) << "a click after the run is a new command";
}

// Every command button of the windows, clicked twice in a row while its first
// click's command runs: the command runs once.
struct CommandButton {
  const char* label;
  std::function<QAbstractButton*()> find;
  int answers;  // file dialogs its command asks (answered with a cancel)
};

void PrintTo(const CommandButton& row, std::ostream* os) {
  *os << row.label;
}

template <typename Button>
Button* FindIn(QWidget* window, const char* name) {
  return window->findChild<Button*>(QString::fromLatin1(name));
}

class CommandButtonTest : public ::testing::TestWithParam<CommandButton> {
 protected:
  void SetUp() override {
    Windows().Form1->show();
    MakeSeededMaze(12, 10, 6, 3);
  }
  WindowSetFixture fixture;
};

TEST_P(CommandButtonTest, RunsOnceForADoubleClick) {
  QAbstractButton* button = GetParam().find();
  ASSERT_NE(button, nullptr);
  for (int i = 0; i < 2 * GetParam().answers; ++i) {
    fixture.dialogs.Answer(std::nullopt);
  }
  QSignalSpy clicks(button, &QAbstractButton::clicked);
  QueueClick(button);
  QueueClick(button);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(fixture.dialogs.saveRequests.size() + fixture.dialogs.openRequests.size(),
            static_cast<std::size_t>(GetParam().answers));
  fixture.dialogs.answers.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, CommandButtonTest,
    ::testing::Values(
        CommandButton{"MakeMaze",
                      [] { return FindIn<QPushButton>(Windows().Fnewproject, "Button3"); }, 0},
        CommandButton{"Solution", [] { return FindIn<QToolButton>(Windows().Form1, "Button3"); },
                      0},
        CommandButton{"SavePic", [] { return FindIn<QToolButton>(Windows().Form1, "Button2"); }, 1},
        CommandButton{"ExportPlot",
                      [] { return FindIn<QToolButton>(Windows().Form1, "Button_export"); }, 0},
        CommandButton{"PlotDialogExport",
                      [] {
                        FindIn<QToolButton>(Windows().Form1, "Button_export")->click();
                        return FindIn<QPushButton>(Windows().Form1->findChild<QWidget*>(
                                                       QStringLiteral("PlotExportDialog")),
                                                   "exportButton");
                      },
                      1},
        CommandButton{"LoadPic",
                      [] { return FindIn<QPushButton>(Windows().fmaincrop, "BT_loadmainimage"); },
                      1},
        CommandButton{"UseCrop", [] { return FindIn<QPushButton>(Windows().fmaincrop, "Button6"); },
                      0},
        CommandButton{"GerberFile", [] { return FindIn<QPushButton>(Windows().FPCB, "Button1"); },
                      1}),
    [](const ::testing::TestParamInfo<CommandButton>& row) {
      return std::string(row.param.label);
    });

}  // namespace
}  // namespace quillon
