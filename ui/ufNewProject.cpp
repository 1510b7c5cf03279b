/*
 * A "Create New Maze" dialog that lays out its name, cell-count, cell-size, difficulty and seed
 * boxes in the constructor and turns "Make Maze" into background work. SettingsFromBoxes collects
 * the boxes and throws Failure when any of them refuses its entry or the seed is not a number.
 * MakeMaze hands the settings to the main window's work queue: a worker part generates and draws
 * the maze in the staging engine, and an apply part swaps it into the live engine. AfterNewMaze
 * then loads a sample photograph for the first maze of a run, or refits the crop when the
 * proportions changed, and shows the crop window in place of this dialog.
 */
#include "ui/ufNewProject.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStringList>
#include <memory>

#include "maze/engine.h"
#include "maze/failure.h"
#include "maze/mazeseed.h"
#include "project/project.h"
#include "samples/samplepictures.h"
#include "ui/Unit1.h"
#include "ui/backgroundwork.h"
#include "ui/commandbutton.h"
#include "ui/errorbox.h"
#include "ui/mazework.h"
#include "ui/rangespinbox.h"
#include "ui/ufMainCrop.h"
#include "ui/windowset.h"
#include "ui/windowshow.h"

namespace quillon {
namespace {

// The kind this work is requested under, which names it to the main window's work queue.
const QString kMakeMazeKind = QStringLiteral("make maze");

// The label is placed at a point and adjustSize gives it the width of its text, so captions of any
// length need no fixed rectangle.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(at);
  label->adjustSize();
  return label;
}

// Headings take a fixed rectangle and a bold copy of the label's own font instead of being sized
// to their text.
QLabel* AddHeading(QWidget* parent, const char* name, const QString& text, const QRect& at) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->setGeometry(at);
  return label;
}

// Every box sits at x 24 with a size of 121 by 22, and only its top varies, so the boxes line up
// under their captions.
TRangeSpinBox* AddSpinBox(QWidget* parent, const char* name, const QString& what, int minimum,
                          int maximum, int value, int top) {
  auto* box = new TRangeSpinBox(what, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(minimum, maximum);
  box->setValue(value);
  box->setGeometry(24, top, 121, 22);
  return box;
}

// With autoDefault off, a button does not take Enter when it gets focus, so only the button marked
// default answers Enter.
QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(at);
  button->setAutoDefault(false);
  return button;
}

// Compares width1:height1 with width2:height2 by cross-multiplying in 64 bits with no division.
// For example, 300x150 against 200x100 gives 300*100 = 30000 and 200*150 = 30000, so the
// proportions are the same.
bool SameProportions(int width1, int height1, int width2, int height2) {
  return static_cast<long long>(width1) * height2 == static_cast<long long>(width2) * height1;
}

}  // namespace

