/*
 * Tests OutputFiles and the file-writing helpers around it. Add refuses unwritable places,
 * non-regular files and any second name for a file already added, or protected as an input through
 * Protect. Stage writes content into hidden temporary files beside the targets, and only CommitAll
 * replaces the targets. A failure, a stop signal or destruction without a commit therefore leaves
 * every old file as it was. WriteOutputFile is checked for what a replaced file keeps, namely
 * permission bits, owner, hard links and symbolic links, with a fallback to rewriting in place
 * when the owner cannot be kept or the folder cannot be written. Each test works in its own
 * temporary folder and compares the folder's full listing, hidden files included, to catch
 * leftovers.
 */
#include "export/outputfiles.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "export/picturefile.h"
#include "export/stopsignals.h"
#include "maze/failure.h"
#include "tests/support/nonregularfiles.h"

namespace quillon {
namespace {

// ASSERTs in this void helper only end the helper, so a caller goes on after a failed write and
// fails on its own checks.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Returns a marker instead of the contents when the file cannot be opened, so a missing file fails
// comparisons with a readable message.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Uses lstat, so a symbolic link reports itself rather than its target, which is what lets the
// link test see S_ISLNK; a failed call returns the zeroed record.
struct stat StatusOf(const QString& path) {
  struct stat status {};
  ::lstat(QFile::encodeName(path).constData(), &status);
  return status;
}

// The failure's text, or "(no failure)".
template <typename Call>
std::string FailureOf(Call call) {
  // Only Failure is caught; any other exception escapes and fails the calling test.
  try {
    call();
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "(no failure)";
}

bool Contains(const std::string& text, const QString& part) {
  return text.find(part.toStdString()) != std::string::npos;
}

class OutputFilesTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Every name in the folder, hidden temporary files included.
  QStringList Names() const {
    return QDir(dir_.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
  }

  // A fresh folder for each test, removed with its contents when the fixture ends.
  QTemporaryDir dir_;
};

// Outputs that are not regular files: refused at once with the reason, and
// left exactly what they were.
struct SpecialCase {
  const char* label;
  // Creates the special file at the path and returns an empty string on success, or the reason it
  // could not, which makes the case skip.
  std::string (*make)(const QString& path);
  const char* reason;
  mode_t kind;  // what the path still is afterwards (after following a link)
};

void PrintTo(const SpecialCase& row, std::ostream* os) {
  *os << row.label;
}

std::string MakeFolder(const QString& path) {
  return QDir().mkpath(path) ? std::string() : std::string("mkpath failed");
}

// Makes a FIFO beside the output and points the output name at it, so the check has to follow the
// link before judging the kind.
std::string MakeLinkToFifo(const QString& path) {
  const QString target = path + QStringLiteral(".fifo");
  if (std::string why = testing::MakeFifo(target); !why.empty()) {
    return why;
  }
  return QFile::link(target, path) ? std::string() : std::string("symlink failed");
}

std::string MakeLinkToDevice(const QString& path) {
  const QString target = path + QStringLiteral(".dev");
  if (std::string why = testing::MakeFullDevice(target); !why.empty()) {
    return why;
  }
  return QFile::link(target, path) ? std::string() : std::string("symlink failed");
}

class SpecialOutputTest : public OutputFilesTest,
                          public ::testing::WithParamInterface<SpecialCase> {};

// The listing is taken after the special file exists, so the final comparison shows Add created
// nothing, not even a temporary. stat, unlike StatusOf, follows links to confirm the target is
// still the same kind.
TEST_P(SpecialOutputTest, IsRefusedBeforeAnyWorkAndStaysWhatItWas) {
  const QString path = Path(QStringLiteral("maze.plt"));
  if (const std::string why = GetParam().make(path); !why.empty()) {
    GTEST_SKIP() << why;
  }
  const QStringList before = Names();
  OutputFiles files;
  const std::string text = FailureOf([&] { files.Add(path); });
  EXPECT_TRUE(Contains(text, "Cannot write \"" + path + "\": ")) << text;
  EXPECT_TRUE(Contains(text, QString::fromUtf8(GetParam().reason))) << text;
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
  EXPECT_EQ(status.st_mode & S_IFMT, GetParam().kind);
  EXPECT_EQ(Names(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialOutputTest,
    ::testing::Values(SpecialCase{"Folder", MakeFolder, "it is a folder", S_IFDIR},
                      SpecialCase{"Fifo", testing::MakeFifo, "not a regular file", S_IFIFO},
                      SpecialCase{"Socket", testing::MakeSocket, "not a regular file", S_IFSOCK},
                      SpecialCase{"Device", testing::MakeFullDevice, "not a regular file", S_IFCHR},
                      SpecialCase{"LinkToFifo", MakeLinkToFifo, "not a regular file", S_IFIFO},
                      SpecialCase{"LinkToDevice", MakeLinkToDevice, "not a regular file", S_IFCHR}),
    [](const ::testing::TestParamInfo<SpecialCase>& row) { return std::string(row.param.label); });

struct PlaceCase {
  const char* label;
  const char* path;  // inside the test folder
  const char* reason;
};

void PrintTo(const PlaceCase& row, std::ostream* os) {
  *os << row.label;
}

class UnwritablePlaceTest : public OutputFilesTest,
                            public ::testing::WithParamInterface<PlaceCase> {};

// The regular file named file lets the FileAsFolder case use it as a path component; the listing
// afterwards shows no folder was made for the missing one.
TEST_P(UnwritablePlaceTest, IsRefusedWithTheReason) {
  WriteBytes(Path(QStringLiteral("file")), "a file, not a folder");
  const QString path = Path(QString::fromUtf8(GetParam().path));
  OutputFiles files;
  const std::string text = FailureOf([&] { files.Add(path); });
  EXPECT_TRUE(Contains(text, "Cannot write \"" + path + "\": ")) << text;
  EXPECT_TRUE(Contains(text, QString::fromUtf8(GetParam().reason))) << text;
  EXPECT_EQ(Names(), QStringList{QStringLiteral("file")});
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnwritablePlaceTest,
    ::testing::Values(PlaceCase{"MissingFolder", "missing/maze.png", "does not exist"},
                      PlaceCase{"FileAsFolder", "file/maze.png", "not a folder"},
                      PlaceCase{"TrailingSlash", "maze.png/", "names a folder"}),
    [](const ::testing::TestParamInfo<PlaceCase>& row) { return std::string(row.param.label); });

// The folder is opened to everyone so that only the file's own 0444 stands in the way. The check
// runs as an ordinary user because root is not stopped by permission bits, and the old content
// must survive.
TEST_F(OutputFilesTest, AReadOnlyFileIsRefusedForAnOrdinaryUser) {
  const QString path = Path(QStringLiteral("kept.png"));
  WriteBytes(path, "kept");
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
  EXPECT_EQ(testing::RunAsOrdinaryUser([&] {
              OutputFiles files;
              return Contains(FailureOf([&] { files.Add(path); }), "permission denied") ? 0 : 1;
            }),
            0);
  EXPECT_EQ(ReadAll(path), QByteArray("kept"));
}

// Two names of one file, made in the test folder; the second names the file
// the first names.
struct ClashCase {
  const char* label;
  std::function<void(const QTemporaryDir&)> make;
  const char* first;
  const char* second;
  // When set, first is protected as the input --photo instead of added as the output --out.
  bool firstIsInput = false;
};

void PrintTo(const ClashCase& row, std::ostream* os) {
  *os << row.label;
}

class ClashTest : public OutputFilesTest, public ::testing::WithParamInterface<ClashCase> {};

// Registering first must succeed; the clash on second must quote both spellings and name the
// option that claimed the file first, and the listing shows no file was created.
TEST_P(ClashTest, IsRefusedAsAClashAndNothingIsWritten) {
  GetParam().make(dir_);
  const QStringList before = Names();
  const QString first = Path(QString::fromUtf8(GetParam().first));
  const QString second = Path(QString::fromUtf8(GetParam().second));
  OutputFiles files;
  if (GetParam().firstIsInput) {
    files.Protect({first, QStringLiteral("--photo")});
  } else {
    files.Add(first, QStringLiteral("--out"));
  }
  try {
    files.Add(second, QStringLiteral("--plt"));
    ADD_FAILURE() << "no clash found";
  } catch (const OutputClash& clash) {
    const std::string text = clash.what();
    EXPECT_TRUE(Contains(text, "\"" + second + "\"")) << text;
    EXPECT_TRUE(Contains(text, "\"" + first + "\"")) << text;
    EXPECT_TRUE(Contains(text, GetParam().firstIsInput ? "--photo" : "--out")) << text;
  }
  EXPECT_EQ(Names(), before);
}

void Nothing(const QTemporaryDir&) {}

void MakeFile(const QTemporaryDir& dir, const char* name) {
  WriteBytes(dir.filePath(QString::fromUtf8(name)), "old");
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, ClashTest,
    ::testing::Values(
        ClashCase{"SameName", Nothing, "m.png", "m.png"},
        ClashCase{"DotSlash", Nothing, "./m.png", "m.png"},
        ClashCase{"DotDot", [](const QTemporaryDir& d) { QDir(d.path()).mkdir("sub"); },
                  "sub/../m.png", "m.png"},
        ClashCase{"ExistingDotSlash", [](const QTemporaryDir& d) { MakeFile(d, "m.png"); }, "m.png",
                  "./m.png"},
        ClashCase{"LinkAndTarget",
                  [](const QTemporaryDir& d) {
                    MakeFile(d, "m.png");
                    QFile::link(d.filePath("m.png"), d.filePath("link.png"));
                  },
                  "m.png", "link.png"},
        ClashCase{"LinkToANewFile",
                  [](const QTemporaryDir& d) {
                    // A dangling link: new.png does not exist yet, but adding link.png and then
                    // new.png still clashes, so the check resolves links to files that are still
                    // to be made.
                    QFile::link(d.filePath("new.png"), d.filePath("link.png"));
                  },
                  "link.png", "new.png"},
        ClashCase{"HardLinks",
                  [](const QTemporaryDir& d) {
                    // Hard links share one inode, so h.png clashes with m.png without any symbolic
                    // link to follow.
                    MakeFile(d, "m.png");
                    ::link(QFile::encodeName(d.filePath("m.png")).constData(),
                           QFile::encodeName(d.filePath("h.png")).constData());
                  },
                  "m.png", "h.png"},
        ClashCase{"OutputOnThePhoto", [](const QTemporaryDir& d) { MakeFile(d, "p.png"); }, "p.png",
                  "./p.png", true},
        ClashCase{"OutputOnALinkToThePhoto",
                  [](const QTemporaryDir& d) {
                    MakeFile(d, "p.png");
                    QFile::link(d.filePath("p.png"), d.filePath("link.png"));
                  },
                  "p.png", "link.png", true}),
    [](const ::testing::TestParamInfo<ClashCase>& row) { return std::string(row.param.label); });

// Protect also checks against outputs already added, so the order of Add and Protect does not
// matter.
TEST_F(OutputFilesTest, AnInputProtectedAfterTheOutputsClashesToo) {
  WriteBytes(Path(QStringLiteral("p.png")), "photo");
  OutputFiles files;
  files.Add(Path(QStringLiteral("p.png")), QStringLiteral("--out"));
  EXPECT_THROW(files.Protect({Path(QStringLiteral("./p.png")), QStringLiteral("--photo")}),
               OutputClash);
}

// Distinct names in one folder pass, even when one of them is a protected input.
TEST_F(OutputFilesTest, DifferentFilesInOneFolderDoNotClash) {
  WriteBytes(Path(QStringLiteral("p.png")), "photo");
  OutputFiles files;
  files.Protect({Path(QStringLiteral("p.png")), QStringLiteral("--photo")});
  EXPECT_NO_THROW(files.Add(Path(QStringLiteral("m.png"))));
  EXPECT_NO_THROW(files.Add(Path(QStringLiteral("m.plt"))));
}

// Either every file is replaced or none.
class AllOrNothingTest : public OutputFilesTest {
 protected:
  // Both targets exist with known old content before each test, so any partial replacement shows
  // up.
  void SetUp() override {
    WriteBytes(A(), "old picture");
    WriteBytes(B(), "old plot");
  }
  QString A() const { return Path(QStringLiteral("m.png")); }
  QString B() const { return Path(QStringLiteral("m.plt")); }
  void ExpectOld() const {
    EXPECT_EQ(ReadAll(A()), QByteArray("old picture"));
    EXPECT_EQ(ReadAll(B()), QByteArray("old plot"));
    // QDir::Name sorting puts m.plt before m.png; having exactly these two names means no
    // temporary was left behind.
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("m.plt"), QStringLiteral("m.png")}));
  }
};

// The second writer throws after the first file is staged; the failure text gains the path prefix,
// and leaving the inner scope drops the staged picture too.
TEST_F(AllOrNothingTest, ALaterFileThatFailsLeavesEveryFileAsItWas) {
  {
    OutputFiles files;
    files.Add(A());
    files.Add(B());
    files.Stage(A(), QByteArray("new picture"));
    const std::string text = FailureOf(
        [&] { files.Stage(B(), [](QIODevice&) { throw Failure("the encoder gave up"); }); });
    EXPECT_EQ(text, "Cannot write \"" + B().toStdString() + "\": the encoder gave up");
  }
  ExpectOld();
}

// Staging alone never touches the targets; leaving the scope without CommitAll removes the staged
// copies.
TEST_F(AllOrNothingTest, FilesStagedButNotCommittedAreDropped) {
  {
    OutputFiles files;
    files.Add(A());
    files.Add(B());
    files.Stage(A(), QByteArray("new picture"));
    files.Stage(B(), QByteArray("new plot"));
    EXPECT_EQ(ReadAll(A()), QByteArray("old picture"));
  }
  ExpectOld();
}

// Stage accepts either ready bytes or a writer handed the device; CommitAll replaces both targets
// and leaves no temporaries.
TEST_F(AllOrNothingTest, TheCommitReplacesEveryFile) {
  OutputFiles files;
  files.Add(A());
  files.Add(B());
  files.Stage(A(), QByteArray("new picture"));
  files.Stage(B(), [](QIODevice& device) { device.write("new plot"); });
  files.CommitAll();
  EXPECT_EQ(ReadAll(A()), QByteArray("new picture"));
  EXPECT_EQ(ReadAll(B()), QByteArray("new plot"));
  EXPECT_EQ(Names(), (QStringList{QStringLiteral("m.plt"), QStringLiteral("m.png")}));
}

TEST_F(AllOrNothingTest, AStopBeforeTheCommitRemovesTheStagedFilesAndReplacesNothing) {
  // In a child: a stop cannot be taken back in the process that saw it.
  EXPECT_EQ(testing::RunInChild([&] {
              OutputFiles files;
              files.Add(A());
              files.Stage(A(), QByteArray("new picture"));
              // After one file is staged, the folder holds the two targets plus one temporary.
              // StopDuringOutput must report a stop now and clear that temporary, leaving two
              // names. Codes 1 and 2 tell the failing steps apart.
              if (Names().size() != 3 || !StopDuringOutput() || Names().size() != 2) {
                return 1;
              }
              // A process that has been stopped must refuse to commit afterwards.
              return FailureOf([&] { files.CommitAll(); }) == "(no failure)" ? 2 : 0;
            }),
            0);
  ExpectOld();
}

// Between BeginCommit and EndCommit a stop is not acted on at once but remembered, which
// StopWasDeferred reports once the commit ends.
TEST_F(AllOrNothingTest, AStopDuringTheCommitWaitsForIt) {
  EXPECT_EQ(testing::RunInChild([&] {
              stopsignals_detail::BeginCommit();
              const bool stopsNow = StopDuringOutput();
              stopsignals_detail::EndCommit();
              return !stopsNow && StopWasDeferred() ? 0 : 1;
            }),
            0);
}

// What an existing file keeps when it is replaced.
class ReplacedDetailsTest : public OutputFilesTest {
 protected:
  QString Target() const { return Path(QStringLiteral("maze.plt")); }
  // Replaces one file directly through WriteOutputFile, without an OutputFiles object.
  void Replace(const QString& path) { WriteOutputFile(path, Writer()); }
  static ContentWriter Writer() {
    return [](QIODevice& device) { device.write("new content"); };
  }
};

class PermissionBitsTest : public ReplacedDetailsTest,
                           public ::testing::WithParamInterface<mode_t> {};

// A mode without owner write, here only 0444, can be replaced only by root, so that case skips for
// others. Every other mode must come back unchanged in all 12 permission bits.
TEST_P(PermissionBitsTest, AreKept) {
  const mode_t mode = GetParam();
  if ((mode & S_IWUSR) == 0 && !testing::RunningAsRoot()) {
    GTEST_SKIP() << "only root may replace a file without write permission";
  }
  WriteBytes(Target(), "old content");
  ASSERT_EQ(::chmod(QFile::encodeName(Target()).constData(), mode), 0);
  Replace(Target());
  EXPECT_EQ(ReadAll(Target()), QByteArray("new content"));
  EXPECT_EQ(StatusOf(Target()).st_mode & 07777, mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, PermissionBitsTest,
                         ::testing::Values(mode_t{0444}, mode_t{0600}, mode_t{0640}, mode_t{0755},
                                           mode_t{0664}),
                         [](const ::testing::TestParamInfo<mode_t>& row) {
                           // Spells the mode's three octal digits, so 0640 gives Mode640.
                           return "Mode" + std::to_string((row.param >> 6) & 7) +
                                  std::to_string((row.param >> 3) & 7) +
                                  std::to_string(row.param & 7);
                         });

TEST_F(ReplacedDetailsTest, ANewFileGetsTheUsualPermissions) {
  // A fixed umask of 022 makes the expected 0644 independent of the runner's umask; the old mask
  // is restored at once so later tests are unaffected.
  const mode_t saved = ::umask(022);
  Replace(Target());
  ::umask(saved);
  EXPECT_EQ(StatusOf(Target()).st_mode & 07777, mode_t{0644});
}

// Giving the file ids 1234 and 2345 needs root; those ids need not belong to real accounts.
TEST_F(ReplacedDetailsTest, TheOwnerIsKeptWhereTheWriterMaySetIt) {
  if (!testing::RunningAsRoot()) {
    GTEST_SKIP() << "giving a file to another user needs root";
  }
  WriteBytes(Target(), "old content");
  ASSERT_EQ(::chown(QFile::encodeName(Target()).constData(), 1234, 2345), 0);
  Replace(Target());
  EXPECT_EQ(StatusOf(Target()).st_uid, uid_t{1234});
  EXPECT_EQ(StatusOf(Target()).st_gid, gid_t{2345});
}

// Written as root, the file belongs to user 0. The ordinary user may write both the file (0666)
// and the folder (0777), but a replacement would belong to that user, so the content goes into the
// same inode instead. The longer old text checks that the file is truncated, and the listing
// checks that no temporary remains.
TEST_F(ReplacedDetailsTest, AFileWhoseOwnerCannotBeKeptIsRewrittenInPlace) {
  if (!testing::RunningAsRoot()) {
    GTEST_SKIP() << "needs a file of another user in a folder this user can write";
  }
  WriteBytes(Target(), "old content that is longer");
  ASSERT_EQ(::chmod(QFile::encodeName(Target()).constData(), 0666), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
  const ino_t inode = StatusOf(Target()).st_ino;
  EXPECT_EQ(testing::RunAsOrdinaryUser([&] {
              Replace(Target());
              return 0;
            }),
            0);
  EXPECT_EQ(StatusOf(Target()).st_uid, uid_t{0});
  EXPECT_EQ(StatusOf(Target()).st_ino, inode);
  EXPECT_EQ(ReadAll(Target()), QByteArray("new content"));
  EXPECT_EQ(Names(), QStringList{QStringLiteral("maze.plt")});
}

// A second hard link must see the new content and the link count must stay at 2, so the original
// inode carries the new content.
TEST_F(ReplacedDetailsTest, HardLinksStayLinked) {
  WriteBytes(Target(), "old content");
  const QString other = Path(QStringLiteral("other-name.plt"));
  ASSERT_EQ(::link(QFile::encodeName(Target()).constData(), QFile::encodeName(other).constData()),
            0);
  Replace(Target());
  EXPECT_EQ(ReadAll(other), QByteArray("new content"));
  EXPECT_EQ(StatusOf(Target()).st_nlink, nlink_t{2});
  EXPECT_EQ(Names(), (QStringList{QStringLiteral("maze.plt"), QStringLiteral("other-name.plt")}));
}

// The link holds a relative target, resolved from the link's own folder. After the replacement the
// name is still a link, since StatusOf does not follow it, and the real file has the new content.
TEST_F(ReplacedDetailsTest, ASymbolicLinkStaysALinkAndItsTargetIsReplaced) {
  QDir(dir_.path()).mkdir(QStringLiteral("real"));
  const QString real = Path(QStringLiteral("real/maze.plt"));
  WriteBytes(real, "old content");
  ASSERT_TRUE(QFile::link(QStringLiteral("real/maze.plt"), Target()));
  Replace(Target());
  EXPECT_TRUE(S_ISLNK(StatusOf(Target()).st_mode));
  EXPECT_EQ(ReadAll(real), QByteArray("new content"));
}

// With the folder at 0555 no temporary can be created beside the file, so the content is written
// into the existing inode. The folder is reopened before the checks so that the temporary folder
// can still be removed.
TEST_F(ReplacedDetailsTest, AFileInAFolderThatCannotBeWrittenIsWrittenInPlace) {
  WriteBytes(Target(), "old content that is longer");
  ASSERT_EQ(::chmod(QFile::encodeName(Target()).constData(), 0666), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0555), 0);
  const ino_t inode = StatusOf(Target()).st_ino;
  const int result = testing::RunAsOrdinaryUser([&] {
    Replace(Target());
    return 0;
  });
  ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadAll(Target()), QByteArray("new content"));
  EXPECT_EQ(StatusOf(Target()).st_ino, inode);
}

// With no existing file to rewrite and no right to create one, Add must fail up front with
// permission denied.
TEST_F(ReplacedDetailsTest, ANewFileInAFolderThatCannotBeWrittenIsRefusedAtOnce) {
  ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0555), 0);
  const int result = testing::RunAsOrdinaryUser([&] {
    OutputFiles files;
    return Contains(FailureOf([&] { files.Add(Target()); }), "permission denied") ? 0 : 1;
  });
  ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
  EXPECT_EQ(result, 0);
}

