/*
 * A tool window that writes the maze as a Gerber board file and keeps a text log of what it wrote.
 * The row of board controls under the log is filled from the stored export settings and writes
 * every change back, so Settings() is also what the next run starts with. WriteGerberFile asks for
 * a path, then gives the main window a file-write request. When the request's turn comes, it reads
 * the drawing options; its worker builds the board and writes the bytes, and its apply step
 * appends a report to the log. The test button lists the test apertures in the same log.
 */
#include "ui/ufPCB.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "artwork/icons.h"
#include "export/boardfile.h"
#include "export/boardtones.h"
#include "export/exportsettingsstore.h"
#include "export/gerberfile.h"
#include "export/textfile.h"
#include "maze/engine.h"
#include "ui/Unit1.h"
#include "ui/backgroundwork.h"
#include "ui/commandbutton.h"
#include "ui/errorbox.h"
#include "ui/filedialogs.h"
#include "ui/folders.h"
#include "ui/rememberedfolders.h"
#include "ui/ufMainCrop.h"
#include "ui/usersettings.h"
#include "ui/windowset.h"

namespace quillon {
namespace {

// WriteGerberFile checks this kind, so a second click is ignored while a Gerber write is still
// queued or running.
const QString kGerberKind = QStringLiteral("export gerber");

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(at);
  return button;
}

QCheckBox* AddCheck(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
  auto* check = new QCheckBox(caption, parent);
  check->setObjectName(QString::fromLatin1(name));
  check->setGeometry(at);
  return check;
}

// Each limit is a caption followed by a millimetre box on the single row at top 412, starting
// where the caption ends. For example, "Track" at x 186 with width 40 puts its box at x 226, 88
// wide. Without keyboard tracking, valueChanged fires when editing ends, not on every keystroke.
QDoubleSpinBox* AddLimit(QWidget* parent, const char* name, const QString& caption, int x,
                         int captionWidth) {
  constexpr int kRowTop = 412;
  constexpr int kRowHeight = 22;
  auto* label = new QLabel(caption, parent);
  label->setGeometry(x, kRowTop, captionWidth, kRowHeight);
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(ExportLimits::kMinBoardLimitMm, ExportLimits::kMaxBoardLimitMm);
  box->setDecimals(3);
  box->setSingleStep(0.005);
  box->setSuffix(QStringLiteral(" mm"));
  box->setKeyboardTracking(false);
  box->setGeometry(x + captionWidth, kRowTop, 88, kRowHeight);
  label->setBuddy(box);
  return box;
}

}  // namespace

// Qt::Tool makes this a tool window of the given parent. The two buttons sit above the log, and
// the board row sits below it.
TFPCB::TFPCB(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("FPCB"));
  setWindowTitle(QStringLiteral("Form2"));
  setWindowIcon(ProgramIcon());
  resize(471, 438);

  codeGen_ = AddButton(this, "Button1", QStringLiteral("CodeGen V2"), QRect(16, 16, 105, 41));
  auto* test = AddButton(this, "Button2", QStringLiteral("test"), QRect(137, 16, 80, 41));
  Memo1_ = new QPlainTextEdit(this);
  Memo1_->setObjectName(QStringLiteral("Memo1"));
  Memo1_->setGeometry(8, 65, 449, 344);
  codeGen_->setToolTip(QStringLiteral("Write the maze as a Gerber file"));
  test->setToolTip(QStringLiteral("List the apertures below"));
  BuildBoardControls();
  connect(codeGen_, &QPushButton::clicked, this, &TFPCB::Button1Click);
  connect(test, &QPushButton::clicked, this, &TFPCB::Button2Click);
}

