/*
 * Serialises every stderr line behind one mutex. progressLineOpen tracks a progress line left
 * without its newline, so any other output ends that line first. The file also fills closed
 * standard descriptors and turns failed writes to stdout into Failure.
 */
#include "cli/terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <mutex>

#include "files/filereasons.h"
#include "maze/failure.h"

namespace quillon::cli {

namespace {

std::mutex& LineMutex() {
  // Built on first use, whichever thread or call reaches it first.
  static std::mutex mutex;
  return mutex;
}

bool progressLineOpen = false;
bool standardOutputWasClosed = false;

void EndOpenLineLocked() {
  if (progressLineOpen) {
    std::fputc('\n', stderr);
    progressLineOpen = false;
  }
}

void QtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) {
    return;
  }
  SayLine(message);
}

}  // namespace

void TakeStandardDescriptors() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    // Only a failure with EBADF means the descriptor is closed; an open descriptor, or any other
    // error, is left alone.
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
      continue;
    }
    if (fd == STDOUT_FILENO) {
      standardOutputWasClosed = true;
    }
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    // open takes the lowest free number, which here is normally fd itself; dup2 moves it when it
    // is not.
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

void RouteQtMessages() {
  qInstallMessageHandler(QtMessage);
}

void SayLine(const QString& text) {
  std::lock_guard lock(LineMutex());
  EndOpenLineLocked();
  std::fprintf(stderr, "quillon-cli: %s\n", qPrintable(text));
  std::fflush(stderr);
}

void BeginProgressLine(const QString& what) {
  std::lock_guard lock(LineMutex());
  EndOpenLineLocked();
  std::fprintf(stderr, "quillon-cli: %s...", qPrintable(what));
  std::fflush(stderr);
  progressLineOpen = true;
}

void AddToProgressLine(const QString& what, const QString& text) {
  std::lock_guard lock(LineMutex());
  if (!progressLineOpen) {
    std::fprintf(stderr, "quillon-cli: %s...", qPrintable(what));
    progressLineOpen = true;
  }
  std::fputs(qPrintable(text), stderr);
  std::fflush(stderr);
}

void EndProgressLine(const QString& what) {
  std::lock_guard lock(LineMutex());
  if (progressLineOpen) {
    std::fputs(" done\n", stderr);
    progressLineOpen = false;
  } else {
    std::fprintf(stderr, "quillon-cli: %s... done\n", qPrintable(what));
  }
  std::fflush(stderr);
}

void WriteStandardOutput(const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  // Reset so that a failure which sets no errno is reported as EIO.
  errno = 0;
  if (standardOutputWasClosed) {
    throw Failure("Cannot write to standard output: it is closed");
  }
  if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) !=
          static_cast<size_t>(bytes.size()) ||
      std::fflush(stdout) != 0) {
    const int error = errno != 0 ? errno : EIO;
    // Clearing the stream's error lets a later write try again.
    std::clearerr(stdout);
    throw Failure(QStringLiteral("Cannot write to standard output: %1")
                      .arg(ReasonForError(error))
                      .toStdString());
  }
}

}  // namespace quillon::cli