// A small file system of its own, full after a few kilobytes.
class FullFileSystemTest : public OutputFilesTest {
 protected:
  // Mounting a 64k tmpfs over the test folder needs mount rights, and the test skips without them;
  // files written after SetUp live on the small file system.
  void SetUp() override {
    const QByteArray where = QFile::encodeName(dir_.path());
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") != 0) {
      GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << std::strerror(errno)
                   << "); DescriptorDevice.AFullDeviceSaysThereIsNoSpaceLeft covers the reason";
    }
    mounted_ = true;
  }
  // The detached unmount removes the mount even if something still holds the folder open, before
  // QTemporaryDir deletes it.
  void TearDown() override {
    if (mounted_) {
      ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
  }

  bool mounted_ = false;
};

// Fills every pixel with seeded random colour at full alpha, so runs repeat. At 300 by 300 that is
// 90000 pixels, far over 64 kilobytes once written as a BMP at three or more bytes each.
QImage Noise(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<quint32*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      line[x] = random.generate() | 0xFF000000U;
    }
  }
  return picture;
}

// A BMP: Qt's PNG encoder leaks a line buffer when its device refuses a write.
TEST_F(FullFileSystemTest, APictureThatDoesNotFitSaysSoAndKeepsTheOldFile) {
  const QString path = Path(QStringLiteral("maze.bmp"));
  WriteBytes(path, "the previous picture");
  // The full device's error becomes the message checked below; the old picture stays, and the
  // listing shows no temporary remains.
  const std::string text = FailureOf([&] { WritePictureFile(path, Noise(300, 300)); });
  EXPECT_EQ(text,
            "Cannot write \"" + path.toStdString() + "\": there is no space left on the device");
  EXPECT_EQ(ReadAll(path), QByteArray("the previous picture"));
  EXPECT_EQ(Names(), QStringList{QStringLiteral("maze.bmp")});
}

}  // namespace
}  // namespace quillon
