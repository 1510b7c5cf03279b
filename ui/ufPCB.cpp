#include "ui/ufPCB.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "artwork/icons.h"
#include "export/gerberfile.h"
#include "export/textfile.h"
#include "maze/engine.h"
#include "ui/Unit1.h"
#include "ui/backgroundwork.h"
#include "ui/errorbox.h"
#include "ui/filedialogs.h"
#include "ui/folders.h"
#include "ui/rememberedfolders.h"
#include "ui/ufMainCrop.h"
#include "ui/windowset.h"

namespace quillon {
namespace {

const QString kGerberKind = QStringLiteral("export gerber");

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(at);
  return button;
}

}  // namespace

TFPCB::TFPCB(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("FPCB"));
  setWindowTitle(QStringLiteral("Form2"));
  setWindowIcon(ProgramIcon());
  resize(471, 438);

  auto* codeGen = AddButton(this, "Button1", QStringLiteral("CodeGen V2"), QRect(16, 16, 105, 41));
  auto* test = AddButton(this, "Button2", QStringLiteral("test"), QRect(137, 16, 80, 41));
  Memo1_ = new QPlainTextEdit(this);
  Memo1_->setObjectName(QStringLiteral("Memo1"));
  Memo1_->setGeometry(8, 65, 449, 344);
  codeGen->setToolTip(QStringLiteral("Write the maze as a Gerber file"));
  test->setToolTip(QStringLiteral("List the apertures below"));
  connect(codeGen, &QPushButton::clicked, this, &TFPCB::Button1Click);
  connect(test, &QPushButton::clicked, this, &TFPCB::Button2Click);
}

void TFPCB::WriteGerberFile() {
  TForm1* form = Windows().Form1;
  if (form->Work().IsBusyWith(kGerberKind)) {
    return;
  }
  const SaveFileRequest request{QStringLiteral("Save Gerber File"),
                                StartFolderFor(file_kind::kGerber, Folders().projectsFolderPath),
                                QString(), QString()};
  const std::optional<QString> path = CurrentFileDialogs().SaveFileName(this, request);
  if (!path) {
    return;
  }
  RememberFolderOf(file_kind::kGerber, *path);
  const QList<ProtectedInput> inputs = Windows().fmaincrop->LoadedPhotoFile();
  // The file is made from the maze, its tones and the wall thickness as they
  // are when the work's turn comes, after any redraw asked for before.
  form->RequestFileWrite(
      kGerberKind, *path, inputs, [form, path = *path, inputs]() -> TForm1::FileWriting {
        const float factor = form->wallThicknessFactor();
        return [path, factor, inputs](const ProgressCallback& progress) {
          ReportProgress(progress, 0);
          WriteTextFile(path, BuildGerberFile(Engine(), factor), inputs, progress);
        };
      });
}

void TFPCB::Button1Click() {
  RunCommand(this, [this] { WriteGerberFile(); });
}

void TFPCB::Button2Click() {
  for (const QString& line : GerberTestApertureList()) {
    Memo1_->appendPlainText(line);
  }
}

}  // namespace quillon