// A non-modal dialog of fixed size. Its boxes start at 150 by 150 cells, cell size 20 and
// difficulty 25, each held to its range constant.
TFnewproject::TFnewproject(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Fnewproject"));
  setWindowTitle(QStringLiteral("Create New Maze"));
  setFixedSize(245, 451);
  setModal(false);

  AddHeading(this, "Label3", QStringLiteral("Project Name"), QRect(8, 16, 233, 17));
  Edit_name_ = new QLineEdit(QStringLiteral("New Maze"), this);
  Edit_name_->setObjectName(QStringLiteral("Edit_name"));
  Edit_name_->setGeometry(8, 40, 217, 22);
  AddHeading(this, "Label5", QStringLiteral("Dimension"), QRect(8, 80, 217, 17));
  AddLabel(this, "Label1", QStringLiteral("Horizontal Cell Count"), {24, 104});
  sbhcc_ = AddSpinBox(this, "sbhcc", QStringLiteral("Horizontal Cell Count"), kColumnRange.low,
                      kColumnRange.high, 150, 128);
  AddLabel(this, "Label2", QStringLiteral("Vertical Cell Count"), {24, 160});
  Sbvcc_ = AddSpinBox(this, "Sbvcc", QStringLiteral("Vertical Cell Count"), kRowRange.low,
                      kRowRange.high, 150, 184);
  AddLabel(this, "Label6", QStringLiteral("Cell Size (pixels)"), {24, 216});
  Sbcellsize_ = AddSpinBox(this, "Sbcellsize", QStringLiteral("Cell Size"), kCellSizeRange.low,
                           kCellSizeRange.high, 20, 240);
  AddLabel(this, "Label4", QStringLiteral("Difficult Level ( 1 to 99)"), {24, 272});
  SpinBox_MD_ = AddSpinBox(this, "SpinBox_MD", QStringLiteral("Difficulty"), kDifficultyRange.low,
                           kDifficultyRange.high, 25, 296);
  AddLabel(this, "Label7", QStringLiteral("Seed"), {24, 328});
  Edit_seed_ = new QLineEdit(this);
  Edit_seed_->setObjectName(QStringLiteral("Edit_seed"));
  Edit_seed_->setGeometry(24, 352, 201, 22);
  Edit_seed_->setPlaceholderText(QStringLiteral("empty: a new random maze"));
  Edit_seed_->setToolTip(QStringLiteral(
      "The seed shown under a maze makes that maze again, with the same cell counts and "
      "difficulty, here and in quillon-cli --seed"));
  // Up to 20 digits pass the validator, which includes numbers above the 64-bit limit; TypedSeed
  // refuses those when it converts the text.
  Edit_seed_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), this));
  makeButton_ = AddButton(this, "Button3", QStringLiteral("Make Maze"), QRect(24, 392, 121, 41));
  auto* close = AddButton(this, "Button4", QStringLiteral("Close"), QRect(160, 392, 73, 41));
  // Enter anywhere in the dialog makes the maze.
  makeButton_->setDefault(true);
  makeButton_->setToolTip(QStringLiteral("Make the maze (Enter)"));
  close->setToolTip(QStringLiteral("Close without making a maze (Esc)"));
  connect(makeButton_, &QPushButton::clicked, this, &TFnewproject::Button3Click);
  connect(close, &QPushButton::clicked, this, &TFnewproject::Button4Click);
}

void TFnewproject::Button3Click() {
  RunButtonCommand(makeButton_, this, [this] { MakeMaze(); });
}

// Close only hides the dialog, so the box values and seed_ are still there when it opens again.
void TFnewproject::Button4Click() {
  hide();
}

TFnewproject::MazeSettings TFnewproject::SettingsFromBoxes() const {
  // All four boxes are checked so that every refusal is reported together, one per line, under a
  // single heading.
  QStringList refusals;
  for (const TRangeSpinBox* box : {sbhcc_, Sbvcc_, Sbcellsize_, SpinBox_MD_}) {
    if (box->HoldsRefusedEntry()) {
      refusals.append(box->RefusalText());
    }
  }
  if (!refusals.isEmpty()) {
    throw Failure((QStringLiteral("The maze was not made.\n") + refusals.join(QLatin1Char('\n')))
                      .toStdString());
  }
  // A typed seed wins over seed_ from SetGeneratorSeed; with both empty the maze comes from the
  // clock. The seed is read only after the boxes pass, so a bad seed is reported alone.
  const std::optional<uint64_t> typed = TypedSeed();
  return {sbhcc_->value(),      Sbvcc_->value(),       Sbcellsize_->value(),
          SpinBox_MD_->value(), typed ? typed : seed_, Edit_name_->text()};
}

std::optional<uint64_t> TFnewproject::TypedSeed() const {
  // The text is trimmed first, so a box that holds only spaces counts as empty and gives nullopt.
  const QString text = Edit_seed_->text().trimmed();
  if (text.isEmpty()) {
    return std::nullopt;
  }
  bool ok = false;
  // The conversion fails for values too large for 64 bits as well as for non-digits. For example,
  // "18446744073709551616" leaves ok false, and the Failure is thrown.
  const qulonglong seed = text.toULongLong(&ok);
  if (!ok) {
    throw Failure("The seed must be a whole number from 0 to 18446744073709551615.");
  }
  return seed;
}

