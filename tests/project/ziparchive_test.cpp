/*
 * Checks ZipArchiveBuilder and ZipArchiveReader against each other, against the system's unzip
 * tool and against damaged input. A builder collects entries with their packing, and Finish
 * returns the archive's bytes. A reader opens a file path, and Read takes an entry name and the
 * largest size it will unpack. Refusals arrive as ProjectProblem, and the tests compare its
 * reason() in full or by how it begins. The broken-archive table exercises the constructor, while
 * the other refusal tests exercise Read.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "project/ziparchive.h"
#include "tests/project/projectfixtures.h"

namespace quillon {
namespace {

using Packing = ZipArchiveBuilder::Packing;

class ZipArchiveTest : public ::testing::Test {
 protected:
  QString Write(const char* name, const QByteArray& bytes) const {
    return testing::WriteFile(dir_.path(), QString::fromLatin1(name), bytes);
  }
  // The reason an archive or an entry is refused; empty when it is not.
  static QString Refusal(const std::function<void()>& read) {
    try {
      read();
    } catch (const ProjectProblem& problem) {
      return problem.reason();
    }
    return {};
  }

  QTemporaryDir dir_;
};

QByteArray BinaryContent() {
  QByteArray bytes;
  // 70,000 bytes cycling through all 256 byte values, since 7919 is odd; the pattern repeats every
  // 256 bytes.
  for (int i = 0; i < 70'000; ++i) {
    bytes.append(static_cast<char>((i * 7919) % 256));
  }
  return bytes;
}

TEST_F(ZipArchiveTest, EntriesComeBackAsTheyWent) {
  ZipArchiveBuilder builder;
  builder.Add("notes.json", "{\"a\": 1}\n", Packing::Deflated);
  builder.Add("photo.png", BinaryContent(), Packing::Stored);
  builder.Add("empty", QByteArray(), Packing::Deflated);
  const ZipArchiveReader reader(Write("a.zip", builder.Finish()));
  // Each limit is at least the entry's size. photo.png at exactly 70,000 and "empty" at 0 show
  // that a limit equal to the size is allowed.
  EXPECT_EQ(reader.Read("notes.json", 100), "{\"a\": 1}\n");
  EXPECT_EQ(reader.Read("photo.png", 70'000), BinaryContent());
  EXPECT_EQ(reader.Read("empty", 0), QByteArray());
  EXPECT_TRUE(reader.Contains("photo.png"));
  EXPECT_FALSE(reader.Contains("photo.jpg"));
}

TEST_F(ZipArchiveTest, TheSameEntriesGiveTheSameBytes) {
  const auto build = [] {
    ZipArchiveBuilder builder;
    builder.Add("project.json", "{}", Packing::Deflated);
    builder.Add("photo.jpg", BinaryContent(), Packing::Stored);
    return builder.Finish();
  };
  const QByteArray first = build();
  // Building the same entries twice must give identical archive bytes.
  EXPECT_EQ(build(), first);
  // Stored means stored: the photo's bytes stand in the archive as they are.
  EXPECT_TRUE(first.contains(BinaryContent()));
}

TEST_F(ZipArchiveTest, UnzipReadsTheArchiveAndItsChecksums) {
  // findExecutable returns an empty string when unzip is not on the search path.
  const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
  ASSERT_FALSE(unzip.isEmpty()) << "unzip is not installed (scripts/deps.sh installs it)";
  ZipArchiveBuilder builder;
  builder.Add("project.json", "{\"version\": 1}", Packing::Deflated);
  builder.Add("photo.jpg", BinaryContent(), Packing::Stored);
  const QString path = Write("p.quillon", builder.Finish());
  // With -t, unzip checks every entry against its CRC, and -q keeps it quiet. Exit code 0 means
  // every check passed.
  const testing::ProgramRun tested = testing::RunProgram(unzip, {"-tq", path});
  EXPECT_EQ(tested.exitCode, 0) << tested.out.toStdString() << tested.err.toStdString();
  // With -p, unzip writes the entry's unpacked bytes to standard output.
  const testing::ProgramRun photo = testing::RunProgram(unzip, {"-p", path, "photo.jpg"});
  EXPECT_EQ(photo.out, BinaryContent());
}

TEST_F(ZipArchiveTest, AnEntryLargerThanAllowedIsRefusedBeforeItIsUnpacked) {
  // A zip bomb in small: 32 MiB of zeros packs into a few kilobytes.
  ZipArchiveBuilder builder;
  // 32 MiB is 33554432 bytes, far above the 1048576-byte limit used below.
  builder.Add("project.json", QByteArray(32 * 1024 * 1024, '\0'), Packing::Deflated);
  const QByteArray bomb = builder.Finish();
  // Proves the input really is a bomb: it packs into under 100,000 bytes.
  ASSERT_LT(bomb.size(), 100'000);
  const ZipArchiveReader reader(Write("bomb.zip", bomb));
  // The reason quotes the size the archive declares, so the refusal comes before any of the 32 MiB
  // is inflated.
  EXPECT_EQ(Refusal([&] { reader.Read("project.json", 1024 * 1024); }),
            "\"project.json\" in it unpacks to 33554432 bytes; at most 1048576 are read");
}

TEST_F(ZipArchiveTest, AChangedByteFailsTheEntrysChecksum) {
  ZipArchiveBuilder builder;
  builder.Add("photo.png", BinaryContent(), Packing::Stored);
  QByteArray archive = builder.Finish();
  // Lands 1000 bytes into the stored photo. Stored data is kept as it is, so flipping one bit
  // leaves a well-formed entry that only the CRC can catch.
  const qsizetype at = archive.indexOf(BinaryContent()) + 1000;
  archive[at] = static_cast<char>(archive[at] ^ 0x01);
  const ZipArchiveReader reader(Write("changed.zip", archive));
  // The second call only builds the failure message.
  EXPECT_TRUE(Refusal([&] {
                reader.Read("photo.png", 100'000);
              }).startsWith("\"photo.png\" in it is damaged: CRC error"))
      << Refusal([&] { reader.Read("photo.png", 100'000); }).toStdString();
}

struct BrokenArchive {
  const char* name;
  std::function<QByteArray()> bytes;
  const char* refusal;  // how the reason begins
};

void PrintTo(const BrokenArchive& broken, std::ostream* os) {
  *os << broken.name;
}

QByteArray SmallArchive() {
  ZipArchiveBuilder builder;
  builder.Add("project.json", "{\"version\": 1}", Packing::Deflated);
  builder.Add("photo.jpg", BinaryContent(), Packing::Stored);
  return builder.Finish();
}

class BrokenArchiveTest : public ZipArchiveTest,
                          public ::testing::WithParamInterface<BrokenArchive> {};

TEST_P(BrokenArchiveTest, IsRefusedWithItsReason) {
  const QString path = Write("broken.zip", GetParam().bytes());
  // Opening alone, without any Read, must refuse these.
  const QString refusal = Refusal([&] { ZipArchiveReader reader(path); });
  EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(GetParam().refusal))) << refusal.toStdString();
}

// Reasons are matched by how they begin, so the reader may add detail after them.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenArchiveTest,
    ::testing::Values(
        BrokenArchive{"Empty", [] { return QByteArray(); }, "it is not a zip archive"},
        BrokenArchive{"PlainText", [] { return QByteArray("{\"version\": 1}\n"); },
                      "it is not a zip archive"},
        BrokenArchive{"CutShort", [] { return SmallArchive().left(SmallArchive().size() / 2); },
                      "it is not a zip archive"},
        BrokenArchive{"DirectoryCutOut",
                      [] {
                        // The end record stays, the directory it points to is gone.
                        const QByteArray whole = SmallArchive();
                        // Cuts from the first directory header up to the end record. The end
                        // record still points at bytes that are gone.
                        const qsizetype directory = whole.indexOf("PK\x01\x02");
                        return whole.left(directory) + whole.mid(whole.indexOf("PK\x05\x06"));
                      },
                      "its zip archive is damaged"},
        BrokenArchive{"TooManyEntries",
                      [] {
                        ZipArchiveBuilder builder;
                        // One entry more than kMostEntries, which the reason counts as 65.
                        for (int i = 0; i <= ZipArchiveReader::kMostEntries; ++i) {
                          builder.Add(QStringLiteral("e%1").arg(i), "x", Packing::Stored);
                        }
                        return builder.Finish();
                      },
                      "its archive holds 65 entries"},
        BrokenArchive{"Zip64EndRecord",
                      [] {
                        QByteArray whole = SmallArchive();
                        // The end record is the last one in the archive. Writing 0xFFFF into these
                        // two bytes is enough for the reader to take the archive as ZIP64 and
                        // refuse it.
                        const qsizetype end = whole.lastIndexOf("PK\x05\x06");
                        whole[end + 10] = '\xFF';
                        whole[end + 11] = '\xFF';
                        return whole;
                      },
                      "it is a ZIP64 archive"}),
    [](const auto& named) { return std::string(named.param.name); });

TEST_F(ZipArchiveTest, AMissingEntryIsNamed) {
  const ZipArchiveReader reader(Write("small.zip", SmallArchive()));
  // The archive opens; only Read names the entry that is absent.
  EXPECT_EQ(Refusal([&] { reader.Read("photo.png", 100); }), "\"photo.png\" is missing from it");
}

}  // namespace
}  // namespace quillon
