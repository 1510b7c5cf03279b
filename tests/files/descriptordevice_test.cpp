/*
 * Checks DescriptorDevice, a QIODevice over a POSIX descriptor that is already open. A failed
 * write must return -1 and give the errno and a readable message. On a regular file the device
 * must not be sequential, must report the file's size and must read from wherever it was last
 * sought. Each test opens its own descriptor in a UniqueFd and gives the device only the raw
 * number from Get().
 */
#include "files/descriptordevice.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "files/uniquefd.h"
#include "tests/support/nonregularfiles.h"

namespace quillon {
namespace {

TEST(DescriptorDevice, AFullDeviceSaysThereIsNoSpaceLeft) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("full"));
  if (const std::string why = testing::MakeFullDevice(path); !why.empty()) {
    GTEST_SKIP() << why;
  }
  UniqueFd fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC));
  ASSERT_TRUE(fd.IsOpen());
  DescriptorDevice device(fd.Get(), QIODevice::WriteOnly);
  EXPECT_EQ(device.write(QByteArray(100, 'x')), -1);
  EXPECT_EQ(device.errorNumber(), ENOSPC);
  EXPECT_EQ(device.errorString(), QStringLiteral("there is no space left on the device"));
}

TEST(DescriptorDevice, ReadsSeeksAndKnowsTheSizeOfAFile) {
  QTemporaryDir dir;
  const QByteArray name = QFile::encodeName(dir.filePath(QStringLiteral("a")));
  UniqueFd fd(::open(name.constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0644));
  ASSERT_TRUE(fd.IsOpen());
  ASSERT_EQ(::write(fd.Get(), "0123456789", 10), 10);
  // Rewinds after the raw write, so the device's first read starts at byte 0 and returns "012".
  ASSERT_EQ(::lseek(fd.Get(), 0, SEEK_SET), 0);
  DescriptorDevice device(fd.Get(), QIODevice::ReadOnly);
  EXPECT_FALSE(device.isSequential());
  EXPECT_EQ(device.size(), 10);
  EXPECT_EQ(device.read(3), QByteArray("012"));
  ASSERT_TRUE(device.seek(7));
  EXPECT_EQ(device.readAll(), QByteArray("789"));
}

}  // namespace
}  // namespace quillon
