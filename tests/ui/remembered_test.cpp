// What the program remembers between runs, kept in the user settings file
// (a temporary one here): the last folder per kind of file and where the
// windows were.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>

#include "tests/ui/cropsupport.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/folders.h"
#include "ui/ufMainCrop.h"
#include "ui/ufPCB.h"
#include "ui/windowplaces.h"

namespace quillon {
namespace {

using testing::FindControl;
using testing::FinishWork;
using testing::MakeSeededMaze;
using testing::WindowSetFixture;

class RememberedTest : public ::testing::Test {
 protected:
  void SetUp() override { form()->show(); }
  TForm1* form() const { return Windows().Form1; }
  // Makes the folder under the fixture's documents path if it is missing, and returns the same
  // string on each call with the same name, so results can be compared.
  QString Folder(const QString& name) const {
    const QString path = QDir(fixture.DocumentsPath()).filePath(name);
    QDir().mkpath(path);
    return path;
  }
  void ClickMain(const char* name) {
    FindControl<QToolButton>(form(), name)->click();
    FinishWork();
  }
  // Starts the save dialogs of the three kinds of file once, cancelled, and
  // returns the folders they started in.
  QStringList StartFolders() {
    // Requests are counted from here, so dialogs opened earlier in the test are left out.
    const std::size_t before = fixture.dialogs.saveRequests.size();
    // One cancelled answer for each of the three save dialogs that follow.
    for (int k = 0; k < 3; ++k) {
      fixture.dialogs.Answer(std::nullopt);
    }
    // The order here (picture, plot, board file) is the order of the returned folders.
    ClickMain("Button2");
    ClickMain("Button_export");
    testing::PressPlotExport();
    FindControl<QPushButton>(Windows().FPCB, "Button1")->click();
    FinishWork();
    QStringList folders;
    for (std::size_t k = before; k < fixture.dialogs.saveRequests.size(); ++k) {
      folders.append(fixture.dialogs.saveRequests[k].startFolder);
    }
    return folders;
  }

