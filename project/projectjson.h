#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "maze/mazestats.h"
#include "project/project.h"

namespace quillon {

// project.json, the description inside a project file:
//
//   {"format": "quillon-project", "version": 1, "name": "...",
//    "maze": {"columns", "rows", "cellSize", "difficulty",
//             "seed": "<decimal text>", "startDirection": "left|up|right|down"},
//    "drawing": {"wallThickness", "solution"},
//    "photo": {"file": "<entry with the picture file>", "name", "inMaze",
//              "crop": {"left", "top", "right", "bottom"},   (photo pixels)
//              "adjustments": {"brightness", "contrast", "saturation", "exposure"}},
//    "statistics": {...}}
//
// The seed is text because JSON numbers lose whole numbers above 2^53.
// Reading ignores fields it does not know and gives missing optional ones
// their defaults, so a later field is a small addition that keeps the version.
// The version goes up only when an older reader would misread a file; a file
// of a newer version is refused by name, one of an older version is read.
inline constexpr int kProjectVersion = 1;
inline constexpr char kProjectFormat[] = "quillon-project";

// The description holds the photo by the name of its entry in the file.
struct ProjectDescription {
  Project project;  // the photo's bytes left empty
  QString photoEntry;
};

// The statistics as projects and quillon-cli --stats write them.
QJsonObject StatisticsJson(const MazeStatistics& statistics);

QByteArray ProjectJson(const Project& project, const QString& photoEntry,
                       const MazeStatistics& statistics);

// Throws ProjectProblem naming the field and what it must be.
ProjectDescription ReadProjectJson(const QByteArray& json);

}  // namespace quillon
