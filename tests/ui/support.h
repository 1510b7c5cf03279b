#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "ui/errorbox.h"
#include "ui/fOpen.h"
#include "ui/filedialogs.h"
#include "ui/questions.h"
#include "ui/usersettings.h"
#include "ui/windowset.h"

namespace quillon {
class PlotExportDialog;
}

namespace quillon::testing {

// Records what would have gone to the error box.
class ErrorRecorder : public ErrorBox {
 public:
  void Show(QWidget*, const QString& text) override { texts.push_back(text); }
  QStringList texts;
};

// Answers file dialogs from a queue (nullopt is a cancel) and keeps the
// requests. A save dialog reports the filter given with the answer, or else
// the one the file's name matches.
class AnsweringDialogs : public FileDialogs {
 public:
  void Answer(std::optional<QString> answer) { answers.push_back(std::move(answer)); }
  void Answer(const QString& path, const QString& filter) {
    answers.push_back(path);
    filters.push_back(filter);
  }
  std::optional<QString> SaveFileName(QWidget*, const SaveFileRequest& request) override;
  std::optional<QString> OpenFileName(QWidget*, const OpenFileRequest& request) override;
  std::optional<ChosenFile> ChooseSaveFile(QWidget* parent, const SaveFileRequest& request,
                                           const QString& preselected) override;

  std::deque<std::optional<QString>> answers;
  std::deque<QString> filters;
  QStringList preselectedFilters;
  std::vector<SaveFileRequest> saveRequests;
  std::vector<OpenFileRequest> openRequests;

 private:
  std::optional<QString> NextAnswer();
};

// Answers the questions about unsaved changes from a queue and keeps the
// project names asked about. Without an answer queued it discards, as a test
// that closes windows without looking at projects expects.
class AnsweringQuestions : public Questions {
 public:
  void Answer(UnsavedChoice choice) { answers.push_back(choice); }
  UnsavedChoice AskToSaveChanges(QWidget*, const QString& projectName) override;

  std::deque<UnsavedChoice> answers;
  QStringList asked;
};

class UrlRecorder : public UrlOpener {
 public:
  void Open(const QString& address) override { addresses.push_back(address); }
  QStringList addresses;
};

// Puts the engine back to its state at program start.
void ResetEngine();

// A maze made through the engine with a fixed seed, drawn into the main
// window's picture and shown, as "Make Maze" leaves it.
void MakeSeededMaze(int columns, int rows, int cellSize, uint64_t seed);

// Every window of the program in a temporary Documents folder with fresh user
// settings, the error box, the file dialogs and the browser replaced by recorders.
class WindowSetFixture {
 public:
  WindowSetFixture();
  ~WindowSetFixture();

  QString DocumentsPath() const { return documents.path(); }
  QString ProjectsPath() const;
  QString SettingsPath() const;

  QTemporaryDir documents;
  QTemporaryDir settingsFolder;
  ErrorRecorder errors;
  AnsweringDialogs dialogs;
  AnsweringQuestions questions;
  UrlRecorder urls;

 private:
  ScopedErrorBox errorScope_{errors};
  ScopedFileDialogs dialogScope_{dialogs};
  ScopedQuestions questionScope_{questions};
  ScopedUrlOpener urlScope_{urls};
  ScopedUserSettingsFile settingsScope_{SettingsPath()};
  std::unique_ptr<WindowSetLifetime> windows_;
};

// The plot's dialog as "Export PLT" left it open; null, failing the test,
// when it is not open.
PlotExportDialog* OpenPlotDialog();
// Presses "Export..." in the open plot dialog.
void PressPlotExport();

// Counts the pixels of a picture that are exactly this colour.
int CountPixels(const QImage& picture, QRgb colour);
// Counts the pixels darker than mid grey (walls).
int CountDarkPixels(const QImage& picture);

}  // namespace quillon::testing
