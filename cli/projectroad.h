#pragma once

#include <QImage>

#include "cli/options.h"
#include "project/project.h"

namespace quillon::cli {

// What the road makes, as a project: read from --project when given, with
// every option the command line gives put over it, and the photograph decoded.
struct RoadProject {
  Project project;
  QImage photo;
  // A seed from --seed or the project; otherwise the clock gives one.
  bool seedKnown = false;
};

// Reads the project file and the photograph. Throws Failure.
RoadProject ProjectForRoad(const Options& options);

}  // namespace quillon::cli
