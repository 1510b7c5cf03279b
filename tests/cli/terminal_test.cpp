// What quillon-cli prints on standard error: its own whole lines only, a
// message from Qt included, even in the middle of a progress line.
#include "cli/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>

#include "tests/support/nonregularfiles.h"

namespace quillon::cli {
namespace {

TEST(Terminal, AQtMessageDuringAProgressLineGetsALineOfItsOwn) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("stderr.txt"));
  // In a child: standard error and Qt's message handler are the process's own.
  ASSERT_EQ(testing::RunInChild([&] {
              const int fd = ::open(QFile::encodeName(path).constData(),
                                    O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
              if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) {
                return 1;
              }
              RouteQtMessages();
              BeginProgressLine(QStringLiteral("reading photo.jpg"));
              qWarning("libpng warning: iCCP: known incorrect sRGB profile");
              qDebug("chatter that stays out");
              EndProgressLine(QStringLiteral("reading photo.jpg"));
              BeginProgressLine(QStringLiteral("drawing the maze"));
              EndProgressLine(QStringLiteral("drawing the maze"));
              std::fflush(stderr);
              return 0;
            }),
            0);
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll().toStdString(),
            "quillon-cli: reading photo.jpg...\n"
            "quillon-cli: libpng warning: iCCP: known incorrect sRGB profile\n"
            "quillon-cli: reading photo.jpg... done\n"
            "quillon-cli: drawing the maze... done\n");
}

}  // namespace
}  // namespace quillon::cli
