#include "maze/engine.h"

namespace quillon {

MazeEngine& Engine() {
  static MazeEngine engine;
  return engine;
}

}  // namespace quillon
