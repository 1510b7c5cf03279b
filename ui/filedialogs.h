#pragma once

#include <QString>
#include <optional>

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
