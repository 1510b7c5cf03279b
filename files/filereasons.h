#pragma once

#include <QString>

namespace quillon {

// What a failed file operation means to a user, from its error number: "there
// is no space left on the device", "permission denied", ... Falls back to the
// system's own text for the rare ones.
QString ReasonForError(int errorNumber);

}  // namespace quillon
