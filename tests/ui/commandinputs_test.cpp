// Commands hand the code below them what the window shows: each result is
// compared with one built before the command ran, so that a wrong input
// (a difficulty one off, tones rebuilt behind the user's back) shows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <memory>

#include "export/gerberfile.h"
#include "maze/engine.h"
#include "render/renderer.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/ufNewProject.h"
#include "ui/ufPCB.h"

namespace quillon {
namespace {

using testing::MakeSeededMaze;
using testing::WindowSetFixture;

// The walls of the live area, as one comparable list.
std::vector<bool> WallsOf(const MazeEngine& engine) {
  std::vector<bool> walls;
  for (int c = 0; c < engine.dims.columns; ++c) {
    for (int r = 0; r < engine.dims.rows; ++r) {
      const MazeCell& cell = engine.maze[c][r];
      walls.insert(walls.end(), {cell.topWall, cell.rightWall, cell.bottomWall, cell.leftWall});
    }
  }
  return walls;
}

std::vector<bool> WallsGenerated(int columns, int rows, int difficulty, uint64_t seed) {
  auto engine = std::make_unique<MazeEngine>();
  engine->dims = ProjectDims{columns, rows, 6, columns, rows};
  GenerateMaze(engine->maze, engine->dims, engine->generator, difficulty, seed);
  return WallsOf(*engine);
}

class CommandInputsTest : public ::testing::Test {
 protected:
  void SetUp() override { Windows().Form1->show(); }
  WindowSetFixture fixture;
};

TEST_F(CommandInputsTest, MakeMazeGeneratesWithTheDifficultyShown) {
  constexpr int kColumns = 30;
  constexpr int kRows = 20;
  constexpr uint64_t kSeed = 77;
  for (const int difficulty : {11, 37, 64}) {
    SCOPED_TRACE(::testing::Message() << "difficulty " << difficulty);
    const std::vector<bool> expected = WallsGenerated(kColumns, kRows, difficulty, kSeed);
    ASSERT_NE(expected, WallsGenerated(kColumns, kRows, difficulty - 1, kSeed))
        << "this seed must tell neighbouring difficulties apart";
    TFnewproject* dialog = Windows().Fnewproject;
    dialog->findChild<QSpinBox*>("sbhcc")->setValue(kColumns);
    dialog->findChild<QSpinBox*>("Sbvcc")->setValue(kRows);
    dialog->findChild<QSpinBox*>("SpinBox_MD")->setValue(difficulty);
    dialog->SetGeneratorSeed(kSeed);
    dialog->findChild<QPushButton*>("Button3")->click();
    testing::FinishWork();
    ASSERT_TRUE(fixture.errors.texts.isEmpty()) << fixture.errors.texts.join('\n').toStdString();
    EXPECT_EQ(WallsOf(Engine()), expected);
  }
}

// The Gerber file takes the tones the engine holds, as they are: the cell
// picture here would give other ones.
TEST_F(CommandInputsTest, CodeGenWritesTheTonesAsTheyAreNotFromTheCellPicture) {
  MakeSeededMaze(14, 10, 8, 12);
  for (int c = 0; c < 14; ++c) {
    for (int r = 0; r < 10; ++r) {
      Engine().tones[c][r] = (c * 19 + r * 7) % 256;
    }
  }
  QImage cells(14, 10, QImage::Format_ARGB32);
  cells.fill(Qt::white);
  Windows().Form1->cellPicture() = cells;
  const QByteArray expected = BuildGerberFile(Engine(), 1.0f);
  {
    auto rebuilt = std::make_unique<MazeEngine>();
    rebuilt->dims = Engine().dims;
    for (int c = 0; c < 14; ++c) {
      for (int r = 0; r < 10; ++r) {
        rebuilt->maze[c][r] = Engine().maze[c][r];
      }
    }
    BuildToneMapFromPicture(cells, rebuilt->dims, rebuilt->tones);
    ASSERT_NE(BuildGerberFile(*rebuilt, 1.0f), expected)
        << "rebuilt tones must give another file, or the test could not tell";
  }
  const QString path = QDir(fixture.ProjectsPath()).filePath(QStringLiteral("board.gbr"));
  fixture.dialogs.Answer(path);
  Windows().FPCB->findChild<QPushButton*>("Button1")->click();
  testing::FinishWork();
  ASSERT_TRUE(fixture.errors.texts.isEmpty()) << fixture.errors.texts.join('\n').toStdString();
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), expected);
}

}  // namespace
}  // namespace quillon
