// Reading photographs: what is refused and why, damaged pictures the decoders
// would half-read, a PNG that asks for gigabytes, and pictures of 16 bits per
// channel.
#include "picture/photofile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <ostream>
#include <string>

#include "files/filenames.h"
#include "maze/failure.h"
#include "tests/picture/picturefixtures.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/pngchunks.h"

namespace quillon {
namespace {

// The failure's text, or "(no failure)".
std::string FailureReading(const QString& path, qint64 pixelLimit = kLargestPhotoPixels) {
  // Only Failure is caught; any other exception escapes to gtest and fails the test.
  try {
    ReadPhoto(path, pixelLimit);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "(no failure)";
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The ASSERTs return only from this helper, so a failed write still lets the calling test go on
// and fail later.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// A quality of -1 leaves the writer's default in place; if writing fails, the test is marked
// failed and the bytes may be empty.
QByteArray Encoded(const QImage& picture, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  EXPECT_TRUE(writer.write(picture)) << writer.errorString().toStdString();
  return bytes;
}

// A photograph-like picture: smooth gradients with some texture, so that its
// compressed data spreads over the whole file.
QImage Photo(int width, int height) {
  // The fixed seed makes every call give the same pixels, so two encodings of one size are byte
  // for byte alike.
  return fixtures::NoisyPicture(width, height, 11);
}

// The chunks of a whole PNG: the signature, then (length, type, data, CRC).
struct ParsedChunk {
  QByteArray type;
  QByteArray data;
};

// Walks the PNG after its 8-byte signature; each chunk takes 12 bytes besides its data (4 of
// length, 4 of type, 4 of CRC), so a 13-byte IHDR moves the position from 8 to 33. The walk stops
// when fewer than 12 bytes remain, and the CRCs are dropped.
std::vector<ParsedChunk> ChunksOf(const QByteArray& png) {
  std::vector<ParsedChunk> chunks;
  qsizetype at = 8;
  while (at + 12 <= png.size()) {
    const auto length = static_cast<qsizetype>(qFromBigEndian<quint32>(png.constData() + at));
    chunks.push_back({png.mid(at + 4, 4), png.mid(at + 8, length)});
    // The length is taken as written; mid() simply returns fewer bytes when it runs past the end.
    at += 12 + length;
  }
  return chunks;
}

// Rebuilds a PNG from chunks, so each chunk gets the CRC that PngChunk writes for its current
// data.
QByteArray PngOf(const std::vector<ParsedChunk>& chunks) {
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  for (const ParsedChunk& chunk : chunks) {
    png += testing::PngChunk(chunk.type, chunk.data);
  }
  return png;
}

// Each test gets its own temporary folder, which is removed with the fixture.
class PhotoFileTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

// Inputs that are not photographs at all, each refused with what it is.
struct InputCase {
  const char* label;
  std::string (*make)(const QString& path);
  const char* reason;
};

void PrintTo(const InputCase& row, std::ostream* os) {
  *os << row.label;
}

class RefusedPhotoTest : public PhotoFileTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(RefusedPhotoTest, SaysWhatTheFileIs) {
  const QString path = Path(QStringLiteral("photo.jpg"));
  // A non-empty reason skips the row instead of failing it.
  if (const std::string why = GetParam().make(path); !why.empty()) {
    GTEST_SKIP() << why;
  }
  const std::string text = FailureReading(path);
  // Every refusal starts with the quoted path, followed by the reason.
  EXPECT_TRUE(Contains(text, "Cannot read \"" + path.toStdString() + "\": ")) << text;
  EXPECT_TRUE(Contains(text, GetParam().reason)) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedPhotoTest,
    ::testing::Values(InputCase{"Missing", [](const QString&) { return std::string(); },
                                "there is no such file"},
                      InputCase{"Folder",
                                [](const QString& path) {
                                  return QDir().mkpath(path) ? std::string()
                                                             : std::string("mkpath failed");
                                },
                                "is a folder"},
                      InputCase{"Fifo", testing::MakeFifo, "is not a regular file"},
                      InputCase{"Device", testing::MakeFullDevice, "is not a regular file"}),
    [](const ::testing::TestParamInfo<InputCase>& row) { return std::string(row.param.label); });

TEST_F(PhotoFileTest, AFileWithoutReadPermissionSaysSo) {
  const QString path = Path(QStringLiteral("photo.png"));
  WriteBytes(path, Encoded(Photo(20, 20), "png"));
  // Mode 0200 lets the owner write but not read; 0755 on the folder lets another user reach the
  // file, since the read runs as an ordinary user (root reads past mode bits).
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
  EXPECT_EQ(testing::RunAsOrdinaryUser(
                [&] { return Contains(FailureReading(path), "permission denied") ? 0 : 1; }),
            0);
}

TEST_F(PhotoFileTest, ANameThatIsNotUtf8IsReadAsGiven) {
  // The lone byte 0xE9 is not valid UTF-8, so the name can exist only as raw bytes.
  const QString path = FileNameFromBytes(QFile::encodeName(dir_.path()) + "/photo-\xe9.png");
  const QByteArray bytes = Encoded(Photo(30, 20), "png");
  // The file is created through the raw bytes of the name, so the file system receives exactly the
  // name that ReadPhoto must then find.
  const int fd = ::open(FileNameBytes(path).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
  ::close(fd);
  EXPECT_EQ(ReadPhoto(path).size(), QSize(30, 20));
  ::unlink(FileNameBytes(path).constData());
}

// Damaged pictures that the decoders would half-read (the lost part grey) or
// refuse: each is refused as damaged, naming the file.
struct DamagedCase {
  const char* label;
  const char* fileName;
  std::function<QByteArray()> bytes;
};

void PrintTo(const DamagedCase& row, std::ostream* os) {
  *os << row.label;
}

// Quality 90 on a noisy 320x240 picture gives scan data that spreads through the whole file, so
// every cut below loses pixels.
QByteArray WholeJpeg() {
  return Encoded(Photo(320, 240), "jpeg", 90);
}

QByteArray WholePng() {
  return Encoded(Photo(320, 240), "png");
}

// The PNG with its pixel data changed but the chunk's CRC made to fit, so only
// the decoder can tell.
QByteArray PngWithBadPixelData() {
  // Flips 64 bytes in the middle of the first IDAT only; PngOf then gives that chunk a CRC
  // matching the changed data, so the PNG reader's CRC check passes and only decoding fails.
  std::vector<ParsedChunk> chunks = ChunksOf(WholePng());
  for (ParsedChunk& chunk : chunks) {
    if (chunk.type == "IDAT") {
      for (qsizetype i = chunk.data.size() / 2; i < chunk.data.size() / 2 + 64; ++i) {
        chunk.data[i] = static_cast<char>(chunk.data[i] ^ 0x5A);
      }
      break;
    }
  }
  return PngOf(chunks);
}

// Drops the last chunk of a normally written PNG, its end chunk, while all pixel data stays
// intact.
QByteArray PngWithoutItsEnd() {
  std::vector<ParsedChunk> chunks = ChunksOf(WholePng());
  chunks.pop_back();
  return PngOf(chunks);
}

// The chunk length sits in the 4 bytes before the type, and the CRC follows the 4 type bytes and
// the data; only the lowest bit of the CRC's first byte is flipped, so the pixel data is
// unchanged.
QByteArray PngWithAWrongCrc() {
  QByteArray png = WholePng();
  const qsizetype idat = png.indexOf("IDAT");
  const auto length = static_cast<qsizetype>(qFromBigEndian<quint32>(png.constData() + idat - 4));
  png[idat + 4 + length] = static_cast<char>(png[idat + 4 + length] ^ 0x01);
  return png;
}

class DamagedPhotoTest : public PhotoFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPhotoTest, IsRefusedAsDamagedNamingTheFile) {
  const QString path = Path(QString::fromUtf8(GetParam().fileName));
  WriteBytes(path, GetParam().bytes());
  const std::string text = FailureReading(path);
  EXPECT_TRUE(Contains(text, "Cannot read \"" + path.toStdString() + "\": ")) << text;
  // The reason must call the file damaged, whether the decoder half-read it or refused it.
  EXPECT_TRUE(Contains(text, "damaged or incomplete")) << text;
}

// The cuts reach different depths: half the JPEG, only its first 700 bytes, or just its last 40
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Pictures, DamagedPhotoTest,
    ::testing::Values(DamagedCase{"JpegCutInHalf", "half.jpg",
                                  [] {
                                    const QByteArray whole = WholeJpeg();
                                    return whole.left(whole.size() / 2);
                                  }},
                      DamagedCase{"JpegCutTo700Bytes", "short.jpg",
                                  [] { return WholeJpeg().left(700); }},
                      DamagedCase{"JpegWithoutItsLastBytes", "end.jpg",
                                  [] {
                                    const QByteArray whole = WholeJpeg();
                                    return whole.left(whole.size() - 40);
                                  }},
                      DamagedCase{"PngCutInHalf", "half.png",
                                  [] {
                                    const QByteArray whole = WholePng();
                                    return whole.left(whole.size() / 2);
                                  }},
                      DamagedCase{"PngWithoutItsEnd", "noend.png", PngWithoutItsEnd},
                      DamagedCase{"PngWithAWrongCrc", "crc.png", PngWithAWrongCrc},
                      DamagedCase{"PngWithBadPixelData", "pixels.png", PngWithBadPixelData}),
    [](const ::testing::TestParamInfo<DamagedCase>& row) { return std::string(row.param.label); });

struct WholeCase {
  const char* label;
  const char* fileName;
  std::function<QByteArray()> bytes;
};

void PrintTo(const WholeCase& row, std::ostream* os) {
  *os << row.label;
}

class WholePhotoTest : public PhotoFileTest, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(WholePhotoTest, IsReadWithItsPixels) {
  const QString path = Path(QString::fromUtf8(GetParam().fileName));
  WriteBytes(path, GetParam().bytes());
  // The same bytes decoded straight by Qt serve as the reference; both sides go to RGB32 so only
  // pixel values are compared, not formats.
  const QImage expected =
      QImage::fromData(GetParam().bytes()).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(expected.isNull());
  EXPECT_EQ(ReadPhoto(path).convertToFormat(QImage::Format_RGB32), expected);
}

// A JPEG with stray bytes before its end marker, which libjpeg mentions but
// which lose nothing, and a PNG with a damaged text chunk.
QByteArray JpegWithStrayBytes() {
  // Three zero bytes go in front of the final two bytes, the JPEG end marker; the decoder-message
  // table calls this note harmless.
  QByteArray whole = WholeJpeg();
  whole.insert(whole.size() - 2, QByteArray(3, '\0'));
  return whole;
}

// The text chunk goes right after the first chunk (the header), and its last byte, part of its
// CRC, is flipped; pixel chunks keep their CRCs, so the picture must still be read in full.
QByteArray PngWithADamagedTextChunk() {
  std::vector<ParsedChunk> chunks = ChunksOf(WholePng());
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  png += testing::PngChunk(chunks[0].type, chunks[0].data);
  // The data holds 14 bytes: the keyword "Comment", its NUL separator, then "a note".
  QByteArray text = testing::PngChunk("tEXt", QByteArray("Comment\0a note", 14));
  text[text.size() - 1] = static_cast<char>(text[text.size() - 1] ^ 0x40);
  png += text;
  for (std::size_t i = 1; i < chunks.size(); ++i) {
    png += testing::PngChunk(chunks[i].type, chunks[i].data);
  }
  return png;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, WholePhotoTest,
    ::testing::Values(WholeCase{"Jpeg", "whole.jpg", WholeJpeg},
                      WholeCase{"JpegWithStrayBytes", "stray.jpg", JpegWithStrayBytes},
                      WholeCase{"Png", "whole.png", WholePng},
                      WholeCase{"PngWithADamagedTextChunk", "text.png", PngWithADamagedTextChunk},
                      WholeCase{"Bmp", "whole.bmp", [] { return Encoded(Photo(64, 48), "bmp"); }}),
    [](const ::testing::TestParamInfo<WholeCase>& row) { return std::string(row.param.label); });

// The peak memory of this process since the call, in kilobytes.
class PeakMemory {
 public:
  // Writing "5" to clear_refs resets the process's peak resident size, so a later VmHWM reading
  // covers only what follows.
  PeakMemory() {
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly)) {
      reset.write("5");
    }
  }
  // Parses a line such as "VmHWM:   12345 kB" into 12345; it returns -1 when the file or the line
  // is absent.
  static qint64 PeakKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
      return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("VmHWM:")) {
        return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
      }
    }
    return -1;
  }
};

