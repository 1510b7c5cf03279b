// The file dialogs: which suffix a filter gives, which filter a name matches,
// and the platform dialogs as the program sets them up, driven offscreen: the
// chosen filter gives the suffix, and no file is opened to be shown.
#include "ui/filedialogs.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <ostream>
#include <string>

#include "files/uniquefd.h"

namespace quillon {
namespace {

const QString kPictureFilters = QStringLiteral("PNG (*.png);;JPG (*.jpg);;BMP (*.bmp)");

struct TypedName {
  const char* label;
  int filter;        // index of the chosen filter
  const char* name;  // what the user types
  const char* saved;
};

void PrintTo(const TypedName& row, std::ostream* os) {
  *os << row.label;
}

class SaveDialogSuffixTest : public ::testing::TestWithParam<TypedName> {};

TEST_P(SaveDialogSuffixTest, ComesFromTheChosenFilter) {
  QTemporaryDir dir;
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  PrepareSaveDialog(
      dialog, {QStringLiteral("Save Picture"), dir.path(), kPictureFilters, QStringLiteral("png")});
  dialog.show();
  auto* filters = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(filters, nullptr);
  ASSERT_NE(name, nullptr);
  // As a user chooses: the arrow keys on the focused list of filters.
  filters->setFocus();
  for (int step = 0; step < GetParam().filter; ++step) {
    QTest::keyClick(filters, Qt::Key_Down);
  }
  ASSERT_EQ(filters->currentIndex(), GetParam().filter);
  name->setText(QString::fromUtf8(GetParam().name));
  QMetaObject::invokeMethod(&dialog, "accept");
  ASSERT_EQ(dialog.selectedFiles().size(), 1);
  EXPECT_EQ(dialog.selectedFiles().constFirst().toStdString(),
            dir.filePath(QString::fromUtf8(GetParam().saved)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveDialogSuffixTest,
    // Qt looks for a folder of the typed name in the working folder, where
    // the source tree has one called "maze".
    ::testing::Values(TypedName{"PngFilter", 0, "my-maze", "my-maze.png"},
                      TypedName{"JpgFilter", 1, "my-maze", "my-maze.jpg"},
                      TypedName{"BmpFilter", 2, "my-maze", "my-maze.bmp"},
                      TypedName{"TypedSuffixStays", 1, "my-maze.bmp", "my-maze.bmp"}),
    [](const ::testing::TestParamInfo<TypedName>& row) { return std::string(row.param.label); });

TEST(FileFilters, GiveTheSuffixOfTheirFirstPattern) {
  EXPECT_EQ(SuffixOfFilter("SVG (*.svg)"), "svg");
  EXPECT_EQ(SuffixOfFilter("PDF, Letter page (*.pdf)"), "pdf");
  EXPECT_EQ(SuffixOfFilter("Pictures (*.png *.jpg)"), "png");
  EXPECT_EQ(SuffixOfFilter("All files (*)"), "");
}

TEST(FileFilters, NameTheFirstEntryTheFileMatches) {
  const QString filters = "PNG (*.png);;SVG (*.svg);;PDF, A4 page (*.pdf);;PDF, A3 page (*.pdf)";
  EXPECT_EQ(FilterMatching(filters, "/tmp/maze.svg"), "SVG (*.svg)");
  EXPECT_EQ(FilterMatching(filters, "/tmp/maze.PDF"), "PDF, A4 page (*.pdf)");
  EXPECT_EQ(FilterMatching(filters, "/tmp/maze"), "PNG (*.png)");
  EXPECT_EQ(FilterMatching(filters, "/tmp/maze.gif"), "PNG (*.png)");
}

TEST(FileFilters, TheChosenFilterGivesANameTypedWithoutSuffixItsSuffix) {
  QFileDialog dialog(nullptr, "Save", QString(), "PNG (*.png);;SVG (*.svg);;All files (*)");
  dialog.setDefaultSuffix("png");
  SuffixFollowsFilter(dialog);
  emit dialog.filterSelected("SVG (*.svg)");
  EXPECT_EQ(dialog.defaultSuffix(), "svg");
  // A filter without a suffix of its own leaves the last one.
  emit dialog.filterSelected("All files (*)");
  EXPECT_EQ(dialog.defaultSuffix(), "svg");
}

// Whether anyone opened the file since the watch began.
class OpenWatch {
 public:
  explicit OpenWatch(const QString& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(fd_.Get(), QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
  }
  bool Opened() const {
    char buffer[4096];
    return ::read(fd_.Get(), buffer, sizeof buffer) > 0;
  }

 private:
  UniqueFd fd_;
};

// A file whose name says nothing of its type is where Qt's own dialog reads
// the content to guess it; a file of the process file system read that way
// can block the dialog for good.
TEST(OpenDialog, ShowsAFolderWithoutOpeningItsFiles) {
  QTemporaryDir dir;
  const QString unnamed = dir.filePath(QStringLiteral("no-extension"));
  {
    QFile file(unnamed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1a\n", 8);
  }
  const OpenWatch watch(unnamed);
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setViewMode(QFileDialog::Detail);
  PrepareOpenDialog(dialog, {QStringLiteral("Load Picture"), dir.path(), QString()});
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  dialog.show();
  // Until the folder is listed with its file's type, then a little longer for
  // the icons, which come from another thread.
  QElapsedTimer timer;
  timer.start();
  QModelIndex row;
  while (!row.isValid() && timer.elapsed() < 10'000) {
    QTest::qWait(20);
    row = model->index(unnamed);
  }
  ASSERT_TRUE(row.isValid()) << "the folder was never listed";
  for (int column = 0; column < model->columnCount(row.parent()); ++column) {
    const QModelIndex cell = model->index(row.row(), column, row.parent());
    model->data(cell, Qt::DisplayRole);
    model->data(cell, Qt::DecorationRole);
  }
  QTest::qWait(300);
  dialog.reject();
  EXPECT_FALSE(watch.Opened());
}

}  // namespace
}  // namespace quillon