// One row under the memo; the user's last choices, remembered as they are made.
void TFPCB::BuildBoardControls() {
  uprightCheck_ = AddCheck(this, "uprightCheck", QStringLiteral("Upright"), QRect(8, 412, 76, 22));
  boardSafeCheck_ =
      AddCheck(this, "boardSafeCheck", QStringLiteral("Board-safe"), QRect(86, 412, 98, 22));
  minTrackSpin_ = AddLimit(this, "minTrackSpin", QStringLiteral("Track"), 186, 40);
  minGapSpin_ = AddLimit(this, "minGapSpin", QStringLiteral("Gap"), 318, 32);
  uprightCheck_->setToolTip(QStringLiteral("Flip y so the board reads like the picture"));
  boardSafeCheck_->setToolTip(
      QStringLiteral("Bring every track and gap within the limits and write strict Gerber"));
  minTrackSpin_->setToolTip(QStringLiteral("The narrowest track your board house makes"));
  minGapSpin_->setToolTip(QStringLiteral("The narrowest gap your board house makes"));

  // The controls get the remembered values before the change signals are connected, so restoring
  // them writes nothing back.
  const BoardSettings remembered = ReadExportSettings(UserSettings()).board;
  uprightCheck_->setChecked(remembered.upright);
  boardSafeCheck_->setChecked(remembered.boardSafe);
  minTrackSpin_->setValue(remembered.minTrackMm);
  minGapSpin_->setValue(remembered.minGapMm);

  // All four controls share one handler, which stores the whole set from Settings() and not just
  // the control that changed.
  const auto changed = [this] { BoardChoiceChanged(); };
  connect(uprightCheck_, &QCheckBox::toggled, this, changed);
  connect(boardSafeCheck_, &QCheckBox::toggled, this, changed);
  connect(minTrackSpin_, &QDoubleSpinBox::valueChanged, this, changed);
  connect(minGapSpin_, &QDoubleSpinBox::valueChanged, this, changed);
}

BoardSettings TFPCB::Settings() const {
  BoardSettings settings;
  settings.upright = uprightCheck_->isChecked();
  settings.boardSafe = boardSafeCheck_->isChecked();
  settings.minTrackMm = minTrackSpin_->value();
  settings.minGapMm = minGapSpin_->value();
  return settings;
}

void TFPCB::BoardChoiceChanged() {
  WriteBoardSettings(UserSettings(), Settings());
}

void TFPCB::WriteGerberFile() {
  TForm1* form = Windows().Form1;
  // A click made while a Gerber write is still pending does nothing, not even show the file
  // dialog.
  if (form->Work().IsBusyWith(kGerberKind)) {
    return;
  }
  // The board settings are read once, here, so changes made to the row after the path is chosen do
  // not reach this file.
  const BoardSettings settings = Settings();
  const SaveFileRequest request{QStringLiteral("Save Gerber File"),
                                StartFolderFor(file_kind::kGerber, Folders().projectsFolderPath),
                                QString(), QString()};
  const std::optional<QString> path = CurrentFileDialogs().SaveFileName(this, request);
  if (!path) {
    return;
  }
  // The folder is remembered as soon as a path is chosen, before the write has run or succeeded.
  RememberFolderOf(file_kind::kGerber, *path);
  // The loaded photograph's file goes with the request as a protected input, so this save may not
  // replace it.
  const QList<ProtectedInput> inputs = Windows().fmaincrop->LoadedPhotoFile();
  // The board is made from the maze, its tones and the way its picture was
  // drawn as they are when the work's turn comes, after any redraw asked for
  // before; the board check follows the file.
  form->RequestFileWrite(
      kGerberKind, *path, inputs,
      [this, form, path = *path, settings, inputs]() -> TForm1::FileWriting {
        // The drawing options are read when the work's turn comes, not at the click, so a redraw
        // requested earlier is already included.
        const DrawingOptions options = form->drawingOptions();
        return [this, path, settings, options, inputs](const ProgressCallback& progress) {
          ReportProgress(progress, 0);
          const MazeEngine& engine = Engine();
          // Building takes most of the time; writing the rest.
          const Board board = BuildBoard(engine, BoardStrokesFor(engine, options), settings,
                                         ProgressPart(progress, 0, 80));
          WriteTextFile(path, board.bytes, inputs, ProgressPart(progress, 80, 100));
          const QString report = QStringLiteral("Written %1\n%2\n").arg(path, DescribeBoard(board));
          // The log is appended in the apply step, after the file is written, with the path and
          // the board's description.
          return ApplyWork([this, report] { Memo1_->appendPlainText(report); });
        };
      });
}

void TFPCB::Button1Click() {
  RunButtonCommand(codeGen_, this, [this] { WriteGerberFile(); });
}

void TFPCB::Button2Click() {
  // Each aperture line is appended after whatever the log already holds; nothing is cleared first.
  for (const QString& line : GerberTestApertureList()) {
    Memo1_->appendPlainText(line);
  }
}

}  // namespace quillon