// A child process is used so the peak reading covers only this one read; its return value is
// checked as 0, 1 or 2 as the message below explains.
TEST_F(PhotoFileTest, AChunkLengthBeyondTheFileIsFoundBeforeAnyAllocation) {
  // A small PNG whose text chunk claims 2 GiB - 1 bytes.
  std::vector<ParsedChunk> chunks = ChunksOf(Encoded(Photo(16, 16), "png"));
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  png += testing::PngChunk(chunks[0].type, chunks[0].data);
  // The chunk actually holds 8 + 9000 bytes, while its length field says 2147483647.
  png += testing::PngChunk("tEXt", QByteArray("Comment\0", 8) + QByteArray(9000, 'x'), 0x7FFFFFFF);
  for (std::size_t i = 1; i < chunks.size(); ++i) {
    png += testing::PngChunk(chunks[i].type, chunks[i].data);
  }
  const QString path = Path(QStringLiteral("claims.png"));
  WriteBytes(path, png);
  const int result = testing::RunInChild([&] {
    const PeakMemory peak;
    const qint64 before = PeakMemory::PeakKilobytes();
    const std::string text = FailureReading(path);
    const qint64 grown = PeakMemory::PeakKilobytes() - before;
    if (!Contains(text, "the chunk tEXt claims 2147483647 bytes")) {
      return 1;
    }
    // 64 * 1024 kilobytes is 64 MiB, far less than the claimed length, so the claim must be
    // refused before it is allocated.
    return grown < 64 * 1024 ? 0 : 2;
  });
  EXPECT_EQ(result, 0) << "1: not named as damaged; 2: more than 64 MiB taken";
}

