#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

#include "cli/options.h"
#include "maze/engine.h"

namespace quillon::cli {

// Runs the whole road from the options to the files: every output checked,
// then maze, photo, tones, drawing, each requested file prepared, and all of
// them replaced together at the end. Reports the seed before any file is
// replaced. Throws OutputClash when an output is the photo or another output,
// Failure when a file cannot be read or written (nothing is replaced then).
void RunRoad(const Options& options, MazeEngine& engine,
             const std::function<void(uint64_t seed)>& reportSeed);

}  // namespace quillon::cli
