// quillon-cli and the photograph it reads: damaged pictures are refused with
// one line of its own, and names that are not UTF-8 are found.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <ostream>
#include <string>

#include "tests/cli/clirun.h"

namespace quillon::testing {
namespace {

QByteArray Encoded(const QImage& picture, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format);
  return bytes;
}

struct CutPhoto {
  const char* label;
  const char* fileName;
  const char* format;
};

void PrintTo(const CutPhoto& row, std::ostream* os) {
  *os << row.label;
}

class CliDamagedPhoto : public ::testing::TestWithParam<CutPhoto> {
 protected:
  QTemporaryDir dir_;
};

// Only the tool's own line reaches the terminal; the decoder's words are its
// reason, and nothing is written.
TEST_P(CliDamagedPhoto, IsRefusedInOneLineOfItsOwn) {
  const QImage portrait(QStringLiteral(QUILLON_SAMPLES_DIR "/portrait.png"));
  ASSERT_FALSE(portrait.isNull());
  const QByteArray whole = Encoded(portrait, GetParam().format);
  const QString photo = dir_.filePath(QString::fromUtf8(GetParam().fileName));
  WriteBytes(photo, whole.left(whole.size() / 2));
  const Outcome run = RunCli(
      {"--columns", "20", "--rows", "20", "--photo", photo, "--out", dir_.filePath("m.png")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.startsWith("quillon-cli: Cannot read \"" + photo +
                                 "\": the picture is damaged or incomplete ("))
      << run.err.toStdString();
  EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  EXPECT_EQ(NamesIn(dir_.path()), QStringList{QString::fromUtf8(GetParam().fileName)});
}

INSTANTIATE_TEST_SUITE_P(Formats, CliDamagedPhoto,
                         ::testing::Values(CutPhoto{"Jpeg", "photo.jpg", "JPEG"},
                                           CutPhoto{"Png", "photo.png", "PNG"}),
                         [](const ::testing::TestParamInfo<CutPhoto>& row) {
                           return std::string(row.param.label);
                         });

TEST(CliPhoto, ANameThatIsNotUtf8IsFound) {
  QTemporaryDir dir;
  const QByteArray photo = QFile::encodeName(dir.path()) + "/p-\xe9.png";
  ASSERT_TRUE(
      QFile::copy(QStringLiteral(QUILLON_SAMPLES_DIR "/portrait.png"), dir.filePath("p.png")));
  ASSERT_EQ(::rename(QFile::encodeName(dir.filePath("p.png")).constData(), photo.constData()), 0);
  // Through the shell, so that the name reaches the tool as bytes.
  QProcess process;
  process.start(
      QStringLiteral("/bin/sh"),
      {"-c",
       "cd \"$1\" && exec \"$0\" --columns 10 --rows 10 --photo \"$(printf 'p-\\351.png')\" "
       "--out q.png",
       QStringLiteral(QUILLON_CLI_PATH), dir.path()});
  ASSERT_TRUE(process.waitForFinished(60'000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  EXPECT_FALSE(QImage(dir.filePath("q.png")).isNull());
  ::unlink(photo.constData());
}

}  // namespace
}  // namespace quillon::testing
