#include "files/inputfile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "files/filenames.h"
#include "files/filereasons.h"

namespace quillon {

namespace {

QString ReasonForKind(mode_t mode) {
  if (S_ISDIR(mode)) {
    return QStringLiteral("it is a folder");
  }
  if (!S_ISREG(mode)) {
    return QStringLiteral("it is not a regular file (a device, a FIFO or a socket)");
  }
  return {};
}

OpenedInput Refused(const QString& reason) {
  return {UniqueFd(), reason};
}

}  // namespace

OpenedInput OpenInputFile(const QString& path) {
  const QByteArray name = FileNameBytes(path);
  struct stat status {};
  if (::stat(name.constData(), &status) != 0) {
    return Refused(errno == ENOENT ? QStringLiteral("there is no such file")
                                   : ReasonForError(errno));
  }
  if (QString kind = ReasonForKind(status.st_mode); !kind.isEmpty()) {
    return Refused(kind);
  }
  // Non-blocking, so that a file swapped for a FIFO after the check cannot
  // make the open wait for a writer; the kind is checked again on what opened.
  UniqueFd fd(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.IsOpen()) {
    return Refused(ReasonForError(errno));
  }
  if (::fstat(fd.Get(), &status) != 0) {
    return Refused(ReasonForError(errno));
  }
  if (QString kind = ReasonForKind(status.st_mode); !kind.isEmpty()) {
    return Refused(kind);
  }
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return Refused(ReasonForError(errno));
  }
  return {std::move(fd), QString()};
}

}  // namespace quillon
