/*
 * Tests the update request from its hash up to the URL that is sent. The hex MD5 helper is checked
 * against fixed digests. The token is the MD5 of five request fields and a key joined end to end,
 * and the key's length and wording rules are checked. The address is built from the fields and a
 * token, and the URL is built from that address. Each layer feeds the next, so a change to field
 * order or joining shows up in several tests at once.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QUrl>
#include <string>
#include <vector>

#include "update/updateconfig.h"
#include "update/updaterequest.h"

namespace quillon {
namespace {

// One known input and its expected digest as 32 lower-case hex digits.
struct DigestCase {
  const char* text;
  const char* md5;
};

// RFC 1321, appendix A.5.
const DigestCase rfc1321Vectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

// The input text goes into the failure message, so a failing case can be told apart from the rest.
TEST(Md5Hex, MatchesThePublishedVectors) {
  for (const DigestCase& c : rfc1321Vectors) {
    EXPECT_EQ(Md5Hex(QByteArray(c.text)), QString::fromLatin1(c.md5)) << c.text;
  }
}

// With five empty fields and the key "abc" the token must equal the digest of "abc". This holds
// only if fields and key are joined with no separator and nothing else is added.
TEST(UpdateToken, JoinsTheFieldsAndTheKeyWithoutSeparators) {
  // The published digests again, this time cut across the fields and the key.
  EXPECT_EQ(UpdateToken("", "", "", "", "", "abc"), "900150983cd24fb0d6963f7d28e17f72");
  // "a" + "b" + "c" with empty info and an empty key gives the same "abc" digest. So the key is
  // just more text at the end.
  EXPECT_EQ(UpdateToken("a", "b", "c", "", "", ""), "900150983cd24fb0d6963f7d28e17f72");
  // "mes" + "sage" + " " + "dig" + "es" + "t" spells "message digest". The split falls across
  // every field and the key.
  EXPECT_EQ(UpdateToken("mes", "sage", " ", "dig", "es", "t"), "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(UpdateToken("", "", "", "", "", "message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
}

// Both the five-field call and the ProgramRequestFields call must fall back to the program's own
// key. Both must hash the same program values.
TEST(UpdateToken, UsesTheProgramKeyByDefault) {
  const QString rt = QStringLiteral("R1");
  // The expected token is built here by hand: the program's field values joined, then the key's
  // raw bytes. The explicit size keeps any terminator out of the hashed bytes.
  const QString withKey =
      Md5Hex(QByteArray("QuillonQLN2026STDWin64R1") +
             QByteArray(updateKey.data(), static_cast<qsizetype>(updateKey.size())));
  EXPECT_EQ(UpdateToken("Quillon", "QLN2026STD", "Win64", rt, ""), withKey);
  EXPECT_EQ(UpdateToken(ProgramRequestFields(rt)), withKey);
}

TEST(UpdateToken, IsAlways32LowerCaseHexDigits) {
  const QRegularExpression lowerHex(QStringLiteral("^[0-9a-f]{32}$"));
  // 2008 run texts, from "R-5" through "R2000", including negative ones. Each must still hash to
  // exactly 32 lower-case hex digits.
  for (int run = -5; run <= 2000; ++run) {
    const QString token = UpdateToken(ProgramRequestFields(QStringLiteral("R%1").arg(run)));
    EXPECT_TRUE(lowerHex.match(token).hasMatch()) << token.toStdString();
  }
}

// One altered input: a name for the failure message, the fields to sign and the key to sign them
// with.
struct FieldChange {
  std::string name;
  UpdateRequestFields fields;
  std::string key;
};

TEST(UpdateToken, ChangingAnyFieldOrTheKeyChangesIt) {
  const UpdateRequestFields base = ProgramRequestFields(QStringLiteral("R1"));
  const std::string key(updateKey);
  // Copies the base fields and applies one change, so each case differs from the base in one place
  // only.
  auto changed = [&](auto change) {
    UpdateRequestFields fields = base;
    change(fields);
    return fields;
  };
  std::string otherKey = key;
  // Flips the last character: 'a' becomes 'b' and anything else becomes 'a'. The new key always
  // differs from the real one in exactly one character.
  otherKey.back() = otherKey.back() == 'a' ? 'b' : 'a';
  const std::vector<FieldChange> changes = {
      {"appname", changed([](auto& f) { f.appname = "Quillom"; }), key},
      {"uid", changed([](auto& f) { f.uid = "QLN2026PRO"; }), key},
      {"os", changed([](auto& f) { f.os = "Win32"; }), key},
      {"rt", changed([](auto& f) { f.rt = "R2"; }), key},
      {"info", changed([](auto& f) { f.info = "x"; }), key},
      {"key", base, otherKey},
  };
  // The two-argument form signs with the key given, so the key case can sign with otherKey.
  const QString original = UpdateToken(base, key);
  for (const FieldChange& c : changes) {
    EXPECT_NE(UpdateToken(c.fields, c.key), original) << c.name;
  }
}

// The real key is 48 characters. 47 'a' plus 'A' is also 48 characters and is still refused, so
// length alone does not make key text acceptable.
TEST(UpdateKey, Is48CharactersTheServerAccepts) {
  EXPECT_EQ(updateKey.size(), 48U);
  EXPECT_TRUE(IsUpdateKeyText(updateKey));
  EXPECT_FALSE(IsUpdateKeyText("short"));
  EXPECT_FALSE(IsUpdateKeyText(std::string(47, 'a') + "A"));
}

// Compares the whole text against a fixed token. This pins the parameter order, the empty info
// value and the doubled separator before os.
TEST(UpdateRequestAddress, IsWrittenExactlyAsTheServerExpects) {
  const UpdateRequestFields fields = ProgramRequestFields(QStringLiteral("R12"));
  const QString token = QStringLiteral("0123456789abcdef0123456789abcdef");
  EXPECT_EQ(UpdateRequestAddress(fields, token),
            QStringLiteral("https://update.example.com/vercheck2026.php"
                           "?appid=20266101&appver=0.7&appname=Quillon&uid=QLN2026STD"
                           "&&os=Win64&rt=R12&info=&token=0123456789abcdef0123456789abcdef"));
}

// Uses a real token and checks the marks the server relies on. The key text must never appear, and
// there must be no '%', so nothing was percent-encoded.
TEST(UpdateRequestAddress, KeepsItsMarksAndNeverShowsTheKey) {
  const UpdateRequestFields fields = ProgramRequestFields(QStringLiteral("R1"));
  const QString token = UpdateToken(fields);
  const QString address = UpdateRequestAddress(fields, token);
  EXPECT_TRUE(address.startsWith(QStringLiteral("https://")));
  EXPECT_TRUE(address.contains(QStringLiteral("&&os=Win64&rt=R1&")));
  EXPECT_TRUE(address.endsWith(QStringLiteral("&info=&token=") + token));
  EXPECT_FALSE(address.contains(
      QString::fromLatin1(updateKey.data(), static_cast<qsizetype>(updateKey.size()))));
  EXPECT_FALSE(address.contains(QLatin1Char('%')));
}

// For short and long run numbers, QUrl must keep the address byte for byte. The encoded and fully
// encoded forms must both equal it, and host and path must split out as expected.
TEST(UpdateRequestUrl, SendsTheAddressUnchanged) {
  for (int run : {1, 2, 99, 123456}) {
    const UpdateRequestFields fields = ProgramRequestFields(QStringLiteral("R%1").arg(run));
    const QString address = UpdateRequestAddress(fields, UpdateToken(fields));
    const QUrl url = UpdateRequestUrl(address);
    ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
    EXPECT_EQ(url.toEncoded(), address.toLatin1());
    EXPECT_EQ(url.toString(QUrl::FullyEncoded), address);
    EXPECT_EQ(url.host(), QStringLiteral("update.example.com"));
    EXPECT_EQ(url.path(), QStringLiteral("/vercheck2026.php"));
  }
}

}  // namespace
}  // namespace quillon
