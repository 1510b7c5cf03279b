/*
 * Checks that a project's maze, cell tones and drawn picture come out the same after saving and
 * reopening, and that the photo's crop, sliders and inMaze flag decide the tones. MakeFrom runs
 * the steps in their needed order. MakeProjectMaze fills the engine from the recipe,
 * ProjectCellPicture turns the photo into the cell picture, and DrawProjectMaze uses both to set
 * tones and draw the picture. Each run starts its engine with a different leftover direction, so a
 * result that depended on an earlier maze would differ.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "maze/mazeseed.h"
#include "maze/mazestats.h"
#include "picture/photofile.h"
#include "project/projectfile.h"
#include "project/projectmaze.h"
#include "tests/project/projectfixtures.h"

namespace quillon {
namespace {

QImage ReadPhotoForTest(const Project& project) {
  return ReadPhoto(project.photo->bytes, project.photo->fileName);
}

// What a project makes: the maze, its tones and its picture.
struct Made {
  std::unique_ptr<MazeEngine> engine = std::make_unique<MazeEngine>();
  QImage cells;
  QImage picture;
};

Made MakeFrom(const Project& project, const QImage& photo, Direction leftOver) {
  Made made;
  // Stands in for the direction an earlier generation left behind. The recipe must make the same
  // maze whatever this is.
  made.engine->generator.lastDirection = leftOver;  // what an earlier maze left
  MakeProjectMaze(project.maze, *made.engine);
  made.cells = ProjectCellPicture(project, photo);
  DrawProjectMaze(project, *made.engine, made.cells, made.picture);
  return made;
}

// Walks a's dimensions only, so callers pass engines of the same size.
bool SameTones(const MazeEngine& a, const MazeEngine& b) {
  for (int c = 0; c < a.dims.columns; ++c) {
    for (int r = 0; r < a.dims.rows; ++r) {
      if (a.tones[c][r] != b.tones[c][r]) {
        return false;
      }
    }
  }
  return true;
}

bool SameMaze(const MazeEngine& a, const MazeEngine& b) {
  for (int c = 0; c < a.dims.columns; ++c) {
    for (int r = 0; r < a.dims.rows; ++r) {
      if (!(a.maze[c][r] == b.maze[c][r])) {
        return false;
      }
    }
  }
  return true;
}

TEST(ProjectMazeTest, SavedAndOpenedItMakesTheSameMazeTonesAndPicture) {
  QTemporaryDir dir;
  Project project = testing::FullProject();
  // A clock maze made after one that ended going down.
  auto first = std::make_unique<MazeEngine>();
  first->generator.lastDirection = Direction::Down;
  first->dims = ProjectDims{37, 23, 9, 37, 23};
  // Keeps the seed the clock-made maze reports and the start direction its generator chose, so the
  // saved recipe describes that exact maze.
  project.maze.seed =
      GenerateMazeFromClock(first->maze, first->dims, first->generator, project.maze.difficulty);
  project.maze.startDirection = first->generator.startDirection;

  // Down, as for the clock maze, then Right on reopening: the maze made must not depend on it.
  const Made saved = MakeFrom(project, ReadPhotoForTest(project), Direction::Down);
  const QString path = dir.filePath("round.quillon");
  WriteProjectFile(path, project, MeasureMaze(saved.engine->maze, saved.engine->dims));
  const OpenedProject opened = ReadProjectFile(path);
  const Made again = MakeFrom(opened.project, opened.photo, Direction::Right);

  EXPECT_TRUE(SameMaze(*first, *saved.engine));
  EXPECT_TRUE(SameMaze(*saved.engine, *again.engine));
  EXPECT_TRUE(SameTones(*saved.engine, *again.engine));
  EXPECT_EQ(again.cells, saved.cells);
  EXPECT_EQ(again.picture, saved.picture);
  // One cell more than the 37 by 23 grid each way at 9 pixels per cell, which gives 342 by 216.
  EXPECT_EQ(again.picture.size(), QSize(38 * 9, 24 * 9));
}

TEST(ProjectMazeTest, APhotoNotInTheMazeLeavesEveryToneWhite) {
  Project project = testing::FullProject();
  project.photo->inMaze = false;
  const Made made = MakeFrom(project, ReadPhotoForTest(project), Direction::Left);
  // A photo left out of the maze gives a null cell picture.
  EXPECT_TRUE(made.cells.isNull());
  for (int c = 0; c < project.maze.columns; ++c) {
    for (int r = 0; r < project.maze.rows; ++r) {
      ASSERT_EQ(made.engine->tones[c][r], kWhiteTone);
    }
  }
}

TEST(ProjectMazeTest, TheCropAndSlidersDecideTheTones) {
  const Project project = testing::FullProject();
  const QImage photo = ReadPhotoForTest(project);
  Project moved = project;
  // Moving both sides by 20 shifts the crop without resizing it, so only the part of the photo
  // taken changes.
  moved.photo->crop.left += 20;
  moved.photo->crop.right += 20;
  Project brighter = project;
  brighter.photo->sliders.brightness += 30;
  const QImage cells = ProjectCellPicture(project, photo);
  // One pixel per maze cell.
  EXPECT_EQ(cells.size(), QSize(37, 23));
  EXPECT_NE(ProjectCellPicture(moved, photo), cells);
  EXPECT_NE(ProjectCellPicture(brighter, photo), cells);
}

}  // namespace
}  // namespace quillon
