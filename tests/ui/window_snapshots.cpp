// Not a test: opens every window as a user would see it, with a small maze made
// and its solution shown, and saves a picture of each into a folder, to look at
// layout, captions and icons by eye.
//   xvfb-run -a -s "-screen 0 1400x900x24" app_snapshots out-folder
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "maze/engine.h"
#include "ui/UFStartScreen.h"
#include "ui/Unit1.h"
#include "ui/folders.h"
#include "ui/plotexportdialog.h"
#include "ui/ufMainCrop.h"
#include "ui/ufNewProject.h"
#include "ui/ufPCB.h"
#include "ui/ufabout.h"
#include "ui/usersettings.h"
#include "ui/windowset.h"

namespace {

void Settle() {
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents();
  }
}

void Save(QWidget* window, const QDir& folder, const QString& name) {
  Settle();
  window->grab().save(folder.filePath(name + ".png"));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
  QTemporaryDir documents;
  quillon::SetDocumentsFolderOverride(documents.path());
  // The user's own settings stay as they are.
  const quillon::ScopedUserSettingsFile settings(
      documents.filePath(QStringLiteral("settings.ini")));
  quillon::SetUpFolders();
  quillon::WindowSetLifetime lifetime;
  const quillon::WindowSet& w = quillon::Windows();
  w.Form1->show();
  Save(w.FStartScreen, out, "startscreen");
  Save(w.Form1, out, "main_empty");

  w.Form1->findChild<QToolButton*>("BT_NewPrj")->click();
  Save(w.Fnewproject, out, "newproject");
  w.Fnewproject->findChild<QPushButton*>("Button3")->click();
  // The first maze brings a sample photograph into the crop window.
  Save(w.fmaincrop, out, "crop_sample");
  w.fmaincrop->Img_maincropMouseUp(Qt::LeftButton, {});
  w.fmaincrop->findChild<QSlider*>("TrackBar_sa")->setValue(160);
  Save(w.fmaincrop, out, "crop_preview");
  w.fmaincrop->findChild<QPushButton*>("Button6")->click();
  Save(w.Form1, out, "main_picture_maze");
  w.Form1->findChild<QSlider*>("track_mainscale")->setValue(300);
  Save(w.Form1, out, "main_picture_maze_scaled");
  w.Form1->findChild<QSlider*>("track_mainscale")->setValue(1000);
  w.fmaincrop->hide();
  w.Form1->findChild<QToolButton*>("Button3")->click();
  Save(w.Form1, out, "main_maze");
  w.Form1->findChild<QSlider*>("track_mainscale")->setValue(300);
  w.Form1->findChild<QSlider*>("TrackBar2")->setValue(8);
  Save(w.Form1, out, "main_scaled_thin");

  w.Form1->findChild<QToolButton*>("BT_about")->click();
  Save(w.fabout, out, "about");
  w.Form1->findChild<QToolButton*>("Button6")->click();
  w.FPCB->findChild<QPushButton*>("Button2")->click();
  Save(w.FPCB, out, "gerber");
  w.Form1->findChild<QToolButton*>("Button_export")->click();
  Save(w.Form1->findChild<quillon::PlotExportDialog*>(), out, "plot_dialog");
  return 0;
}
