// Start-up: the two folders, the window set and the main window's first show.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <ostream>

#include "maze/engine.h"
#include "tests/ui/support.h"
#include "ui/UFStartScreen.h"
#include "ui/Unit1.h"
#include "ui/folders.h"
#include "ui/ufMainCrop.h"
#include "ui/ufNewProject.h"
#include "ui/ufPCB.h"
#include "ui/ufabout.h"
#include "ui/windowset.h"

namespace quillon {
namespace {

using testing::WindowSetFixture;

class FoldersTest : public ::testing::Test {
 protected:
  // Resets the documents override before the temporary folder goes away, so later tests are not
  // pointed at a removed folder.
  void TearDown() override { SetDocumentsFolderOverride(QString()); }
  QTemporaryDir documents;
};

// Both the application folder and its Projects folder are made. The stored projects path must
// equal its cleanPath form and must not end with a separator, so a file name is joined with
// exactly one.
TEST_F(FoldersTest, FirstStartMakesBothFolders) {
  SetDocumentsFolderOverride(documents.path());
  SetUpFolders();
  const QString app = QDir(documents.path()).filePath("Quillon2026");
  EXPECT_TRUE(QDir(app).exists());
  EXPECT_TRUE(QDir(app + "/Projects").exists());
  EXPECT_EQ(QDir::fromNativeSeparators(Folders().applicationFolderPath), app);
  EXPECT_EQ(QDir::fromNativeSeparators(Folders().projectsFolderPath),
            QDir::cleanPath(QDir(app).absoluteFilePath("Projects")));
  EXPECT_FALSE(Folders().projectsFolderPath.endsWith(QDir::separator()));
}

// A folder that already holds a counter file gains only Projects: the listing must be exactly
// Projects and rc.log, so nothing is removed or added besides.
TEST_F(FoldersTest, ExistingApplicationFolderOnlyGainsProjects) {
  const QString app = QDir(documents.path()).filePath("Quillon2026");
  ASSERT_TRUE(QDir().mkpath(app));
  QFile marker(app + "/rc.log");
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.write("12345678");
  marker.close();

  SetDocumentsFolderOverride(documents.path());
  SetUpFolders();
  EXPECT_TRUE(QDir(app + "/Projects").exists());
  EXPECT_TRUE(QFile::exists(app + "/rc.log"));
  EXPECT_EQ(QDir(app).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({"Projects", "rc.log"}));
}

// A second call must give the same two paths as the first.
TEST_F(FoldersTest, SecondRunChangesNothing) {
  SetDocumentsFolderOverride(documents.path());
  SetUpFolders();
  const AppFolders first = Folders();
  SetUpFolders();
  EXPECT_EQ(Folders().applicationFolderPath, first.applicationFolderPath);
  EXPECT_EQ(Folders().projectsFolderPath, first.projectsFolderPath);
}

// Neither a nor b exists under the temporary folder, and the whole chain down to Projects must be
// made.
TEST_F(FoldersTest, MissingParentsOfTheDocumentsFolderAreMade) {
  const QString deep = QDir(documents.path()).filePath("a/b/Documents");
  SetDocumentsFolderOverride(deep);
  SetUpFolders();
  EXPECT_TRUE(QDir(deep + "/Quillon2026/Projects").exists());
}

class StartUpTest : public ::testing::Test {
 protected:
  WindowSetFixture fixture;
};

// A set built from the six pointers must keep six entries, so no two members share a window.
TEST_F(StartUpTest, SixWindowsExistOnce) {
  const WindowSet& w = Windows();
  const QList<QWidget*> windows{w.Form1,  w.Fnewproject, w.fmaincrop,
                                w.fabout, w.FPCB,        w.FStartScreen};
  for (QWidget* window : windows) {
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow()) << window->objectName().toStdString();
  }
  EXPECT_EQ(QSet<QWidget*>(windows.begin(), windows.end()).size(), 6);
}

// After Form1's first show only it and the start screen are visible; the other four stay hidden.
TEST_F(StartUpTest, OnlyMainWindowAndStartScreenAreVisibleAfterStart) {
  Windows().Form1->show();
  const WindowSet& w = Windows();
  EXPECT_TRUE(w.Form1->isVisible());
  EXPECT_TRUE(w.FStartScreen->isVisible());
  EXPECT_FALSE(w.Fnewproject->isVisible());
  EXPECT_FALSE(w.fmaincrop->isVisible());
  EXPECT_FALSE(w.fabout->isVisible());
  EXPECT_FALSE(w.FPCB->isVisible());
}

// The documents folder is removed first, so the first show must make the folders again; it also
// sets the picture size to 400 by 400.
TEST_F(StartUpTest, FirstShowSetsTheProjectSizeAndFolders) {
  QDir(fixture.DocumentsPath()).removeRecursively();
  Windows().Form1->show();
  EXPECT_EQ(Engine().dims.pictureWidth, 400);
  EXPECT_EQ(Engine().dims.pictureHeight, 400);
  EXPECT_TRUE(QDir(fixture.ProjectsPath()).exists());
}

// The changed size (150 by 100) and the removed Projects folder both survive a hide and show, so
// the size setting and the folder set-up run only on the first show.
TEST_F(StartUpTest, ShowingAgainDoesNotRepeatTheFirstShow) {
  TForm1* form = Windows().Form1;
  form->show();
  Engine().dims.pictureWidth = 150;
  Engine().dims.pictureHeight = 100;
  ASSERT_TRUE(QDir(fixture.ProjectsPath()).removeRecursively());
  form->hide();
  form->show();
  EXPECT_EQ(Engine().dims.pictureWidth, 150);
  EXPECT_EQ(Engine().dims.pictureHeight, 100);
  EXPECT_FALSE(QDir(fixture.ProjectsPath()).exists());
}

// Values before any show: wall factor 1, every picture null, firstMaze true and a positive scene
// scale.
TEST_F(StartUpTest, CreationSetsTheSharedStateToItsStartValues) {
  TForm1* form = Windows().Form1;
  EXPECT_EQ(form->wallThicknessFactor(), 1.0f);
  EXPECT_TRUE(form->mazeBitmap().isNull());
  EXPECT_TRUE(form->sourcePicture().isNull());
  EXPECT_TRUE(form->cropViewPicture().isNull());
  EXPECT_TRUE(form->cellPicture().isNull());
  EXPECT_TRUE(form->firstMaze());
  EXPECT_GT(form->sceneScale(), 0.0f);
}

TEST_F(StartUpTest, ClosingTheMainWindowEndsTheRun) {
  TForm1* form = Windows().Form1;
  form->show();
  QSignalSpy closed(form, &TForm1::closed);
  form->close();
  EXPECT_EQ(closed.count(), 1);
}

// Each of the other five windows is shown and closed. It must end hidden and not set to be deleted
// on close, and the main window's closed signal must not fire.
TEST_F(StartUpTest, ClosingAnotherWindowOnlyHidesIt) {
  TForm1* form = Windows().Form1;
  form->show();
  QSignalSpy closed(form, &TForm1::closed);
  const QList<QWidget*> others{Windows().Fnewproject, Windows().fmaincrop, Windows().fabout,
                               Windows().FPCB, Windows().FStartScreen};
  for (QWidget* window : others) {
    window->show();
    window->close();
    EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    EXPECT_FALSE(window->testAttribute(Qt::WA_DeleteOnClose));
  }
  EXPECT_EQ(closed.count(), 0);
  EXPECT_TRUE(form->isVisible());
}

struct WindowLook {
  const char* name;
  QString caption;
  QSize clientSize;

