#include "ui/ufPCB.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "artwork/icons.h"
#include "export/gerberfile.h"
#include "export/textfile.h"
#include "maze/engine.h"
#include "ui/Unit1.h"
#include "ui/busycursor.h"
#include "ui/commandbutton.h"
#include "ui/errorbox.h"
#include "ui/filedialogs.h"
#include "ui/ufMainCrop.h"
#include "ui/windowset.h"

namespace quillon {
namespace {

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(at);
  return button;
}

}  // namespace

TFPCB::TFPCB(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FPCB"));
  setWindowTitle(QStringLiteral("Form2"));
  setWindowIcon(ProgramIcon());
  resize(471, 438);

  codeGen_ = AddButton(this, "Button1", QStringLiteral("CodeGen V2"), QRect(16, 16, 105, 41));
  auto* test = AddButton(this, "Button2", QStringLiteral("test"), QRect(137, 16, 80, 41));
  Memo1_ = new QPlainTextEdit(this);
  Memo1_->setObjectName(QStringLiteral("Memo1"));
  Memo1_->setGeometry(8, 65, 449, 344);
  connect(codeGen_, &QPushButton::clicked, this, &TFPCB::Button1Click);
  connect(test, &QPushButton::clicked, this, &TFPCB::Button2Click);
}

void TFPCB::WriteGerberFile() {
  QByteArray content;
  {
    BusyCursor busy;
    content = BuildGerberFile(Engine(), Windows().Form1->wallThicknessFactor());
  }
  const SaveFileRequest request{QStringLiteral("Save Gerber File"), QString(), QString(),
                                QString()};
  const std::optional<QString> path = CurrentFileDialogs().SaveFileName(this, request);
  if (!path) {
    return;
  }
  BusyCursor busy;
  WriteTextFile(*path, content, Windows().fmaincrop->LoadedPhotoFile());
}

void TFPCB::Button1Click() {
  RunButtonCommand(codeGen_, this, [this] { WriteGerberFile(); });
}

void TFPCB::Button2Click() {
  for (const QString& line : GerberTestApertureList()) {
    Memo1_->appendPlainText(line);
  }
}

}  // namespace quillon
