/*
 * Tracks the project the windows show: its name, saved path, maze recipe and statistics, and which
 * photo and crop feed the maze's tones. Each event method updates that state and then calls the
 * listener. CaptureWith assembles a Project from this state and from the main and crop windows'
 * current controls. Now takes that capture without photo bytes, and unsaved changes are found by
 * comparing it with the snapshot stored at the last save or open. Photos are told apart by a
 * generation number, not by their bytes.
 */
#include "ui/projectsession.h"

#include <QFileInfo>

#include "maze/engine.h"
#include "ui/Unit1.h"
#include "ui/ufMainCrop.h"
#include "ui/windowset.h"

namespace quillon {

void ProjectSession::MazeMade(const QString& name) {
  const MazeEngine& engine = Engine();
  hasProject_ = true;
  name_ = name;
  path_.clear();
  recipe_ = MazeRecipe{engine.dims.columns,
                       engine.dims.rows,
                       engine.dims.cellSize,
                       engine.generator.difficulty,
                       engine.generator.random.seed(),
                       engine.generator.startDirection};
  // Neither a crop nor a saved state survives a new maze, so its tones count as white and it shows
  // as unsaved.
  applied_.reset();
  saved_.reset();
  MeasureMazeNow();
  Notify();
}

ProjectSession::HeldPhoto ProjectSession::NewPhoto(const QByteArray& bytes,
                                                   const QString& fileName) {
  // Generations count from 1, so 0 in a capture means no photo.
  return HeldPhoto{bytes, fileName, ++photoCount_};
}

void ProjectSession::PhotoLoaded(const QByteArray& bytes, const QString& fileName) {
  loaded_ = NewPhoto(bytes, fileName);
  Notify();
}

void ProjectSession::CropUsed(const PixelRect& crop, const PhotoSliders& sliders) {
  if (loaded_) {
    applied_ = AppliedCrop{*loaded_, crop, sliders};
  } else {
    // Without a held photo nothing is applied, and the tones are white.
    applied_.reset();
  }
  Notify();
}

void ProjectSession::Changed() {
  Notify();
}

QString ProjectSession::DisplayName() const {
  return path_.isEmpty() ? name_ : QFileInfo(path_).completeBaseName();
}

bool ProjectSession::HasUnsavedChanges() const {
  // With no project nothing is unsaved; otherwise a project never saved or opened always is.
  return hasProject_ && (!saved_ || !(*saved_ == Now()));
}

Project ProjectSession::CaptureWith(bool photoBytes, int* photoGeneration) const {
  Project project;
  project.name = DisplayName();
  project.maze = recipe_;
  const DrawingOptions drawn = Windows().Form1->drawingOptions();
  project.wallThickness = drawn.wallThicknessFactor;
  project.toneRule = drawn.toneRule;
  project.autoLevels = drawn.autoLevels;
  project.solutionShown = Windows().Form1->solutionShown();
  *photoGeneration = 0;
  if (applied_) {
    // The maze's tones come from this photo, even when another one has been
    // loaded since without being used.
    project.photo = ProjectPhoto{photoBytes ? applied_->photo.bytes : QByteArray(),
                                 applied_->photo.fileName, applied_->crop, applied_->sliders, true};
    *photoGeneration = applied_->photo.generation;
  } else if (loaded_) {
    const Tfmaincrop* crop = Windows().fmaincrop;
    project.photo = ProjectPhoto{photoBytes ? loaded_->bytes : QByteArray(), loaded_->fileName,
                                 crop->CropInPhoto(), crop->SliderPositions(), false};
    *photoGeneration = loaded_->generation;
  }
  return project;
}

Project ProjectSession::Capture() const {
  int generation = 0;
  return CaptureWith(true, &generation);
}

ProjectSession::Snapshot ProjectSession::Now() const {
  Snapshot snapshot;
  snapshot.project = CaptureWith(false, &snapshot.photoGeneration);
  return snapshot;
}

ProjectSession::Captured ProjectSession::CaptureForSaving() const {
  Captured captured;
  captured.project = CaptureWith(true, &captured.photoGeneration);
  return captured;
}

void ProjectSession::Saved(const QString& path, const Captured& captured) {
  path_ = path;
  Snapshot snapshot;
  snapshot.project = captured.project;
  // As Now() takes it: without the photo's bytes, under the file's name.
  if (snapshot.project.photo) {
    // Cleared so that the stored snapshot compares equal to Now() until something changes.
    snapshot.project.photo->bytes = QByteArray();
  }
  snapshot.project.name = DisplayName();
  snapshot.photoGeneration = captured.photoGeneration;
  saved_ = snapshot;
  Notify();
}

void ProjectSession::Opened(const QString& path, const Project& project) {
  hasProject_ = true;
  name_ = project.name;
  path_ = path;
  recipe_ = project.maze;
  loaded_.reset();
  applied_.reset();
  if (project.photo) {
    loaded_ = NewPhoto(project.photo->bytes, project.photo->fileName);
    if (project.photo->inMaze) {
      applied_ = AppliedCrop{*loaded_, project.photo->crop, project.photo->sliders};
    }
  }
  MeasureMazeNow();
  // Taken after the state is set, so an opened project starts with no unsaved changes.
  saved_ = Now();
  Notify();
}

void ProjectSession::MeasureMazeNow() {
  statistics_ = MeasureMaze(Engine().maze, Engine().dims);
}

void ProjectSession::Notify() const {
  if (listener_) {
    listener_();
  }
}

}  // namespace quillon
