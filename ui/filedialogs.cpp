#include "ui/filedialogs.h"

#include <QFileDialog>

namespace quillon {
namespace {

std::optional<QString> RunDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().constFirst();
}

class PlatformFileDialogs : public FileDialogs {
 public:
  std::optional<QString> SaveFileName(QWidget* parent, const SaveFileRequest& request) override {
    QFileDialog dialog(parent, request.caption, request.startFolder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Replacing an existing file is what the user asked for; no second question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(request.defaultSuffix);
    return RunDialog(dialog);
  }

  std::optional<QString> OpenFileName(QWidget* parent, const OpenFileRequest& request) override {
    QFileDialog dialog(parent, request.caption, request.startFolder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunDialog(dialog);
  }
};

FileDialogs*& Current() {
  static PlatformFileDialogs platformDialogs;
  static FileDialogs* current = &platformDialogs;
  return current;
}

}  // namespace

FileDialogs& CurrentFileDialogs() {
  return *Current();
}

ScopedFileDialogs::ScopedFileDialogs(FileDialogs& dialogs) : previous_(Current()) {
  Current() = &dialogs;
}

ScopedFileDialogs::~ScopedFileDialogs() {
  Current() = previous_;
}

}  // namespace quillon
