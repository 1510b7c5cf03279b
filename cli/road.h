#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

#include "cli/options.h"
#include "maze/engine.h"

namespace quillon::cli {

// Runs the whole road from the options to the files: maze, photo, tones,
// drawing, then each requested file. Reports the seed before any file is
// written. Throws Failure when a file cannot be read or written.
void RunRoad(const Options& options, MazeEngine& engine,
             const std::function<void(uint64_t seed)>& reportSeed);

}  // namespace quillon::cli
