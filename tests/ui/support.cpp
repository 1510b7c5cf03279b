#include "tests/ui/support.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QPushButton>

#include "maze/engine.h"
#include "ui/Unit1.h"
#include "ui/folders.h"
#include "ui/plotexportdialog.h"

namespace quillon::testing {
namespace {

// One application object for the whole test program.
class QtApplicationEnvironment : public ::testing::Environment {
 public:
  // argc and argv are static because QApplication requires them to stay valid for its whole
  // lifetime.
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    // Closing the last window in one test must not quit the application that later tests still
    // use.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

// Registered during static initialisation, before any test runs; Google Test takes ownership of
// the environment.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

// With nothing queued, the test fails but goes on, and the dialog acts as cancelled. A queued
// nullopt is a deliberate cancel.
std::optional<QString> AnsweringDialogs::NextAnswer() {
  if (answers.empty()) {
    ADD_FAILURE() << "a file dialog was shown that the test did not expect";
    return std::nullopt;
  }
  // The front is read before it is popped, so a cancel and an empty path stay distinct.
  const bool cancelled = !answers.front().has_value();
  const QString path = answers.front().value_or(QString());
  answers.pop_front();
  if (cancelled) {
    return std::nullopt;
  }
  return path;
}

std::optional<QString> AnsweringDialogs::SaveFileName(QWidget*, const SaveFileRequest& request) {
  saveRequests.push_back(request);
  return NextAnswer();
}

// The base class produces the choice, and then a queued filter, if any, replaces the one it
// reports. The filter is popped even on a cancel, so the filters stay in step with the answers
// queued beside them.
std::optional<ChosenFile> AnsweringDialogs::ChooseSaveFile(QWidget* parent,
                                                           const SaveFileRequest& request,
                                                           const QString& preselected) {
  preselectedFilters.append(preselected);
  std::optional<ChosenFile> chosen = FileDialogs::ChooseSaveFile(parent, request, preselected);
  if (!filters.empty()) {
    if (chosen) {
      chosen->filter = filters.front();
    }
    filters.pop_front();
  }
  return chosen;
}

std::optional<QString> AnsweringDialogs::OpenFileName(QWidget*, const OpenFileRequest& request) {
  openRequests.push_back(request);
  return NextAnswer();
}

// Every question asked is recorded. With no answer queued, the choice is Discard.
UnsavedChoice AnsweringQuestions::AskToSaveChanges(QWidget*, const QString& projectName) {
  asked.push_back(projectName);
  if (answers.empty()) {
    return UnsavedChoice::Discard;
  }
  const UnsavedChoice choice = answers.front();
  answers.pop_front();
  return choice;
}

// Searches the main window's children and fails the test if the dialog is missing or hidden.
PlotExportDialog* OpenPlotDialog() {
  auto* dialog = Windows().Form1->findChild<PlotExportDialog*>();
  if (dialog == nullptr || !dialog->isVisible()) {
    ADD_FAILURE() << "the plot's dialog is not open";
    return nullptr;
  }
  return dialog;
}

// Does nothing when the dialog is not open, since OpenPlotDialog has already failed the test.
void PressPlotExport() {
  if (PlotExportDialog* dialog = OpenPlotDialog()) {
    dialog->findChild<QPushButton*>(QStringLiteral("exportButton"))->click();
  }
}

// Clears the sizes, the maze, the solution and the tones, and reseeds the generator with zero, so
// one test's maze does not leak into the next.
void ResetEngine() {
  MazeEngine& engine = Engine();
  engine.dims = ProjectDims{};
  engine.maze.Fill(MazeCell{});
  engine.solution.Fill(MazeCell{});
  engine.tones.Fill(0);
  engine.generator.difficulty = 0;
  engine.generator.lastDirection = Direction::Left;
  engine.generator.startDirection = Direction::Left;
  engine.generator.random.Seed(0);
}

// The last two fields of the dimensions repeat the columns and rows. Tones are set to white before
// generation, and the main window then draws the result.
void MakeSeededMaze(int columns, int rows, int cellSize, uint64_t seed) {
  MazeEngine& engine = Engine();
  engine.dims = ProjectDims{columns, rows, cellSize, columns, rows};
  engine.tones.Fill(kWhiteTone);
  GenerateMaze(engine.maze, engine.dims, engine.generator, 25, seed);
  Windows().Form1->RenderNewMaze();
}

// Member temp folders and replacement scopes are built before this body runs. settingsFolder is
// declared before settingsScope_, so SettingsPath() is valid when that scope starts. Engine reset
// and the folder override must come before the windows are created, so the windows read fresh
// state.
WindowSetFixture::WindowSetFixture() {
  ResetEngine();
  SetDocumentsFolderOverride(documents.path());
  SetUpFolders();
  windows_ = std::make_unique<WindowSetLifetime>();
}

// The windows go first, while the replacement scopes, which are members destroyed after this body,
// still hold.
WindowSetFixture::~WindowSetFixture() {
  windows_.reset();
  SetDocumentsFolderOverride(QString());
  ResetEngine();
}

QString WindowSetFixture::ProjectsPath() const {
  return QDir(documents.path()).filePath(QStringLiteral("Quillon2026/Projects"));
}

QString WindowSetFixture::SettingsPath() const {
  return QDir(settingsFolder.path()).filePath(QStringLiteral("settings.ini"));
}

// Converting to ARGB32 lets each scanline be read as QRgb values. The match is exact, alpha
// included.
int CountPixels(const QImage& picture, QRgb colour) {
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  int count = 0;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      count += line[x] == colour ? 1 : 0;
    }
  }
  return count;
}

// Counts every pixel whose grey value is below 128, whatever its colour.
int CountDarkPixels(const QImage& picture) {
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  int count = 0;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      count += qGray(line[x]) < 128 ? 1 : 0;
    }
  }
  return count;
}

}  // namespace quillon::testing
