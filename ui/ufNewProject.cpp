#include "ui/ufNewProject.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "maze/engine.h"
#include "maze/failure.h"
#include "maze/mazeseed.h"
#include "project/project.h"
#include "samples/samplepictures.h"
#include "ui/Unit1.h"
#include "ui/busycursor.h"
#include "ui/commandbutton.h"
#include "ui/errorbox.h"
#include "ui/ufMainCrop.h"
#include "ui/windowset.h"
#include "ui/windowshow.h"

namespace quillon {
namespace {

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(at);
  label->adjustSize();
  return label;
}

QLabel* AddHeading(QWidget* parent, const char* name, const QString& text, const QRect& at) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->setGeometry(at);
  return label;
}

QSpinBox* AddSpinBox(QWidget* parent, const char* name, int minimum, int maximum, int value,
                     int top) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(minimum, maximum);
  box->setValue(value);
  box->setGeometry(24, top, 121, 22);
  return box;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(at);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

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
  sbhcc_ = AddSpinBox(this, "sbhcc", kColumnRange.low, kColumnRange.high, 150, 128);
  AddLabel(this, "Label2", QStringLiteral("Vertical Cell Count"), {24, 160});
  Sbvcc_ = AddSpinBox(this, "Sbvcc", kRowRange.low, kRowRange.high, 150, 184);
  AddLabel(this, "Label6", QStringLiteral("Cell Size (pixels)"), {24, 216});
  Sbcellsize_ = AddSpinBox(this, "Sbcellsize", kCellSizeRange.low, kCellSizeRange.high, 20, 240);
  AddLabel(this, "Label4", QStringLiteral("Difficult Level ( 1 to 99)"), {24, 272});
  SpinBox_MD_ =
      AddSpinBox(this, "SpinBox_MD", kDifficultyRange.low, kDifficultyRange.high, 25, 296);
  AddLabel(this, "Label7", QStringLiteral("Seed"), {24, 328});
  Edit_seed_ = new QLineEdit(this);
  Edit_seed_->setObjectName(QStringLiteral("Edit_seed"));
  Edit_seed_->setGeometry(24, 352, 201, 22);
  Edit_seed_->setPlaceholderText(QStringLiteral("empty: a new random maze"));
  Edit_seed_->setToolTip(QStringLiteral(
      "The seed shown under a maze makes that maze again, with the same cell counts and "
      "difficulty, here and in quillon-cli --seed"));
  Edit_seed_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), this));
  makeButton_ = AddButton(this, "Button3", QStringLiteral("Make Maze"), QRect(24, 392, 121, 41));
  auto* close = AddButton(this, "Button4", QStringLiteral("Close"), QRect(160, 392, 73, 41));
  connect(makeButton_, &QPushButton::clicked, this, &TFnewproject::Button3Click);
  connect(close, &QPushButton::clicked, this, &TFnewproject::Button4Click);
}

void TFnewproject::Button3Click() {
  RunButtonCommand(makeButton_, this, [this] { MakeMaze(); });
}

void TFnewproject::Button4Click() {
  hide();
}

std::optional<uint64_t> TFnewproject::TypedSeed() const {
  const QString text = Edit_seed_->text().trimmed();
  if (text.isEmpty()) {
    return std::nullopt;
  }
  bool ok = false;
  const qulonglong seed = text.toULongLong(&ok);
  if (!ok) {
    throw Failure("The seed must be a whole number from 0 to 18446744073709551615.");
  }
  return seed;
}

void TFnewproject::MakeMaze() {
  TForm1* form = Windows().Form1;
  MazeEngine& engine = Engine();
  const std::optional<uint64_t> seed = TypedSeed() ? TypedSeed() : seed_;
  {
    BusyCursor busy;
    engine.dims.pictureWidth = sbhcc_->value();
    engine.dims.pictureHeight = Sbvcc_->value();
    engine.dims.columns = sbhcc_->value();
    engine.dims.rows = Sbvcc_->value();
    engine.dims.cellSize = Sbcellsize_->value();
    engine.tones.Fill(kWhiteTone);
    // A seed makes the maze it stands for wherever it is given; without one
    // the walk goes on from where the last maze ended.
    if (seed) {
      GenerateMazeFromSeed(engine.maze, engine.dims, engine.generator, SpinBox_MD_->value(), *seed);
    } else {
      GenerateMazeFromClock(engine.maze, engine.dims, engine.generator, SpinBox_MD_->value());
    }
    form->RenderNewMaze();
    form->session().MazeMade(Edit_name_->text());
  }
  if (form->firstMaze()) {
    LoadFirstSample();
  }
  Tfmaincrop* crop = Windows().fmaincrop;
  crop->SetProjectSize(engine.dims.pictureWidth, engine.dims.pictureHeight);
  ShowOwnedBy(crop, form);
  hide();
}

// The first maze of a run comes with a photograph to crop: one of the two
// samples, chosen by the random source the generation has just used.
void TFnewproject::LoadFirstSample() {
  const int k = Engine().generator.random.Random(2) + 1;
  const QString name = SamplePictureName(k);
  {
    const std::unique_ptr<QFile> stream = OpenSamplePicture(name);
    Windows().fmaincrop->LoadPictureFromStream(*stream, name);
  }
  Windows().fmaincrop->setPictureLoaded(true);
  Windows().Form1->setFirstMaze(false);
}

}  // namespace quillon
