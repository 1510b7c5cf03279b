/*
 * Checks the start screen with the embedded browser switched off: its caption, size and
 * stays-on-top flag, where each control sits, its texts and pictures, and the run counter. The
 * counter is the rc.log file in the folder given to the constructor. Nothing is counted before the
 * first show, which fixes the run text and request address, and each new screen on the same folder
 * counts one more. Every test builds its screen on its own temporary folder, so counts do not
 * carry over between tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <memory>

#include "tests/ui/startscreen_testapp.h"
#include "ui/UFStartScreen.h"
#include "ui/browsersetup.h"
#include "ui/updatepageview.h"

namespace quillon {
namespace {

// Empty when rc.log is missing or cannot be opened, which the tests read as nothing counted.
QByteArray ReadCounter(const QString& folder) {
  QFile file(QDir(folder).filePath(QStringLiteral("rc.log")));
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return file.readAll();
}

class StartScreenTest : public ::testing::Test {
 protected:
  // Runs once for the suite: the shared application must exist before any widget, and the embedded
  // browser is switched off for every test here.
  static void SetUpTestSuite() {
    testapp::EnsureTestApplication();
    SetEmbeddedBrowserEnabled(false);
  }

  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    // folder_ is declared before screen_, so the screen is destroyed before its folder.
    screen_ = std::make_unique<TFStartScreen>(folder_.path());
  }

  template <typename T>
  T* Control(const char* name) {
    // Null when no child has that object name and type.
    return screen_->findChild<T*>(QString::fromLatin1(name));
  }

  QTemporaryDir folder_;
  std::unique_ptr<TFStartScreen> screen_;
};

// Without a parent the screen carries the stays-on-top flag; with the main window as parent, the
// reachable tests expect it without.
TEST_F(StartScreenTest, HasItsCaptionSizeAndStaysOnTop) {
  EXPECT_EQ(screen_->windowTitle(), QStringLiteral("Check Update"));
  EXPECT_EQ(screen_->size(), QSize(720, 358));
  EXPECT_TRUE(screen_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(screen_->isWindow());
}

struct ControlPlace {
  const char* name;
  QRect geometry;
};

// Exact geometry for these four controls. Label1 and ImageControl1 are checked by position only,
// so their sizes are free.
TEST_F(StartScreenTest, ControlsSitWhereTheLayoutPutsThem) {
  const ControlPlace places[] = {
      {"Image1", QRect(8, 8, 320, 342)},
      {"Label2", QRect(336, 155, 364, 17)},
      {"WebBrowser1", QRect(336, 180, 364, 121)},
      {"Button1", QRect(540, 309, 160, 41)},
  };
  for (const ControlPlace& place : places) {
    const auto* control = Control<QWidget>(place.name);
    ASSERT_NE(control, nullptr) << place.name;
    EXPECT_EQ(control->geometry(), place.geometry) << place.name;
  }
  EXPECT_EQ(Control<QWidget>("Label1")->pos(), QPoint(336, 8));
  EXPECT_EQ(Control<QWidget>("ImageControl1")->pos(), QPoint(601, 16));
}

// Button1 at (540, 309, 160, 41) ends at x 699 and y 349, inside the 720 by 358 client rectangle.
TEST_F(StartScreenTest, EveryControlFitsInsideTheWindow) {
  const QRect client(QPoint(0, 0), screen_->size());
  for (const char* name :
       {"Image1", "Label1", "ImageControl1", "Label2", "WebBrowser1", "Button1"}) {
    EXPECT_TRUE(client.contains(Control<QWidget>(name)->geometry())) << name;
  }
}

TEST_F(StartScreenTest, ShowsItsTextsAndPictures) {
  EXPECT_EQ(Control<QLabel>("Label1")->text(), QStringLiteral("Quillon"));
  EXPECT_EQ(Control<QLabel>("Label1")->font().pixelSize(), 32);
  EXPECT_EQ(Control<QLabel>("Label2")->text(),
            QStringLiteral("Checking latest version . . . . . . (need internet)"));
  EXPECT_EQ(Control<QLabel>("Label2")->font().pixelSize(), 14);
  EXPECT_EQ(Control<QPushButton>("Button1")->text(), QStringLiteral("OK"));
  EXPECT_EQ(Control<QLabel>("Image1")->pixmap().size(), QSize(320, 320));
  EXPECT_FALSE(Control<QLabel>("ImageControl1")->pixmap().isNull());
}

// Before any show there is no run text, no counter content and no requested page address.
TEST_F(StartScreenTest, NothingIsCountedBeforeTheFirstShow) {
  EXPECT_TRUE(screen_->runText().isEmpty());
  EXPECT_TRUE(ReadCounter(folder_.path()).isEmpty());
  EXPECT_TRUE(Control<UpdatePageView>("WebBrowser1")->requestedAddress().isEmpty());
}

// The first show writes the counter and builds an address that carries R1 in its rt field. The
// page view must be asked for exactly that address.
TEST_F(StartScreenTest, FirstShowCountsTheRunAndAsksForThePage) {
  screen_->show();
  EXPECT_EQ(screen_->runText(), QStringLiteral("R1"));
  // After one run, the file must hold exactly these eight bytes.
  EXPECT_EQ(ReadCounter(folder_.path()), QByteArray("\x01\0\0\0\0\0\0\0", 8));
  const QString address = screen_->requestAddress();
  EXPECT_TRUE(address.startsWith(
      QStringLiteral("https://update.example.com/"
                     "vercheck2026.php?appid=20266101&appver=0.7&appname=Quillon&uid=")));
  EXPECT_TRUE(address.contains(QStringLiteral("&&os=Win64&rt=R1&info=&token=")));
  EXPECT_EQ(Control<UpdatePageView>("WebBrowser1")->requestedAddress(), address);
}

// Hiding and showing three more times leaves the run text, address and counter bytes as they were
// after the first show.
TEST_F(StartScreenTest, ShowingAgainDoesNotCountAgain) {
  screen_->show();
  const QString address = screen_->requestAddress();
  for (int again = 0; again < 3; ++again) {
    screen_->hide();
    screen_->show();
  }
  EXPECT_EQ(screen_->runText(), QStringLiteral("R1"));
  EXPECT_EQ(screen_->requestAddress(), address);
  EXPECT_EQ(ReadCounter(folder_.path()), QByteArray("\x01\0\0\0\0\0\0\0", 8));
}

// Resetting screen_ destroys the first screen before the second is made on the same folder, and
// the second then shows R2.
TEST_F(StartScreenTest, EachNewStartCountsOneMore) {
  screen_->show();
  screen_.reset();
  TFStartScreen next(folder_.path());
  next.show();
  EXPECT_EQ(next.runText(), QStringLiteral("R2"));
  EXPECT_TRUE(next.requestAddress().contains(QStringLiteral("&rt=R2&")));
}

TEST_F(StartScreenTest, PlainPageViewShowsTheTextAndTheAddress) {
  screen_->show();
  const auto* text = Control<QTextEdit>("PlainPageText");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->toPlainText().startsWith(
      QStringLiteral("Checking latest version . . . . . . (need internet)")));
  EXPECT_TRUE(text->toPlainText().contains(screen_->requestAddress()));
}

// The parent is a bare widget with the main window's object name. OK must hide the screen without
// closing the last window, and the screen stays a top-level window even though it has a parent.
TEST_F(StartScreenTest, OkHidesTheStartScreenAndLeavesTheMainWindowOpen) {
  QWidget mainWindow;
  mainWindow.setObjectName(QStringLiteral("TForm1"));
  TFStartScreen screen(folder_.path(), &mainWindow);
  mainWindow.show();
  screen.show();
  QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
  auto* ok = screen.findChild<QPushButton*>(QStringLiteral("Button1"));
  ASSERT_NE(ok, nullptr);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_FALSE(screen.isVisible());
  EXPECT_TRUE(mainWindow.isVisible());
  EXPECT_EQ(lastWindowClosed.count(), 0);
  EXPECT_TRUE(screen.isWindow());
}

// No folder can be made under /proc, so nothing is written, yet show must not throw and the run
// text still reads R1.
TEST_F(StartScreenTest, CountsNothingYetStillShowsWhenTheFolderIsUnusable) {
  TFStartScreen screen(QStringLiteral("/proc/quillon-no-such-folder"));
  EXPECT_NO_THROW(screen.show());
  EXPECT_TRUE(screen.isVisible());
  EXPECT_EQ(screen.runText(), QStringLiteral("R1"));
  EXPECT_TRUE(screen.requestAddress().contains(QStringLiteral("&rt=R1&")));
}

}  // namespace
}  // namespace quillon
