/*
 * Builds the project the road works on, either read from the --project file or new, then overlaid
 * with the command-line options and, when --photo is given, a newly read photograph. GivenOptions
 * decides which options override stored values. The maze options go first, so any crop is cut
 * against the final columns and rows.
 */
#include "cli/projectroad.h"

#include <QFileInfo>

#include "cli/cellpicture.h"
#include "cli/progress.h"
#include "files/filenames.h"
#include "maze/mazeseed.h"
#include "picture/photofile.h"
#include "project/projectfile.h"

namespace quillon::cli {

namespace {

// Without a project every option counts, its default included.
class GivenOptions {
 public:
  // With a project, an option overrides the stored value only when the user named it in
  // options.given, so the stored values are not replaced by defaults.
  GivenOptions(const Options& options, bool fromProject)
      : options_(options), fromProject_(fromProject) {}
  bool operator()(const char* name) const {
    return !fromProject_ || options_.given.contains(QLatin1String(name));
  }

 private:
  const Options& options_;
  bool fromProject_;
};

void PutMazeOptions(const Options& options, const GivenOptions& given, RoadProject& road) {
  MazeRecipe& maze = road.project.maze;
  maze.columns = given("--columns") ? options.columns : maze.columns;
  maze.rows = given("--rows") ? options.rows : maze.rows;
  maze.cellSize = given("--cell-size") ? options.cellSize : maze.cellSize;
  maze.difficulty = given("--difficulty") ? options.difficulty : maze.difficulty;
  // The seed is optional rather than defaulted, so any value present wins, even over a project's
  // seed, and the start direction is derived from that same seed.
  if (options.seed) {
    maze.seed = *options.seed;
    maze.startDirection = StartDirectionOf(*options.seed);
    road.seedKnown = true;
  }
  if (given("--wall-thickness")) {
    road.project.wallThickness = static_cast<float>(options.wallThickness);
  }
  road.project.toneRule = given("--tones") ? options.tones : road.project.toneRule;
  road.project.autoLevels = given("--auto-levels") ? options.autoLevels : road.project.autoLevels;
  road.project.solutionShown = given("--solution") ? options.solution : road.project.solutionShown;
}

void PutSliderOptions(const Options& options, const GivenOptions& given, PhotoSliders& sliders) {
  sliders.brightness = given("--brightness") ? options.brightness : sliders.brightness;
  sliders.contrast = given("--contrast") ? options.contrast : sliders.contrast;
  sliders.saturation = given("--saturation") ? options.saturation : sliders.saturation;
  sliders.exposure = given("--exposure") ? options.exposure : sliders.exposure;
}

void PutPhotoOptions(const Options& options, const GivenOptions& given, RoadProject& road) {
  std::optional<ProjectPhoto>& photo = road.project.photo;
  const MazeRecipe& maze = road.project.maze;
  if (!options.photo.isEmpty()) {
    ProgressStep step(QStringLiteral("reading %1").arg(ShownFileName(options.photo)));
    PhotoFile file = ReadPhotoFile(options.photo);
    // A new photograph keeps the sliders of the project's old one, or the defaults when there was
    // none; the sliders named on the command line are applied below.
    const PhotoSliders kept = photo ? photo->sliders : PhotoSliders{};
    photo =
        ProjectPhoto{std::move(file.bytes), file.fileName,
                     CentredCrop(file.picture, options.crop, maze.columns, maze.rows), kept, true};
    road.photo = std::move(file.picture);
  } else if (photo && given("--crop")) {
    photo->crop = CentredCrop(road.photo, options.crop, maze.columns, maze.rows);
  }
  if (photo) {
    PutSliderOptions(options, given, photo->sliders);
  }
}

}  // namespace

RoadProject ProjectForRoad(const Options& options) {
  RoadProject road;
  const bool fromProject = !options.project.isEmpty();
  if (fromProject) {
    ProgressStep step(QStringLiteral("reading %1").arg(ShownFileName(options.project)));
    OpenedProject opened = ReadProjectFile(options.project);
    road.project = std::move(opened.project);
    road.photo = std::move(opened.photo);
    // A project carries its seed, so its maze is rebuilt from it rather than drawn from the clock.
    road.seedKnown = true;
  } else if (!options.saveProject.isEmpty()) {
    // A new project takes its name from the save file, everything before the last suffix:
    // a/cat.v2.json gives cat.v2.
    road.project.name = QFileInfo(options.saveProject).completeBaseName();
  }
  const GivenOptions given(options, fromProject);
  PutMazeOptions(options, given, road);
  PutPhotoOptions(options, given, road);
  return road;
}

}  // namespace quillon::cli
