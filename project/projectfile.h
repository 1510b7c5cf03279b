#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "export/outputfiles.h"
#include "maze/mazestats.h"
#include "project/project.h"

namespace quillon {

// A project file (.quillon) is a zip archive holding project.json (see
// project/projectjson.h) and the photograph's file as it was loaded, stored
// unpacked: any unzip tool shows both and gives the photograph back.
inline constexpr char kProjectSuffix[] = "quillon";
inline constexpr char kProjectDescriptionEntry[] = "project.json";
inline constexpr qint64 kLargestProjectDescriptionBytes = 1024 * 1024;

// The whole file. The statistics are written for people and other programs;
// reading measures the maze again instead. Throws Failure.
QByteArray BuildProjectFile(const Project& project, const MazeStatistics& statistics);

// Writes the file; an existing one is replaced only once the new one is
// complete, and never when it is one of `inputs`. Throws Failure naming the
// path and the reason.
void WriteProjectFile(const QString& path, const Project& project, const MazeStatistics& statistics,
                      const QList<ProtectedInput>& inputs = {});

struct OpenedProject {
  Project project;
  QImage photo;  // decoded, null when the project has none
};

// Reads and checks the whole file, the photograph decoded through the photo
// reader and its limits, before anything is handed out; nothing is allocated
// beyond the file's own size limits. Throws Failure "Cannot open "<path>":
// <reason>".
OpenedProject ReadProjectFile(const QString& path);

}  // namespace quillon
