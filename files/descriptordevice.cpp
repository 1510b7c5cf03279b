#include "files/descriptordevice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/filereasons.h"

namespace quillon {

DescriptorDevice::DescriptorDevice(int fd, OpenMode mode) : fd_(fd) {
  struct stat status {};
  sequential_ = ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode);
  // Writes are never buffered: every write reaches the file at once, so a
  // refused write is seen (with its reason) at the call that made it.
  open(mode.testFlag(QIODevice::WriteOnly) ? mode | QIODevice::Unbuffered : mode);
}

DescriptorDevice::~DescriptorDevice() {
  close();
}

bool DescriptorDevice::isSequential() const {
  return sequential_;
}

qint64 DescriptorDevice::size() const {
  struct stat status {};
  if (sequential_ || ::fstat(fd_, &status) != 0) {
    return QIODevice::size();
  }
  return status.st_size;
}

bool DescriptorDevice::seek(qint64 position) {
  if (sequential_ || !QIODevice::seek(position)) {
    return false;
  }
  if (::lseek(fd_, position, SEEK_SET) < 0) {
    Fail(errno);
    return false;
  }
  return true;
}

qint64 DescriptorDevice::readData(char* data, qint64 maxSize) {
  for (;;) {
    const ssize_t got = ::read(fd_, data, static_cast<size_t>(maxSize));
    if (got >= 0) {
      return got;
    }
    if (errno != EINTR) {
      Fail(errno);
      return -1;
    }
  }
}

qint64 DescriptorDevice::writeData(const char* data, qint64 maxSize) {
  qint64 done = 0;
  while (done < maxSize) {
    const ssize_t written = ::write(fd_, data + done, static_cast<size_t>(maxSize - done));
    if (written > 0) {
      done += written;
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      // A write that makes no progress without an error number is a full device.
      Fail(written < 0 ? errno : ENOSPC);
      return -1;
    }
  }
  return done;
}

void DescriptorDevice::Fail(int errorNumber) {
  if (errorNumber_ == 0) {
    errorNumber_ = errorNumber;
    setErrorString(ReasonForError(errorNumber));
  }
}

}  // namespace quillon
