#pragma once

// The whole program offscreen in a temporary Documents folder, shared by the
// window benchmarks.
#include <QApplication>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "maze/engine.h"
#include "ui/Unit1.h"
#include "ui/backgroundwork.h"
#include "ui/filedialogs.h"
#include "ui/folders.h"
#include "ui/ufMainCrop.h"
#include "ui/usersettings.h"
#include "ui/windowset.h"

namespace quillon::bench {

inline void EnsureApplication() {
  if (QApplication::instance() != nullptr) {
    return;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_ui";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// Answers every save dialog with one path, without a window.
class SaveTo : public FileDialogs {
 public:
  explicit SaveTo(QString path) : path_(std::move(path)) {}
  std::optional<QString> SaveFileName(QWidget*, const SaveFileRequest&) override { return path_; }
  std::optional<QString> OpenFileName(QWidget*, const OpenFileRequest&) override {
    return std::nullopt;
  }

 private:
  QString path_;
};

class Program {
 public:
  Program() {
    EnsureApplication();
    SetDocumentsFolderOverride(documents_.path());
    SetUpFolders();
    windows_ = std::make_unique<WindowSetLifetime>();
  }
  ~Program() {
    windows_.reset();
    SetDocumentsFolderOverride(QString());
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  TForm1& form() const { return *Windows().Form1; }
  Tfmaincrop& crop() const { return *Windows().fmaincrop; }
  QString DocumentsPath() const { return documents_.path(); }

  // Lets the work the windows were asked for run to its end.
  void FinishWork() const {
    while (!form().Work().IsIdle()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::processEvents();
  }

 private:
  QTemporaryDir documents_;
  QTemporaryDir settingsFolder_;
  ScopedUserSettingsFile settings_{settingsFolder_.filePath(QStringLiteral("settings.ini"))};
  std::unique_ptr<WindowSetLifetime> windows_;
};

// What "Make Maze" does to the engine and the main window.
inline void MakeMaze(TForm1& form, int columns, int rows, int cellSize, uint64_t seed) {
  MazeEngine& engine = Engine();
  engine.dims = ProjectDims{columns, rows, cellSize, columns, rows};
  engine.tones.Fill(kWhiteTone);
  GenerateMaze(engine.maze, engine.dims, engine.generator, 25, seed);
  form.RenderNewMaze();
}

}  // namespace quillon::bench
