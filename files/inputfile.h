#pragma once

#include <QString>

#include "files/uniquefd.h"

namespace quillon {

// An existing regular file opened for reading, or the reason it was not:
// "there is no such file", "it is a folder", "it is not a regular file" (a
// device, a FIFO, a socket), "permission denied", ... Opening never waits on a
// FIFO or a device that has nothing to give.
struct OpenedInput {
  UniqueFd fd;
  QString failure;  // empty when fd is open
};

OpenedInput OpenInputFile(const QString& path);

}  // namespace quillon