// Generation and drawing run on the worker in the staging engine; the new maze
// replaces the old one only when both are done.
void TFnewproject::MakeMaze() {
  // The settings are read before anything is queued, so a refusal throws here and no work is
  // requested.
  const MazeSettings settings = SettingsFromBoxes();
  TForm1* form = Windows().Form1;
  WorkRequest request;
  request.title = QStringLiteral("Making the maze");
  request.kind = kMakeMazeKind;
  // begin reads the drawing options and the view's halvings from the main window when the request
  // starts. The worker part it returns takes them by value.
  request.begin = [this, form, settings]() -> WorkerPart {
    const DrawingOptions options = form->ChosenDrawingOptions(form->wallThicknessFactor());
    const int halvings = form->HalvingsForView();
    return
        [this, form, settings, options, halvings](const ProgressCallback& progress) -> ApplyWork {
          ReportProgress(progress, 0);
          MazeEngine& staged = form->StagingEngine();
          // The staging engine starts from a copy of the live state, then gets the new dims and
          // all-white tones, so the live maze is untouched until the swap. The last two fields of
          // the dims repeat the column and row counts.
          CopyMazeState(Engine(), staged);
          staged.dims = ProjectDims{settings.columns, settings.rows, settings.cellSize,
                                    settings.columns, settings.rows};
          staged.tones.Fill(kWhiteTone);
          // A seed makes the maze it stands for wherever it is given; without one
          // the walk goes on from where the last maze ended.
          if (settings.seed) {
            GenerateMazeFromSeed(staged.maze, staged.dims, staged.generator, settings.difficulty,
                                 *settings.seed);
          } else {
            GenerateMazeFromClock(staged.maze, staged.dims, staged.generator, settings.difficulty);
          }
          auto drawn =
              std::make_shared<DrawnMaze>(DrawMazeForView(staged, options, halvings, progress));
          return [this, form, drawn, name = settings.name] {
            // The dims are kept from before the swap because SwapMazeState makes the staged maze
            // live, and the proportion check needs the old values.
            const ProjectDims before = Engine().dims;
            SwapMazeState(Engine(), form->StagingEngine());
            form->ShowNewMaze(std::move(*drawn));
            form->session().MazeMade(name);
            const ProjectDims& after = Engine().dims;
            // The crop is refitted only when width:height changed. Going from 150x150 to 200x200
            // keeps the proportions; going from 150x150 to 200x100 does not.
            AfterNewMaze(!SameProportions(before.pictureWidth, before.pictureHeight,
                                          after.pictureWidth, after.pictureHeight));
          };
        };
  };
  form->Work().Request(std::move(request));
}

void TFnewproject::AfterNewMaze(bool newProportions) {
  TForm1* form = Windows().Form1;
  Tfmaincrop* crop = Windows().fmaincrop;
  // Only the first maze of a run with no source picture loads a sample. Loading resets the crop,
  // so that branch needs no refit, and the first-maze flag is cleared there too.
  if (form->firstMaze() && form->sourcePicture().isNull()) {
    LoadFirstSample();
  } else {
    form->setFirstMaze(false);
    if (newProportions) {
      crop->FitCropToProject();
    }
  }
  const ProjectDims& dims = Engine().dims;
  // The crop window's size label follows the live engine's picture size after every maze,
  // including on the sample branch.
  crop->SetProjectSize(dims.pictureWidth, dims.pictureHeight);
  ShowOwnedBy(crop, form);
  hide();
}

// The first maze of a run comes with a photograph to crop, unless the user has
// loaded one already: one of the two samples, chosen by the random source the
// generation has just used.
void TFnewproject::LoadFirstSample() {
  // The draw comes from the live engine's generator, which after the swap is the one that has just
  // made this maze.
  const int k = Engine().generator.random.Random(2) + 1;
  const QString name = SamplePictureName(k);
  {
    // The file stays open only inside this block; the unique_ptr closes it right after the picture
    // is decoded.
    const std::unique_ptr<QFile> stream = OpenSamplePicture(name);
    Windows().fmaincrop->LoadPictureFromStream(*stream, name);
  }
  // LoadPictureFromStream leaves pictureLoaded to its caller, so it is set here. Clearing the
  // first-maze flag makes later mazes take the refit branch instead.
  Windows().fmaincrop->setPictureLoaded(true);
  Windows().Form1->setFirstMaze(false);
}

}  // namespace quillon