  // Lets gtest print a row as name, quoted caption and size, e.g. Fnewproject "Create New Maze"
  // 245x451.
  friend std::ostream& operator<<(std::ostream& out, const WindowLook& k) {
    return out << k.name << " \"" << k.caption.toStdString() << "\" " << k.clientSize.width() << "x"
               << k.clientSize.height();
  }
};

class WindowLookTest : public StartUpTest, public ::testing::WithParamInterface<WindowLook> {};

// Searches five of the six windows by object name, leaving out the start screen, whose look is
// checked in its own tests. Returns null for an unknown name, which the test asserts against.
QWidget* WindowNamed(const char* name) {
  const WindowSet& w = Windows();
  for (QWidget* window : QList<QWidget*>{w.Form1, w.Fnewproject, w.fmaincrop, w.fabout, w.FPCB}) {
    if (window->objectName() == QLatin1String(name)) {
      return window;
    }
  }
  return nullptr;
}

TEST_P(WindowLookTest, CaptionAndSize) {
  QWidget* window = WindowNamed(GetParam().name);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), GetParam().caption);
  EXPECT_EQ(window->size(), GetParam().clientSize);
}

// Each row gives a window's object name with its expected caption and size; the test name ends in
// that object name.
INSTANTIATE_TEST_SUITE_P(Windows, WindowLookTest,
                         ::testing::Values(WindowLook{"Form1", "Quillon 2026", {1280, 804}},
                                           WindowLook{"Fnewproject", "Create New Maze", {245, 451}},
                                           WindowLook{
                                               "fmaincrop", "Photo Loader and Cropper", {729, 654}},
                                           WindowLook{"fabout", "About", {376, 392}},
                                           WindowLook{"FPCB", "Form2", {471, 438}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace quillon
