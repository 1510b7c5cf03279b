#pragma once

#include <QString>
#include <optional>

class QFileDialog;
class QWidget;

namespace quillon {

struct SaveFileRequest {
  QString caption;
  QString startFolder;    // empty: the dialog's own choice
  QString filter;         // Qt form, "PNG (*.png);;JPG (*.jpg)"; empty: any file
  QString defaultSuffix;  // added to a name typed without one; empty: none
};

struct OpenFileRequest {
  QString caption;
  QString startFolder;
  QString filter;
};

// The file dialogs the windows ask. Tests answer them with a path or a cancel
// (nullopt) without opening a window.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual std::optional<QString> SaveFileName(QWidget* parent, const SaveFileRequest& request) = 0;
  virtual std::optional<QString> OpenFileName(QWidget* parent, const OpenFileRequest& request) = 0;
};

FileDialogs& CurrentFileDialogs();

// How the program sets up the platform's dialogs (its tests drive them):
// files are judged by their names only, never opened, so that a folder with a
// file whose reading blocks (a FIFO, a file of the process file system) cannot
// freeze the dialog; in a save dialog the chosen filter gives a typed name
// without a suffix its suffix.
void PrepareSaveDialog(QFileDialog& dialog, const SaveFileRequest& request);
void PrepareOpenDialog(QFileDialog& dialog, const OpenFileRequest& request);

// The suffix a filter such as "JPG (*.jpg)" asks for ("jpg"); empty for none.
QString SuffixOfFilter(const QString& filter);

// Installs `dialogs` for the lifetime of this object.
class ScopedFileDialogs {
 public:
  explicit ScopedFileDialogs(FileDialogs& dialogs);
  ~ScopedFileDialogs();
  ScopedFileDialogs(const ScopedFileDialogs&) = delete;
  ScopedFileDialogs& operator=(const ScopedFileDialogs&) = delete;

 private:
  FileDialogs* previous_;
};

}  // namespace quillon
