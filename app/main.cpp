// The program: set up the folders, make the windows, show the main window and
// run until it is closed.
#include <QApplication>
#include <QScreen>

#include "artwork/icons.h"
#include "ui/Unit1.h"
#include "ui/browsersetup.h"
#include "ui/folders.h"
#include "ui/windowset.h"

namespace {

void ConfigureApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  QApplication::setApplicationVersion(QStringLiteral("2026"));
  QApplication::setWindowIcon(quillon::ProgramIcon());
  // Only the main window ends the run; the others merely hide when closed.
  app.setQuitOnLastWindowClosed(false);
}

void EndRunWhenMainWindowCloses(quillon::TForm1& form) {
  QObject::connect(&form, &quillon::TForm1::closed, &QCoreApplication::quit);
}

void ShowCentred(QWidget& window) {
  if (const QScreen* screen = window.screen()) {
    const QRect area = screen->availableGeometry();
    window.move(area.center() - window.rect().center());
  }
  window.show();
}

}  // namespace

int main(int argc, char* argv[]) {
  quillon::PrepareEmbeddedBrowser();
  QApplication app(argc, argv);
  ConfigureApplication(app);
  quillon::SetUpFolders();
  quillon::WindowSetLifetime windows;
  quillon::TForm1& form = *quillon::Windows().Form1;
  EndRunWhenMainWindowCloses(form);
  ShowCentred(form);
  return QApplication::exec();
}
