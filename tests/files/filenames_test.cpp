/*
 * Checks that file names survive the trip from raw bytes to QString and back, whatever the bytes
 * are. Valid UTF-8 decodes as usual. Each byte that cannot be decoded becomes one lone UTF-16
 * unit, 0xDC00 plus the byte, and FileNameBytes turns such units back into the original bytes.
 * ShownFileName turns those units into visible hex escapes.
 */
#include "files/filenames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quillon {
namespace {

struct NameCase {
  const char* label;
  QByteArray bytes;
  QString expectedName;  // what the bytes become in a QString
};

void PrintTo(const NameCase& row, std::ostream* os) {
  *os << row.label;
}

class FileNameRoundTrip : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameRoundTrip, KeepsEveryByte) {
  const QString name = FileNameFromBytes(GetParam().bytes);
  EXPECT_EQ(name, GetParam().expectedName);
  // Comparing hex with spaces makes a failed comparison show which byte differs.
  EXPECT_EQ(FileNameBytes(name).toHex(' '), GetParam().bytes.toHex(' '));
}

// Builds the expected name for one escaped byte between two plain parts; for example, byte 0xE9
// becomes the unit U+DCE9.
QString Escaped(const char* before, char16_t byte, const char* after) {
  return QString::fromUtf8(before) + QChar(static_cast<char16_t>(0xDC00 + byte)) +
         QString::fromUtf8(after);
}

// Invalid sequences are escaped byte by byte. The pair C0 AF gives two units and the cut pair E2
// 82 gives two. F5 80 80 80 gives four, even where some of those bytes could begin or continue a
// valid sequence.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNameRoundTrip,
    ::testing::Values(NameCase{"Ascii", "maze.png", QStringLiteral("maze.png")},
                      NameCase{"Utf8", "m\xc3\xa9-\xe2\x82\xac-\xf0\x9f\x98\x80.png",
                               QString::fromUtf8("m\xc3\xa9-\xe2\x82\xac-\xf0\x9f\x98\x80.png")},
                      NameCase{"Latin1Byte", "m-\xe9.png", Escaped("m-", 0xE9, ".png")},
                      NameCase{"LoneContinuation", "a\x80z", Escaped("a", 0x80, "z")},
                      NameCase{
                          "OverlongSlash", "a\xc0\xafz",
                          Escaped("a", 0xC0, "") + QChar(char16_t{0xDCAF}) + QStringLiteral("z")},
                      NameCase{"EncodedSurrogate", "\xed\xa0\x80",
                               QString(QChar(char16_t{0xDCED})) + QChar(char16_t{0xDCA0}) +
                                   QChar(char16_t{0xDC80})},
                      NameCase{"CutSequenceAtTheEnd", "ab\xe2\x82",
                               Escaped("ab", 0xE2, "") + QChar(char16_t{0xDC82})},
                      NameCase{"BeyondUnicode", "\xf5\x80\x80\x80",
                               QString(QChar(char16_t{0xDCF5})) + QChar(char16_t{0xDC80}) +
                                   QChar(char16_t{0xDC80}) + QChar(char16_t{0xDC80})}),
    [](const ::testing::TestParamInfo<NameCase>& row) { return std::string(row.param.label); });

TEST(ShownFileName, WritesBytesThatAreNotTextAsHex) {
  // The one undecodable byte is shown as \xE9 in upper-case hex, while a name that is valid UTF-8
  // comes back unchanged.
  EXPECT_EQ(ShownFileName(FileNameFromBytes("m-\xe9.png")), QStringLiteral("m-\\xE9.png"));
  EXPECT_EQ(ShownFileName(QString::fromUtf8("m\xc3\xa9.png")), QString::fromUtf8("m\xc3\xa9.png"));
}

}  // namespace
}  // namespace quillon
