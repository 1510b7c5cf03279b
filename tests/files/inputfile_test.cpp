/*
 * Checks OpenInputFile, which returns an OpenedInput holding a UniqueFd and a failure text. A
 * missing path, a folder, a FIFO, a socket or a device must come back with a closed descriptor and
 * a failure saying what was found. Opening must not block, as opening a FIFO with no writer for
 * reading would. A file without read permission is refused as such, and a regular file whose name
 * is not UTF-8 must open.
 */
#include "files/inputfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "files/filenames.h"
#include "tests/support/nonregularfiles.h"

namespace quillon {
namespace {

using testing::MakeFifo;
using testing::MakeFullDevice;
using testing::MakeSocket;

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Each row names a kind of path, says how to make it, and gives the words the failure text must
// contain; the label also names the instantiated test.
struct InputCase {
  const char* label;
  // Makes the input at the path; returns why it could not (the case skips).
  std::string (*make)(const QString& path);
  const char* reason;  // part of the refusal
};

void PrintTo(const InputCase& row, std::ostream* os) {
  *os << row.label;
}

// The fixture's temporary folder lives for the whole test, so whatever was made at the path still
// exists when OpenInputFile runs.
class RefusedInput : public ::testing::TestWithParam<InputCase> {
 protected:
  QTemporaryDir dir_;
};

TEST_P(RefusedInput, SaysWhatTheFileIsAndNeverWaits) {
  const QString path = dir_.filePath(QStringLiteral("photo.png"));
  if (const std::string why = GetParam().make(path); !why.empty()) {
    GTEST_SKIP() << why;
  }
  const OpenedInput opened = OpenInputFile(path);
  EXPECT_FALSE(opened.fd.IsOpen());
  EXPECT_TRUE(opened.failure.contains(QString::fromUtf8(GetParam().reason)))
      << opened.failure.toStdString();
}

// Missing makes nothing, so the path never exists, and Folder creates a folder at the path. The
// FIFO, socket and device rows share one refusal text.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedInput,
    ::testing::Values(InputCase{"Missing", [](const QString&) { return std::string(); },
                                "no such file"},
                      InputCase{"Folder",
                                [](const QString& path) {
                                  return QDir().mkpath(path) ? std::string()
                                                             : std::string("mkpath failed");
                                },
                                "is a folder"},
                      InputCase{"Fifo", MakeFifo, "is not a regular file"},
                      InputCase{"Socket", MakeSocket, "is not a regular file"},
                      InputCase{"Device", MakeFullDevice, "is not a regular file"}),
    [](const ::testing::TestParamInfo<InputCase>& row) { return std::string(row.param.label); });

TEST(InputFile, AFileWithoutReadPermissionIsRefusedAsSuch) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("secret.png"));
  WriteBytes(path, "not for everyone");
  // The file keeps only the owner's write permission, so reading it fails for any user who is
  // bound by permission bits.
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
  // The folder stays listable and searchable for other users, so an ordinary user reaches the file
  // and is refused at the file rather than at the folder.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner | QFileDevice::ExeOther |
                                        QFileDevice::ReadOther);
  // The check reports through its return value: 0 only when the descriptor is closed and the
  // failure text is exactly "permission denied".
  const int result = testing::RunAsOrdinaryUser([&] {
    const OpenedInput opened = OpenInputFile(path);
    return !opened.fd.IsOpen() && opened.failure == QStringLiteral("permission denied") ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
}

TEST(InputFile, OpensARegularFileByANameThatIsNotUtf8) {
  QTemporaryDir dir;
  const QByteArray name = QFile::encodeName(dir.path()) + "/photo-\xe9.png";
  {
    const UniqueFd fd(::open(name.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    ASSERT_TRUE(fd.IsOpen());
    ASSERT_EQ(::write(fd.Get(), "abc", 3), 3);
  }
  // The name holds byte 0xE9, which is not valid UTF-8; FileNameFromBytes keeps it, so
  // OpenInputFile reaches the very file written above.
  const OpenedInput opened = OpenInputFile(FileNameFromBytes(name));
  ASSERT_TRUE(opened.fd.IsOpen()) << opened.failure.toStdString();
  char buffer[4] = {};
  EXPECT_EQ(::read(opened.fd.Get(), buffer, sizeof buffer), 3);
}

}  // namespace
}  // namespace quillon
