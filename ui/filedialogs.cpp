/*
 * Builds the program's save and open dialogs on QFileDialog and puts them behind a replaceable
 * FileDialogs pointer that ScopedFileDialogs swaps. Each dialog takes its title, folder and filter
 * from the request and uses an icon provider that judges files by name alone. Save dialogs also
 * get a default suffix that follows the chosen filter. The filter helpers pull the first "*.ext"
 * out of a filter entry and find the entry matching a path's suffix; the base ChooseSaveFile
 * relies on this when a subclass supplies only SaveFileName.
 */
#include "ui/filedialogs.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace quillon {
namespace {

// Icons and type names from the file's name and kind alone. Qt's own provider
// reads a file whose name says nothing (no known extension) to guess its type,
// and that read can wait for ever.
class NameOnlyIconProvider : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;

  QIcon icon(const QFileInfo& info) const override {
    if (info.isDir()) {
      // Folders and anything that is not a regular file get generic icons with no type lookup.
      return QFileIconProvider::icon(Folder);
    }
    if (!info.isFile()) {
      return QFileIconProvider::icon(File);
    }
    const QMimeType type = TypeByName(info);
    // Tries the theme's icon for the type, then its generic icon, then the plain file icon.
    return QIcon::fromTheme(
        type.iconName(), QIcon::fromTheme(type.genericIconName(), QFileIconProvider::icon(File)));
  }

  QString type(const QFileInfo& info) const override {
    if (info.isDir()) {
      return QStringLiteral("Folder");
    }
    if (!info.isFile()) {
      return QStringLiteral("Special file");
    }
    return TypeByName(info).comment();
  }

 private:
  static QMimeType TypeByName(const QFileInfo& info) {
    // MatchExtension looks only at the name, never at the file's content.
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
  }
};

QAbstractFileIconProvider* NameOnlyIcons() {
  // One provider shared by every dialog; it lives to the end of the program, so dialogs can keep
  // pointing at it.
  static NameOnlyIconProvider provider;
  return &provider;
}

std::optional<QString> RunDialog(QFileDialog& dialog) {
  // Cancel, or accepting with nothing selected, gives nullopt; otherwise the first selected path
  // is returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().constFirst();
}

void PrepareDialog(QFileDialog& dialog, const QString& caption, const QString& startFolder,
                   const QString& filter) {
  dialog.setWindowTitle(caption);
  if (!startFolder.isEmpty()) {
    dialog.setDirectory(startFolder);
  }
  if (!filter.isEmpty()) {
    dialog.setNameFilter(filter);
  }
  dialog.setIconProvider(NameOnlyIcons());
}

class PlatformFileDialogs : public FileDialogs {
 public:
  std::optional<QString> SaveFileName(QWidget* parent, const SaveFileRequest& request) override {
    QFileDialog dialog(parent);
    PrepareSaveDialog(dialog, request);
    return RunDialog(dialog);
  }

  std::optional<ChosenFile> ChooseSaveFile(QWidget* parent, const SaveFileRequest& request,
                                           const QString& preselected) override {
    QFileDialog dialog(parent);
    PrepareSaveDialog(dialog, request);
    // The preselected filter is used only when it equals one of the request's entries exactly; its
    // suffix becomes the default, so a name typed without an extension gets it.
    if (request.filter.split(QStringLiteral(";;")).contains(preselected)) {
      dialog.selectNameFilter(preselected);
      dialog.setDefaultSuffix(SuffixOfFilter(preselected));
    }
    const std::optional<QString> path = RunDialog(dialog);
    if (!path) {
      return std::nullopt;
    }
    // Returns the filter the user ended up with, which may differ from the preselected one.
    return ChosenFile{*path, dialog.selectedNameFilter()};
  }

  std::optional<QString> OpenFileName(QWidget* parent, const OpenFileRequest& request) override {
    QFileDialog dialog(parent);
    PrepareOpenDialog(dialog, request);
    return RunDialog(dialog);
  }
};

FileDialogs*& Current() {
  static PlatformFileDialogs platformDialogs;
  static FileDialogs* current = &platformDialogs;
  return current;
}

}  // namespace

std::optional<ChosenFile> FileDialogs::ChooseSaveFile(QWidget* parent,
                                                      const SaveFileRequest& request,
                                                      const QString&) {
  const std::optional<QString> path = SaveFileName(parent, request);
  if (!path) {
    return std::nullopt;
  }
  // With no real dialog to ask, the filter is inferred from the chosen path's suffix.
  return ChosenFile{*path, FilterMatching(request.filter, *path)};
}

void PrepareSaveDialog(QFileDialog& dialog, const SaveFileRequest& request) {
  PrepareDialog(dialog, request.caption, request.startFolder, request.filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Replacing an existing file is what the user asked for; no second question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDefaultSuffix(request.defaultSuffix);
  SuffixFollowsFilter(dialog);
}

void PrepareOpenDialog(QFileDialog& dialog, const OpenFileRequest& request) {
  PrepareDialog(dialog, request.caption, request.startFolder, request.filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
}

QString SuffixOfFilter(const QString& filter) {
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("\\*\\.([^ )]+)")).match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

QString FilterMatching(const QString& filters, const QString& path) {
  const QStringList entries = filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  const QString suffix = QFileInfo(path).suffix();
  for (const QString& entry : entries) {
    // An empty suffix matches nothing, so a path without an extension falls to the first entry;
    // "a.SVG" matches the entry whose first pattern is "*.svg".
    if (!suffix.isEmpty() && SuffixOfFilter(entry).compare(suffix, Qt::CaseInsensitive) == 0) {
      return entry;
    }
  }
  // A filter string with no entries gives an empty string.
  return entries.isEmpty() ? QString() : entries.constFirst();
}

void SuffixFollowsFilter(QFileDialog& dialog) {
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& filter) {
                     const QString suffix = SuffixOfFilter(filter);
                     // A filter without a "*." pattern keeps the previous default suffix.
                     if (!suffix.isEmpty()) {
                       dialog.setDefaultSuffix(suffix);
                     }
                   });
}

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
