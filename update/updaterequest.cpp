/*
 * Builds the update check request: ProgramRequestFields fills the fields from the shared constants
 * plus the run text, UpdateToken hashes those fields together with the key, and
 * UpdateRequestAddress puts the fields and the token into the page address, which UpdateRequestUrl
 * wraps as a QUrl.
 */
#include "update/updaterequest.h"

#include <QCryptographicHash>

namespace quillon {

namespace {

// Latin-1 maps each byte to one character, so the ASCII constants come through unchanged, and the
// explicit size needs no terminating zero.
QString FromView(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

UpdateRequestFields ProgramRequestFields(const QString& rt) {
  // The argument order follows the struct's field order, and info starts empty.
  return UpdateRequestFields{FromView(updateAppName), FromView(updateUidLabel),
                             FromView(updateOsName), rt, QString()};
}

QString Md5Hex(const QByteArray& bytes) {
  const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
  return QString::fromLatin1(digest.toHex());
}

QString UpdateToken(const QString& appname, const QString& uid, const QString& os,
                    const QString& rt, const QString& info, std::string_view key) {
  // The fields are joined and encoded as UTF-8 first, then the raw key bytes are appended after
  // them.
  QByteArray text = (appname + uid + os + rt + info).toUtf8();
  text.append(key.data(), static_cast<qsizetype>(key.size()));
  return Md5Hex(text);
}

QString UpdateToken(const UpdateRequestFields& fields, std::string_view key) {
  return UpdateToken(fields.appname, fields.uid, fields.os, fields.rt, fields.info, key);
}

QString UpdateRequestAddress(const UpdateRequestFields& fields, const QString& token) {
  // The appname in the query is written literally rather than taken from fields.appname, and an
  // empty info leaves "info=" with no value.
  return QStringLiteral("https://") + FromView(updateServerHost) +
         QStringLiteral("/vercheck2026.php") +
         QStringLiteral("?appid=20266101&appver=0.7&appname=Quillon&uid=") + fields.uid +
         QStringLiteral("&&os=") + fields.os + QStringLiteral("&rt=") + fields.rt +
         QStringLiteral("&info=") + fields.info + QStringLiteral("&token=") + token;
}

QUrl UpdateRequestUrl(const QString& address) {
  return QUrl(address, QUrl::TolerantMode);
}

}  // namespace quillon
