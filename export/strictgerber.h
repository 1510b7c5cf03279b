#pragma once

#include <QByteArray>
#include <QString>

#include "export/boardwalls.h"
#include "maze/progress.h"

namespace quillon {

// A Gerber file as the format document has it, for board houses whose checks
// take it as it stands: one command per line, no blank lines and no spaces
// outside the comment, only the apertures used (from D10 up), each wall once
// (a run of equal walls along a grid line drawn as one stroke). No X2
// attributes: gerbv and other older readers refuse them. `note` goes into the
// comment on the first line, after the program's name and version;
// `upright` flips y about the picture's height. Reports progress; throws
// Cancelled when asked to stop.
QByteArray BuildStrictGerberFile(const BoardWalls& walls, bool upright, const QString& note,
                                 const ProgressCallback& progress = {});

}  // namespace quillon
