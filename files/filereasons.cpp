/*
 * Maps an errno value to a plain-language reason for messages. Related numbers share one text, and
 * any number not listed falls back to the system's text.
 */
#include "files/filereasons.h"

#include <cerrno>
#include <cstring>

namespace quillon {

QString ReasonForError(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
      return QStringLiteral("there is no space left on the device");
    case EDQUOT:
      return QStringLiteral("the disk quota is used up");
    case EFBIG:
      return QStringLiteral(
          "the file would be too large (a limit of the file system or of this "
          "process)");
    // Both numbers mean the same thing to a user, so they share one text; the same holds for the
    // per-process and system-wide open-file limits.
    case EACCES:
    case EPERM:
      return QStringLiteral("permission denied");
    case EROFS:
      return QStringLiteral("the file system is read-only");
    case ENOENT:
      return QStringLiteral("there is no such file or folder");
    case ENOTDIR:
      return QStringLiteral("a part of the path is not a folder");
    case EISDIR:
      return QStringLiteral("it is a folder");
    case ENAMETOOLONG:
      return QStringLiteral("the name is too long");
    case ELOOP:
      return QStringLiteral("there are too many symbolic links in the path");
    case EIO:
      return QStringLiteral("the device reported an input/output error");
    case ENOMEM:
      return QStringLiteral("there is not enough memory");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("too many files are open");
    case ETXTBSY:
      return QStringLiteral("the file is in use by a running program");
    default: {
      char buffer[256];
      // The result is passed on as a pointer, so this is the strerror_r form that returns the
      // text, which may be in `buffer` or elsewhere; the text is in the locale's encoding.
      return QString::fromLocal8Bit(strerror_r(errorNumber, buffer, sizeof buffer));
    }
  }
}

}  // namespace quillon
