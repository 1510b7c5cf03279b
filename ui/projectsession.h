#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "maze/mazestats.h"
#include "project/project.h"

namespace quillon {

// The project the windows hold: what it is called, where it is saved, and
// what the windows' own controls do not say (the photograph's file, the crop
// the maze's tones came from). It puts the
// whole project together from the windows for saving, and tells whether
// anything has changed since it was last saved or opened.
class ProjectSession {
 public:
  // Told after every change, so the window can show the project's state.
  void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

  // The windows tell it what happens.
  // A new maze from the engine's last generation: a new project, not saved yet,
  // every tone white.
  void MazeMade(const QString& name);
  void PhotoLoaded(const QByteArray& bytes, const QString& fileName);
  // "Use Crop": the maze's tones now come from this crop of the photo held, or
  // are white when no photo is held.
  void CropUsed(const PixelRect& crop, const PhotoSliders& sliders);
  // Something else the project is made of changed (the crop window's crop or
  // sliders, the wall thickness, the solution shown or not).
  void Changed();

  bool HasProject() const { return hasProject_; }
  // The file's name when it has one, the name it was made with before.
  QString DisplayName() const;
  QString Path() const { return path_; }
  const MazeRecipe& Recipe() const { return recipe_; }
  const MazeStatistics& Statistics() const { return statistics_; }
  bool HasUnsavedChanges() const;

  // The whole project as the windows show it now, the photo's bytes included.
  Project Capture() const;

  // The project has been written to `path`; it is called after the file now.
  void Saved(const QString& path);
  // The windows now show `project`, read from `path`.
  void Opened(const QString& path, const Project& project);

 private:
  struct HeldPhoto {
    QByteArray bytes;
    QString fileName;
    int generation = 0;  // tells photos apart without comparing their bytes
    friend bool operator==(const HeldPhoto& a, const HeldPhoto& b) {
      return a.generation == b.generation;
    }
  };
  struct AppliedCrop {
    HeldPhoto photo;
    PixelRect crop;
    PhotoSliders sliders;
    friend bool operator==(const AppliedCrop&, const AppliedCrop&) = default;
  };
  // The project without the photo's bytes, and which photo it holds.
  struct Snapshot {
    Project project;
    int photoGeneration = 0;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
  };

  HeldPhoto NewPhoto(const QByteArray& bytes, const QString& fileName);
  Project CaptureWith(bool photoBytes, int* photoGeneration) const;
  Snapshot Now() const;
  void MeasureMazeNow();
  void Notify() const;

  bool hasProject_ = false;
  QString name_;
  QString path_;
  MazeRecipe recipe_;
  MazeStatistics statistics_;
  std::optional<HeldPhoto> loaded_;
  std::optional<AppliedCrop> applied_;
  int photoCount_ = 0;
  std::optional<Snapshot> saved_;
  std::function<void()> listener_;
};

}  // namespace quillon
