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

// A file name the user chose to save to, and the filter they chose it under.
struct ChosenFile {
  QString path;
  QString filter;  // one entry of the request's filter, "SVG (*.svg)"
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
  // The save dialog starting on `preselected` (when it is one of the
  // request's filters), also telling which filter the user chose. This one
  // asks SaveFileName and names the filter whose pattern the name matches.
  virtual std::optional<ChosenFile> ChooseSaveFile(QWidget* parent, const SaveFileRequest& request,
                                                   const QString& preselected);
};

// The suffix a filter's first pattern gives: "svg" for "SVG (*.svg)".
QString SuffixOfFilter(const QString& filter);

// The first entry of `filters` ("A (*.a);;B (*.b)") whose pattern matches
// the file's name, or the first entry when none does.
QString FilterMatching(const QString& filters, const QString& path);

// Makes the dialog's default suffix follow the filter the user picks, so a
// name typed without one gets the chosen format's.
void SuffixFollowsFilter(QFileDialog& dialog);

FileDialogs& CurrentFileDialogs();

// How the program sets up the platform's dialogs (its tests drive them):
// files are judged by their names only, never opened, so that a folder with a
// file whose reading blocks (a FIFO, a file of the process file system) cannot
// freeze the dialog; in a save dialog the chosen filter gives a typed name
// without a suffix its suffix.
void PrepareSaveDialog(QFileDialog& dialog, const SaveFileRequest& request);
void PrepareOpenDialog(QFileDialog& dialog, const OpenFileRequest& request);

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
