#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

#include "cli/options.h"
#include "maze/engine.h"
#include "maze/mazestats.h"

namespace quillon::cli {

// Runs the whole road from the options to the files: project or photo, maze,
// tones, drawing, then each requested file. Reports the seed, then (when
// `reportStatistics` is given) the maze's statistics, before any file is
// written. Throws Failure when a file cannot be read or written.
void RunRoad(const Options& options, MazeEngine& engine,
             const std::function<void(uint64_t seed)>& reportSeed,
             const std::function<void(const MazeStatistics&)>& reportStatistics = {});

}  // namespace quillon::cli
