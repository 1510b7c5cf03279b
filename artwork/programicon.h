#pragma once

#include <QImage>

namespace quillon {

// The program's icon, drawn in code so the window, the start screen and the
// installed desktop icon all come from one drawing: a small maze on a blue tile.
QImage DrawProgramIcon(int size);

}  // namespace quillon