// Red rises with x, green rises with y, blue stays at 0x8080, and every pixel is opaque. For x =
// 999 of 1000, red is 999 * 65535 / 1000 = 65469, about 255 in 8 bits; for y = 500, green is
// 32767, about 128.
QImage SixteenBitPhoto(int width, int height) {
  QImage picture(width, height, QImage::Format_RGBA64);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.setPixelColor(
          x, y,
          QColor::fromRgba64(static_cast<quint16>(x * 65535 / width),
                             static_cast<quint16>(y * 65535 / height), 0x8080, 0xFFFF));
    }
  }
  return picture;
}

struct DeepCase {
  const char* label;
  const char* format;
};

void PrintTo(const DeepCase& row, std::ostream* os) {
  *os << row.label;
}

class SixteenBitPhotoTest : public PhotoFileTest, public ::testing::WithParamInterface<DeepCase> {};

// A picture of the largest pixel count allowed, at 8 bytes a pixel, is read
// (at 8 bits per channel); one pixel more is refused with the real limit.
TEST_P(SixteenBitPhotoTest, IsReadUpToThePixelLimit) {
  constexpr int kWidth = 1000;
  constexpr int kHeight = 1000;
  const QString path = Path(QStringLiteral("deep.") + QString::fromUtf8(GetParam().format));
  const QImage deep = SixteenBitPhoto(kWidth, kHeight);
  const QByteArray bytes = Encoded(deep, GetParam().format);
  // An empty result means this build has no encoder for this format at 16 bits.
  if (bytes.isEmpty()) {
    GTEST_SKIP() << "no " << GetParam().format << " encoder for 16-bit pictures";
  }
  WriteBytes(path, bytes);
  // The limit is exactly the picture's 1000000 pixels, so a limit counted in pixels passes it even
  // though it takes 8 bytes per pixel.
  const QImage photo = ReadPhoto(path, qint64{kWidth} * kHeight);
  ASSERT_EQ(photo.size(), QSize(kWidth, kHeight));
  // A depth of at most 32 bits shows that the channels came down to 8 bits.
  EXPECT_LE(photo.depth(), 32);
  EXPECT_NEAR(qRed(photo.pixel(kWidth - 1, 0)), 255, 1);
  EXPECT_NEAR(qGreen(photo.pixel(0, kHeight / 2)), 128, 1);
  EXPECT_NEAR(qBlue(photo.pixel(10, 10)), 0x80, 1);
  // One pixel below the picture's count must refuse it, naming its size.
  EXPECT_TRUE(Contains(FailureReading(path, qint64{kWidth} * kHeight - 1),
                       "has 1000 x 1000 pixels; at most"));
}

INSTANTIATE_TEST_SUITE_P(Formats, SixteenBitPhotoTest,
                         ::testing::Values(DeepCase{"Png", "png"}, DeepCase{"Tiff", "tiff"}),
                         [](const ::testing::TestParamInfo<DeepCase>& row) {
                           return std::string(row.param.label);
                         });

}  // namespace
}  // namespace quillon
