#pragma once

#include <QByteArray>
#include <QString>

namespace quillon {

// A file name is a string of bytes, usually UTF-8 but not always (a name made
// on an older system, a copied archive). In a QString the bytes of valid UTF-8
// are held as their characters and every other byte 0xHH as the lone
// surrogate U+DCHH, which no valid UTF-8 can produce, so every name the file
// system holds survives the trip through a QString and back.
QString FileNameFromBytes(const QByteArray& bytes);
QByteArray FileNameBytes(const QString& name);

// The name for a message: every byte that is not UTF-8 written as \xHH.
QString ShownFileName(const QString& name);

}  // namespace quillon
