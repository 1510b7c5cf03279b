// The windows' saves refuse what quillon-cli refuses: an output that is not a
// regular file, and the photograph that was loaded.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <ostream>
#include <string>

#include "tests/support/nonregularfiles.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/ufMainCrop.h"
#include "ui/ufPCB.h"

namespace quillon {
namespace {

using testing::MakeSeededMaze;
using testing::WindowSetFixture;

// A row names a save command and holds the clicks that start it. The clicks run after the fixture
// has been given the path under test.
struct SaveCommand {
  const char* label;
  std::function<void()> click;
};

void PrintTo(const SaveCommand& row, std::ostream* os) {
  *os << row.label;
}

// Looks the button up in the current window set on each call, because each test builds its own
// set.
void ClickToolButton(const char* name) {
  Windows().Form1->findChild<QToolButton*>(QString::fromLatin1(name))->click();
}

class SaveCheckTest : public ::testing::TestWithParam<SaveCommand> {
 protected:
  // Every command needs a maze to save, so a small 12 by 10 one is made before each test.
  void SetUp() override {
    Windows().Form1->show();
    MakeSeededMaze(12, 10, 6, 5);
  }
  QString ProjectFile(const QString& name) const {
    return QDir(fixture.ProjectsPath()).filePath(name);
  }
  // Asks the command to save to `path`; returns what the error box showed.
  QString SaveTo(const QString& path) {
    fixture.dialogs.Answer(path);
    GetParam().click();
    return fixture.errors.texts.isEmpty() ? QString() : fixture.errors.texts.constFirst();
  }

  WindowSetFixture fixture;
};

// The save aims at ./photo.png, another spelling of the loaded photo's path, so the refusal must
// come from comparing the files rather than the strings. The photo's bytes must be unchanged
// afterwards.
TEST_P(SaveCheckTest, RefusesTheLoadedPhotographAndKeepsIt) {
  const QString photo = ProjectFile(QStringLiteral("photo.png"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_SAMPLES_DIR "/seascape.png"), photo));
  Windows().fmaincrop->LoadPictureFromFile(photo);
  QFile original(photo);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray bytes = original.readAll();
  original.close();

  const QString text = SaveTo(ProjectFile(QStringLiteral("./photo.png")));
  EXPECT_TRUE(text.contains(QStringLiteral("is the same file as the loaded photo")))
      << text.toStdString();
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(original.readAll(), bytes);
}

// Skipped where a FIFO cannot be made. After the refusal, stat must still report a FIFO, so the
// save did not put a regular file in its place.
TEST_P(SaveCheckTest, RefusesAFifoAndLeavesIt) {
  const QString fifo = ProjectFile(QStringLiteral("pipe.png"));
  if (const std::string why = testing::MakeFifo(fifo); !why.empty()) {
    GTEST_SKIP() << why;
  }
  const QString text = SaveTo(fifo);
  EXPECT_TRUE(text.contains(QStringLiteral("is not a regular file"))) << text.toStdString();
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// As with the FIFO, skipped where the device cannot be made, and stat must still report a
// character device after the refusal.
TEST_P(SaveCheckTest, RefusesADeviceAndLeavesIt) {
  const QString device = ProjectFile(QStringLiteral("full.png"));
  if (const std::string why = testing::MakeFullDevice(device); !why.empty()) {
    GTEST_SKIP() << why;
  }
  const QString text = SaveTo(device);
  EXPECT_TRUE(text.contains(QStringLiteral("is not a regular file"))) << text.toStdString();
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(device).constData(), &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

// Each of the three commands runs all three tests, and each test is named by the row's label.
INSTANTIATE_TEST_SUITE_P(
    Commands, SaveCheckTest,
    ::testing::Values(
        SaveCommand{"SavePic", [] { ClickToolButton("Button2"); }},
        SaveCommand{"ExportPlot",
                    [] {
                      ClickToolButton("Button_export");
                      testing::PressPlotExport();
                    }},
        SaveCommand{
            "GerberFile",
            [] { Windows().FPCB->findChild<QPushButton*>(QStringLiteral("Button1"))->click(); }}),
    [](const ::testing::TestParamInfo<SaveCommand>& row) { return std::string(row.param.label); });

}  // namespace
}  // namespace quillon
