#include "ui/projectcommands.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "maze/engine.h"
#include "maze/failure.h"
#include "project/projectfile.h"
#include "project/projectmaze.h"
#include "ui/Unit1.h"
#include "ui/busycursor.h"
#include "ui/errorbox.h"
#include "ui/filedialogs.h"
#include "ui/folders.h"
#include "ui/questions.h"
#include "ui/recentprojects.h"
#include "ui/ufMainCrop.h"
#include "ui/windowset.h"

namespace quillon {
namespace {

const QString kProjectFilter = QStringLiteral("Quillon project (*.quillon)");

std::optional<QString> AskWhereToSave(TForm1& form) {
  const QString suggested = QDir(Folders().projectsFolderPath)
                                .filePath(ProjectFileBaseName(form.session().DisplayName()) + '.' +
                                          QString::fromLatin1(kProjectSuffix));
  const SaveFileRequest request{QStringLiteral("Save Project"), suggested, kProjectFilter,
                                QString::fromLatin1(kProjectSuffix)};
  return CurrentFileDialogs().SaveFileName(&form, request);
}

std::optional<QString> AskWhichToOpen(TForm1& form) {
  const OpenFileRequest request{QStringLiteral("Open Project"), Folders().projectsFolderPath,
                                kProjectFilter};
  return CurrentFileDialogs().OpenFileName(&form, request);
}

OpenedProject ReadRemembered(const QString& path) {
  try {
    return ReadProjectFile(path);
  } catch (const Failure&) {
    if (!QFileInfo::exists(path)) {
      RecentProjects::Remove(path);  // gone: no use offering it again
    }
    throw;
  }
}

// Everything is read and made before this; from here on the windows change.
void ShowOpenedProject(TForm1& form, const QString& path, const OpenedProject& opened,
                       const QImage& cells) {
  const Project& project = opened.project;
  MazeEngine& engine = Engine();
  MakeProjectMaze(project.maze, engine);
  Tfmaincrop* crop = Windows().fmaincrop;
  if (project.photo) {
    crop->ShowProjectPhoto(opened.photo, project.photo->crop, project.photo->sliders,
                           project.photo->inMaze);
    form.setFirstMaze(false);
  } else {
    crop->ClearPicture();
  }
  crop->SetProjectSize(engine.dims.pictureWidth, engine.dims.pictureHeight);
  form.ShowCellPicture(cells);
  form.SetWallThickness(project.wallThickness);
  form.ReplaceMazePicture(
      [&](QImage& picture) {
        DrawProjectMaze(project, form.TakeDrawingOptions(), engine, cells, picture);
      },
      project.solutionShown);
  form.session().Opened(path, project);
}

}  // namespace

QString ProjectFileBaseName(const QString& name) {
  static const QRegularExpression kRefused(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
  QString base = name;
  base.replace(kRefused, QStringLiteral("_"));
  base = base.trimmed();
  return base.isEmpty() || base == "." || base == ".." ? QStringLiteral("Maze") : base;
}

bool SaveProject(TForm1& form, bool askForPath) {
  ProjectSession& session = form.session();
  if (!session.HasProject()) {
    throw Failure("There is no maze to save yet. Make one with \"New\" first.");
  }
  QString path = session.Path();
  if (askForPath || path.isEmpty()) {
    const std::optional<QString> chosen = AskWhereToSave(form);
    if (!chosen) {
      return false;
    }
    path = *chosen;
  }
  BusyCursor busy;
  Project project = session.Capture();
  project.name = QFileInfo(path).completeBaseName();
  WriteProjectFile(path, project, session.Statistics(), Windows().fmaincrop->LoadedPhotoFile());
  session.Saved(path);
  RecentProjects::Add(path);
  return true;
}

bool MayLeaveProject(TForm1& form) {
  ProjectSession& session = form.session();
  if (!session.HasUnsavedChanges()) {
    return true;
  }
  switch (CurrentQuestions().AskToSaveChanges(&form, session.DisplayName())) {
    case UnsavedChoice::Discard:
      return true;
    case UnsavedChoice::Cancel:
      return false;
    case UnsavedChoice::Save:
      break;
  }
  bool saved = false;
  RunCommand(&form, [&] { saved = SaveProject(form, false); });
  return saved;
}

void OpenProject(TForm1& form, std::optional<QString> path) {
  if (!MayLeaveProject(form)) {
    return;
  }
  if (!path) {
    path = AskWhichToOpen(form);
    if (!path) {
      return;
    }
  }
  BusyCursor busy;
  const OpenedProject opened = ReadRemembered(*path);
  const QImage cells = ProjectCellPicture(opened.project, opened.photo);
  ShowOpenedProject(form, *path, opened, cells);
  RecentProjects::Add(*path);
}

}  // namespace quillon
