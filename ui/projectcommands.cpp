#include "ui/projectcommands.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <memory>

#include "maze/engine.h"
#include "maze/failure.h"
#include "project/projectfile.h"
#include "project/projectmaze.h"
#include "ui/Unit1.h"
#include "ui/backgroundwork.h"
#include "ui/errorbox.h"
#include "ui/filedialogs.h"
#include "ui/folders.h"
#include "ui/mazework.h"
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

const QString kSaveProjectKind = QStringLiteral("save project");
const QString kOpenProjectKind = QStringLiteral("open project");

// What opening makes off the window's thread: the maze in the staging engine,
// its cell picture and its picture.
struct OpenedMaze {
  QImage cells;
  DrawnMaze drawn;
};

// Everything is read and made before this; from here on the windows change.
void ShowOpenedProject(TForm1& form, const QString& path, const OpenedProject& opened,
                       OpenedMaze& made) {
  const Project& project = opened.project;
  SwapMazeState(Engine(), form.StagingEngine());
  const MazeEngine& engine = Engine();
  Tfmaincrop* crop = Windows().fmaincrop;
  if (project.photo) {
    crop->ShowProjectPhoto(opened.photo, project.photo->crop, project.photo->sliders,
                           project.photo->inMaze);
    form.setFirstMaze(false);
  } else {
    crop->ClearPicture();
  }
  crop->SetProjectSize(engine.dims.pictureWidth, engine.dims.pictureHeight);
  crop->ShowToneChoices(project.toneRule, project.autoLevels);
  form.ShowCellPicture(made.cells);
  form.SetWallThickness(project.wallThickness);
  form.ShowNewMaze(std::move(made.drawn));
  form.session().Opened(path, project);
  RecentProjects::Add(path);
}

// Queues the save of the project as it is when the turn comes; `written` runs
// once the file is in place. False when the user cancelled the file dialog or
// a save is already on its way.
bool RequestProjectSave(TForm1& form, bool askForPath, std::function<void()> written) {
  ProjectSession& session = form.session();
  if (!session.HasProject()) {
    throw Failure("There is no maze to save yet. Make one with \"New\" first.");
  }
  if (form.Work().IsBusyWith(kSaveProjectKind)) {
    return false;
  }
  QString path = session.Path();
  if (askForPath || path.isEmpty()) {
    const std::optional<QString> chosen = AskWhereToSave(form);
    if (!chosen) {
      return false;
    }
    path = *chosen;
  }
  const QList<ProtectedInput> inputs = Windows().fmaincrop->LoadedPhotoFile();
  return form.RequestFileWrite(
      kSaveProjectKind, path, inputs,
      [&form, path, inputs, written = std::move(written)]() -> TForm1::FileWriting {
        const ProjectSession& now = form.session();
        auto captured = std::make_shared<ProjectSession::Captured>(now.CaptureForSaving());
        captured->project.name = QFileInfo(path).completeBaseName();
        const MazeStatistics statistics = now.Statistics();
        return [&form, path, inputs, captured, statistics,
                written](const ProgressCallback& progress) -> ApplyWork {
          ReportProgress(progress, 0);
          WriteProjectFile(path, captured->project, statistics, inputs);
          return [&form, path, captured, written] {
            form.session().Saved(path, *captured);
            RecentProjects::Add(path);
            if (written) {
              written();
            }
          };
        };
      });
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
  return RequestProjectSave(form, askForPath, {});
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
  // The save waits its turn behind what runs; the window keeps answering
  // meanwhile, and leaving goes on only once the file is in place.
  auto saved = std::make_shared<bool>(false);
  RunCommand(&form, [&] {
    if (RequestProjectSave(form, false, [saved] { *saved = true; })) {
      form.Work().WaitUntilIdle();
    }
  });
  return *saved;
}

void OpenProject(TForm1& form, std::optional<QString> path) {
  if (form.Work().IsBusyWith(kOpenProjectKind) || !MayLeaveProject(form)) {
    return;
  }
  if (!path) {
    path = AskWhichToOpen(form);
    if (!path) {
      return;
    }
  }
  WorkRequest request;
  request.title = QStringLiteral("Opening %1").arg(QFileInfo(*path).fileName());
  request.kind = kOpenProjectKind;
  // The file is read and checked when the turn comes; the photo's cell
  // picture and the maze are made off the window's thread.
  request.begin = [&form, path = *path]() -> WorkerPart {
    auto opened = std::make_shared<const OpenedProject>(ReadRemembered(path));
    // Drawn as it was saved: the project's wall thickness and tone choices.
    const DrawingOptions options = DrawingOptionsOf(opened->project);
    const int halvings = form.HalvingsForView();
    return [&form, path, opened, options, halvings](const ProgressCallback& progress) -> ApplyWork {
      ReportProgress(progress, 0);
      auto made = std::make_shared<OpenedMaze>();
      made->cells = ProjectCellPicture(opened->project, opened->photo);
      MazeEngine& staged = form.StagingEngine();
      CopyMazeState(Engine(), staged);
      MakeProjectMaze(opened->project.maze, staged);
      made->drawn =
          DrawProjectForView(opened->project, options, staged, made->cells, halvings, progress);
      return [&form, path, opened, made] { ShowOpenedProject(form, path, *opened, *made); };
    };
  };
  form.Work().Request(std::move(request));
}

}  // namespace quillon
