#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <string_view>

#include "update/updateconfig.h"

namespace quillon {

// The fields the update page is asked with; info is always empty today.
struct UpdateRequestFields {
  QString appname;
  QString uid;
  QString os;
  QString rt;
  QString info;
};

// The fields for this program and the given run text.
UpdateRequestFields ProgramRequestFields(const QString& rt);

// MD5 (RFC 1321) of bytes as 32 lower-case hexadecimal digits.
QString Md5Hex(const QByteArray& bytes);

// MD5 of appname + uid + os + rt + info + key, with no separators.
QString UpdateToken(const QString& appname, const QString& uid, const QString& os,
                    const QString& rt, const QString& info, std::string_view key = updateKey);
QString UpdateToken(const UpdateRequestFields& fields, std::string_view key = updateKey);

// The update page's address, written exactly as the server expects it: nothing
// escaped, and two ampersands before "os".
QString UpdateRequestAddress(const UpdateRequestFields& fields, const QString& token);

// The address as a QUrl that sends the very same text (no re-encoding).
QUrl UpdateRequestUrl(const QString& address);

}  // namespace quillon
