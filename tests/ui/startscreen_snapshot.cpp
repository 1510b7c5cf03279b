// Shows the start screen with the real browser and saves a picture of it after
// the given number of seconds:  startscreen_snapshot <out.png> [seconds]
// The run is counted in a temporary folder, not in the user's documents.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "ui/UFStartScreen.h"
#include "ui/browsersetup.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <out.png> [seconds]\n", argv[0]);
    return 2;
  }
  quillon::PrepareEmbeddedBrowser();
  QApplication app(argc, argv);
  const QString output = QString::fromLocal8Bit(argv[1]);
  const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
  QTemporaryDir folder;
  quillon::TFStartScreen screen(folder.path());
  screen.show();
  int status = 0;
  QTimer::singleShot(seconds * 1000, &app, [&] {
    if (!screen.grab().save(output)) {
      std::fprintf(stderr, "cannot write %s\n", argv[1]);
      status = 1;
    }
    std::printf("%s\n", qPrintable(screen.requestAddress()));
    app.quit();
  });
  app.exec();
  return status;
}
