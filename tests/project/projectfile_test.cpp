/*
 * Project files are written and read back: WriteProjectFile and BuildProjectFile make a zip
 * archive holding project.json and, when there is a photo, photo.jpg. ReadProjectFile returns the
 * project with its decoded photo. The archive is checked by the unzip program and for
 * byte-for-byte sameness. A table of damaged files checks that each refusal reads "Cannot open
 * \"path\": " followed by its reason, while writing failures begin with "Cannot write".
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "maze/failure.h"
#include "picture/photofile.h"
#include "project/projectfile.h"
#include "project/projectjson.h"
#include "project/ziparchive.h"
#include "tests/project/projectfixtures.h"

namespace quillon {
namespace {

using Packing = ZipArchiveBuilder::Packing;

class ProjectFileTest : public ::testing::Test {
 protected:
  QString PathOf(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir_;
};

TEST_F(ProjectFileTest, AProjectWithItsPhotoComesBackWhole) {
  const Project project = testing::FullProject();
  const QString path = PathOf("harbour.quillon");
  WriteProjectFile(path, project, MazeStatistics{});
  const OpenedProject opened = ReadProjectFile(path);
  EXPECT_EQ(opened.project, project);
  // The expected photo is decoded from the stored bytes under the photo's own file name, the same
  // way opening must do it.
  EXPECT_EQ(opened.photo, ReadPhoto(project.photo->bytes, QStringLiteral("harbour.jpg")));
  EXPECT_EQ(opened.photo.size(), QSize(120, 90));
}

TEST_F(ProjectFileTest, AProjectWithoutAPhotoComesBackWhole) {
  Project project = testing::FullProject();
  // With the optional photo empty, the archive holds no photo and the opened photo is null.
  project.photo.reset();
  const QString path = PathOf("plain.quillon");
  WriteProjectFile(path, project, MazeStatistics{});
  const OpenedProject opened = ReadProjectFile(path);
  EXPECT_EQ(opened.project, project);
  EXPECT_TRUE(opened.photo.isNull());
}

TEST_F(ProjectFileTest, UnzipShowsTheDescriptionAndGivesThePhotoBack) {
  const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
  // A missing unzip fails the test instead of skipping it.
  ASSERT_FALSE(unzip.isEmpty()) << "unzip is not installed (scripts/deps.sh installs it)";
  const Project project = testing::FullProject();
  const QString path = PathOf("harbour.quillon");
  WriteProjectFile(path, project, MazeStatistics{});
  const testing::ProgramRun listed = testing::RunProgram(unzip, {"-Z1", path});
  // -Z1 lists entry names one per line; the description comes first, and the photo entry is always
  // named photo.jpg whatever the photo's own file name.
  EXPECT_EQ(listed.out, "project.json\nphoto.jpg\n");
  // The photo entry must hold exactly the bytes of the original file.
  EXPECT_EQ(testing::RunProgram(unzip, {"-p", path, "photo.jpg"}).out, project.photo->bytes);
  const QJsonDocument description =
      QJsonDocument::fromJson(testing::RunProgram(unzip, {"-p", path, "project.json"}).out);
  // The original file name, with its capital extension, is kept only in the description.
  EXPECT_EQ(description["photo"]["name"].toString(), "harbour.JPG");
  EXPECT_EQ(description["version"].toInt(), kProjectVersion);
}

TEST_F(ProjectFileTest, TheSameProjectGivesTheSameBytes) {
  // Two builds of one project must match byte for byte, so nothing that varies between calls may
  // go into the archive.
  EXPECT_EQ(BuildProjectFile(testing::FullProject(), MazeStatistics{}),
            BuildProjectFile(testing::FullProject(), MazeStatistics{}));
}

TEST_F(ProjectFileTest, AFileThatCannotBeWrittenIsNamed) {
  // A regular file stands where a folder is needed, so the path below it cannot be created.
  testing::WriteFile(dir_.path(), "file", "not a folder");
  const QString path = PathOf("file/project.quillon");
  try {
    WriteProjectFile(path, testing::FullProject(), MazeStatistics{});
    ADD_FAILURE() << "written";
  } catch (const Failure& failure) {
    EXPECT_TRUE(std::string(failure.what()).starts_with("Cannot write \"" + path.toStdString()))
        << failure.what();
  }
}

// ---- Damaged project files ------------------------------------------------------

QByteArray Description(const Project& project, const QString& photoEntry) {
  // The description with empty statistics, naming photoEntry as its photo's entry.
  return ProjectJson(project, photoEntry, MazeStatistics{});
}

QByteArray Archive(const std::vector<std::pair<QString, QByteArray>>& entries) {
  ZipArchiveBuilder builder;
  for (const auto& [name, content] : entries) {
    // Every entry is deflated, so the damaged descriptions below go through unpacking.
    builder.Add(name, content, Packing::Deflated);
  }
  return builder.Finish();
}

// A project whose photo entry holds `photoBytes` and whose crop is `crop`.
QByteArray ProjectWithPhoto(const QByteArray& photoBytes,
                            PixelRect crop = PixelRect{10, 10, 100, 80}) {
  Project project = testing::FullProject();
  project.photo->crop = crop;
  // The description names the entry photo.png, which is present here; the photo keeps the file
  // name harbour.JPG, which the messages quote.
  return Archive({{"project.json", Description(project, "photo.png")}, {"photo.png", photoBytes}});
}

QByteArray GoodPhoto() {
  return testing::EncodedPicture(testing::GradientPicture(120, 90), "PNG");
}

struct DamagedFile {
  const char* name;
  std::function<QByteArray()> bytes;  // what the file holds
  const char* reason;                 // how the message goes on after the path
};

void PrintTo(const DamagedFile& damaged, std::ostream* os) {
  *os << damaged.name;
}

class DamagedFileTest : public ProjectFileTest,
                        public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFileTest, IsRefusedWithItsMessage) {
  const QString path = testing::WriteFile(dir_.path(), "damaged.quillon", GetParam().bytes());
  const std::string expected = "Cannot open \"" + path.toStdString() + "\": " + GetParam().reason;
  try {
    ReadProjectFile(path);
    ADD_FAILURE() << "opened";
  } catch (const Failure& failure) {
    // Only the start of the message is compared, so details after the reason, such as an unpacked
    // size, may vary.
    EXPECT_EQ(std::string(failure.what()).substr(0, expected.size()), expected) << failure.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFileTest,
    ::testing::Values(
        DamagedFile{"Empty", [] { return QByteArray(); }, "it is not a zip archive"},
        DamagedFile{"APhotoNamedQuillon", [] { return GoodPhoto(); }, "it is not a zip archive"},
        DamagedFile{"CutInHalf",
                    [] {
                      // Half of a zip loses the directory at its end, so it is not recognised as
                      // an archive at all.
                      const QByteArray whole = BuildProjectFile(testing::FullProject(), {});
                      return whole.left(whole.size() / 2);
                    },
                    "it is not a zip archive"},
        DamagedFile{"OtherZipArchive",
                    [] {
                      return Archive({{"content.xml", "<office/>"}});
                    },
                    "it is not a Quillon project (it holds no project.json)"},
        DamagedFile{"DescriptionNotJson",
                    [] {
                      return Archive({{"project.json", "version = 1"}});
                    },
                    "its description is damaged"},
        DamagedFile{
            "NewerVersion",
            [] {
              return Archive({{"project.json", R"({"format": "quillon-project", "version": 2})"}});
            },
            "it was saved by a newer Quillon (project version 2); this one opens projects "
            "up to version 1"},
        DamagedFile{"ColumnsOutOfRange",
                    [] {
                      QByteArray json = Description(Project{}, QString());
                      // Relies on the default project's description holding exactly the text
                      // "columns": 150 with this spacing; 4000 lies outside the allowed range of
                      // 10 to 400.
                      json.replace("\"columns\": 150", "\"columns\": 4000");
                      return Archive({{"project.json", json}});
                    },
                    "\"maze.columns\" must be a whole number from 10 to 400"},
        DamagedFile{"DescriptionBomb",
                    [] {
                      // Valid JSON: spaces before the object, 64 MiB of them.
                      QByteArray json(64 * 1024 * 1024, ' ');
                      // 64 MiB of spaces deflate to very little, so only the unpacked size can
                      // show the problem.
                      return Archive({{"project.json", json + Description(Project{}, QString())}});
                    },
                    "\"project.json\" in it unpacks to"},
        DamagedFile{
            "PhotoMissing",
            [] {
              // The description names photo.jpg, but the archive holds no such entry.
              return Archive({{"project.json", Description(testing::FullProject(), "photo.jpg")}});
            },
            "\"photo.jpg\" is missing from it"},
        DamagedFile{"PhotoNotAPicture",
                    [] { return ProjectWithPhoto("Dear diary, today I made a maze."); },
                    "its photo cannot be used. Cannot read \"harbour.JPG\""},
        DamagedFile{"PhotoCutShort",
                    [] { return ProjectWithPhoto(GoodPhoto().left(GoodPhoto().size() / 2)); },
                    "its photo cannot be used. Cannot read \"harbour.JPG\""},
        DamagedFile{
            "PhotoOverThePixelLimit",
            [] { return ProjectWithPhoto(testing::PngHeaderClaiming(20'000, 20'000)); },
            "its photo cannot be used. Cannot read \"harbour.JPG\": the picture has 20000 x "
            "20000 pixels; at most 100 megapixels can be loaded"},
        DamagedFile{"CropOffThePhoto",
                    [] {
                      return ProjectWithPhoto(GoodPhoto(), PixelRect{200, 10, 260, 50});
                    },
                    "\"photo.crop\" must lie on the photo of 120 x 90 pixels"},
        DamagedFile{"PhotoBytesChanged",
                    [] {
                      Project project = testing::FullProject();
                      QByteArray file = BuildProjectFile(project, {});
                      // indexOf finds the photo's bytes only if the photo entry is stored unpacked
                      // in the file; one bit flipped 100 bytes into it must show as a CRC
                      // mismatch.
                      const qsizetype at = file.indexOf(project.photo->bytes) + 100;
                      file[at] = static_cast<char>(file[at] ^ 0x20);
                      return file;
                    },
                    "\"photo.jpg\" in it is damaged: CRC error"}),
    [](const auto& named) { return std::string(named.param.name); });

TEST_F(ProjectFileTest, AMissingFileIsNamed) {
  const QString path = PathOf("nowhere.quillon");
  try {
    ReadProjectFile(path);
    ADD_FAILURE() << "opened";
  } catch (const Failure& failure) {
    // Here the whole message is compared, so nothing may follow the reason.
    EXPECT_EQ(std::string(failure.what()),
              "Cannot open \"" + path.toStdString() + "\": there is no such file");
  }
}

TEST_F(ProjectFileTest, AFileLargerThanAnyProjectIsNotRead) {
  QFile huge(PathOf("huge.quillon"));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  // The file lies beyond the largest photo file allowed; the expected message gives the limit that
  // applies.
  ASSERT_TRUE(huge.resize(kLargestPhotoFileBytes + 17 * 1024 * 1024));  // sparse: no disk used
  huge.close();
  try {
    ReadProjectFile(huge.fileName());
    ADD_FAILURE() << "opened";
  } catch (const Failure& failure) {
    EXPECT_TRUE(std::string(failure.what())
                    .ends_with("the file is larger than 528 MiB, more than "
                               "any project"))
        << failure.what();
  }
}

}  // namespace
}  // namespace quillon
