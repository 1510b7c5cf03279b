// The program: set up the folders, make the windows, show the main window and
// run until it is closed.
#include <QApplication>

#include "artwork/icons.h"
#include "ui/Unit1.h"
#include "ui/browsersetup.h"
#include "ui/folders.h"
#include "ui/windowplaces.h"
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

}  // namespace

int main(int argc, char* argv[]) {
  quillon::PrepareEmbeddedBrowser();
  QApplication app(argc, argv);
  ConfigureApplication(app);
  quillon::SetUpFolders();
  quillon::WindowSetLifetime windows;
  quillon::TForm1& form = *quillon::Windows().Form1;
  EndRunWhenMainWindowCloses(form);
  // Where the user had it last time, or centred; never larger than the screen.
  quillon::RestoreMainWindowPlace(&form, quillon::TForm1::kDefaultSize);
  form.show();
  return QApplication::exec();
}
