/*
 * Creates FIFOs, Unix sockets and a character device at given paths for tests, and runs checks in
 * a forked child, optionally after dropping root to uid and gid 65534. Each Make function returns
 * an empty string on success and otherwise text built from errno. RunChild turns the child's exit
 * into the check's result, or into -1.
 */
#include "tests/support/nonregularfiles.h"

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace quillon::testing {

namespace {

constexpr uid_t kNobody = 65534;

// Reads errno at once, so it must be called right after the failing call and before anything else
// that could change errno.
std::string Why(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

bool RunningAsRoot() {
  return ::geteuid() == 0;
}

std::string MakeFifo(const QString& path) {
  return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0 ? std::string() : Why("mkfifo");
}

std::string MakeSocket(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  // The >= leaves at least one zero byte after the path in the zero-initialised address, so a path
  // of exactly sizeof sun_path bytes is refused.
  if (static_cast<size_t>(name.size()) >= sizeof address.sun_path) {
    return "the socket's path is too long for a socket address";
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) {
    return Why("socket");
  }
  const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  // The reason is taken before close, which could overwrite errno; a successful bind leaves the
  // socket file on disk after the descriptor is closed.
  const std::string reason = bound == 0 ? std::string() : Why("bind");
  ::close(fd);
  return reason;
}

std::string MakeFullDevice(const QString& path) {
  if (!RunningAsRoot()) {
    return "making a device node needs root";
  }
  return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0
             ? std::string()
             : Why("mknod");
}

namespace {

int RunChild(const std::function<int()>& check, bool ordinaryUser) {
  const pid_t child = ::fork();
  if (child < 0) {
    return -1;
  }
  if (child == 0) {
    // Groups, then gid, then uid: once setuid has given up root, the other two calls would be
    // refused. A failed drop exits with 125, which the caller cannot tell apart from a check that
    // returned 125.
    if (ordinaryUser && RunningAsRoot() &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(125);
    }
    ::_exit(check());
  }
  int status = 0;
  // Waits again when a signal interrupts the wait.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      return -1;
    }
  }
  // Only the low 8 bits of the check's value survive the exit, and a child ended by a signal gives
  // -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int RunAsOrdinaryUser(const std::function<int()>& check) {
  return RunChild(check, true);
}

int RunInChild(const std::function<int()>& check) {
  return RunChild(check, false);
}

}  // namespace quillon::testing