  WindowSetFixture fixture;
};

// Before any save, all three kinds start in the projects folder. After a picture goes to prints
// and a plot to plotter, each kind starts where its own last file went, while the board file still
// starts in projects. After RestartWindows, the same folders come back from the settings file,
// where the picture folder is stored under folders/picture.
TEST_F(RememberedTest, EachKindOfFileStartsWhereTheLastOneWent) {
  MakeSeededMaze(20, 15, 6, 1);
  const QString projects = Folders().projectsFolderPath;
  EXPECT_EQ(StartFolders(), QStringList({projects, projects, projects}));

  fixture.dialogs.Answer(QDir(Folder("prints")).filePath("maze.png"));
  ClickMain("Button2");
  fixture.dialogs.Answer(QDir(Folder("plotter")).filePath("maze.plt"));
  ClickMain("Button_export");
  testing::PressPlotExport();
  ASSERT_TRUE(fixture.errors.texts.isEmpty()) << fixture.errors.texts.join('\n').toStdString();
  EXPECT_EQ(StartFolders(), QStringList({Folder("prints"), Folder("plotter"), projects}));

  // The next run finds them too.
  fixture.RestartWindows();
  form()->show();
  MakeSeededMaze(20, 15, 6, 1);
  EXPECT_EQ(StartFolders(), QStringList({Folder("prints"), Folder("plotter"), projects}));
  QSettings written(fixture.SettingsPath(), QSettings::IniFormat);
  EXPECT_EQ(written.value("folders/picture").toString(), Folder("prints"));
}

// Once the remembered picture folder is removed, the picture dialog starts in the projects folder
// instead of a path that no longer exists.
TEST_F(RememberedTest, AFolderThatIsGoneGivesWayToTheProjectsFolder) {
  MakeSeededMaze(20, 15, 6, 2);
  fixture.dialogs.Answer(QDir(Folder("gone")).filePath("maze.png"));
  ClickMain("Button2");
  ASSERT_TRUE(QDir(Folder("gone")).removeRecursively());
  EXPECT_EQ(StartFolders().first(), Folders().projectsFolderPath);
}

// The first open request is answered with the photo, and the one after the restart is cancelled.
// Only the second starts in the photos folder, so the folder came from the earlier load.
TEST_F(RememberedTest, LoadPicStartsWhereTheLastPhotoCameFrom) {
  const QString photos = Folder("photos");
  const QString photo = testing::SavePicture(photos, "beach.png", testing::GradientPhoto(300, 200));
  ClickMain("bt_loadImageRef");
  fixture.dialogs.Answer(photo);
  FindControl<QPushButton>(Windows().fmaincrop, "BT_loadmainimage")->click();
  fixture.RestartWindows();
  form()->show();
  ClickMain("bt_loadImageRef");
  fixture.dialogs.Answer(std::nullopt);
  FindControl<QPushButton>(Windows().fmaincrop, "BT_loadmainimage")->click();
  ASSERT_EQ(fixture.dialogs.openRequests.size(), 2u);
  EXPECT_NE(fixture.dialogs.openRequests[0].startFolder, photos);
  EXPECT_EQ(fixture.dialogs.openRequests[1].startFolder, photos);
}

// The crop window first opens centred, is moved by (60, -30) and closed. After the restart, the
// main window's centre has moved by (40, 10), yet the crop window's centre must still sit (60,
// -30) from it, within 2 pixels.
TEST_F(RememberedTest, AWindowComesBackWhereTheUserLeftItNextToTheMainWindow) {
  form()->setGeometry(100, 80, 1100, 700);
  ClickMain("bt_loadImageRef");
  QWidget* crop = Windows().fmaincrop;
  const QPoint centred = crop->frameGeometry().center() - form()->frameGeometry().center();
  EXPECT_LE(centred.manhattanLength(), 2);
  crop->move(crop->pos() + QPoint(60, -30));
  crop->close();

  fixture.RestartWindows();
  form()->setGeometry(140, 90, 1100, 700);
  form()->show();
  ClickMain("bt_loadImageRef");
  crop = Windows().fmaincrop;
  const QPoint offset = crop->frameGeometry().center() - form()->frameGeometry().center();
  EXPECT_LE((offset - QPoint(60, -30)).manhattanLength(), 2) << offset.x() << "," << offset.y();
}

// RestoreMainWindowPlace gets the default size as well, and the remembered smaller size must win
// over it.
TEST_F(RememberedTest, TheMainWindowsSizeComesBack) {
  // Smaller than the default, and still above the smallest size.
  const QSize chosen(TForm1::kDefaultSize.width() - 60, 700);
  ASSERT_GE(chosen.width(), form()->minimumWidth());
  form()->setGeometry(30, 40, chosen.width(), chosen.height());
  fixture.RestartWindows();
  RestoreMainWindowPlace(form(), TForm1::kDefaultSize);
  EXPECT_EQ(form()->size(), chosen);
}

// Arguments are size, centre, offset and screen, as the rows show: 200 by 100 centred at (683,
// 384) with offset (40, -20) is centred at (723, 364). Centred at (1300, 10) it would span x 1200
// to 1400 and y -40 to 60, so it moves left to x 1166 (1366 - 200) and down to y 0.
TEST(PlaceOnScreen, CentredWithTheOffsetAndKeptOnTheScreen) {
  const QRect screen(0, 0, 1366, 768);
  EXPECT_EQ(PlaceOnScreen({200, 100}, {683, 384}, {0, 0}, screen).center(), QPoint(683, 384));
  EXPECT_EQ(PlaceOnScreen({200, 100}, {683, 384}, {40, -20}, screen).center(), QPoint(723, 364));
  // Would stick out on the right and at the top.
  EXPECT_EQ(PlaceOnScreen({200, 100}, {1300, 10}, {0, 0}, screen), QRect(1166, 0, 200, 100));
  // Larger than the screen: the top-left corner stays on it.
  EXPECT_EQ(PlaceOnScreen({1500, 900}, {683, 384}, {0, 0}, screen), QRect(0, 0, 1500, 900));
}

}  // namespace
}  // namespace quillon
