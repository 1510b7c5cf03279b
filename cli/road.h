#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

#include "cli/options.h"
#include "maze/engine.h"
#include "maze/mazestats.h"

namespace quillon::cli {

// Runs the whole road from the options to the files: every output checked,
// then project or photo, maze, tones, drawing, each requested file prepared
// (the project file too), and all of them replaced together at the end.
// Reports the seed, then (when `reportStatistics` is given) the maze's
// statistics, before any file is replaced. Throws OutputClash when an output
// is an input or another output, Failure when a file cannot be read or written
// (nothing is replaced then).
void RunRoad(const Options& options, MazeEngine& engine,
             const std::function<void(uint64_t seed)>& reportSeed,
             const std::function<void(const MazeStatistics&)>& reportStatistics = {});

}  // namespace quillon::cli
