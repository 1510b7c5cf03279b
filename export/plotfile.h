#pragma once

#include <QByteArray>
#include <QString>

#include "export/outputfiles.h"
#include "maze/engine.h"

namespace quillon {

// The HPGL plot of the maze with its tones (full wall width, 40 plotter units
// per pixel), every line ended by CR LF.
QByteArray BuildPlotFile(const MazeEngine& engine);

// Builds the plot and writes it to path (see WriteTextFile); throws Failure on
// a failed write.
void WritePlotFile(const QString& path, const MazeEngine& engine,
                   const QList<ProtectedInput>& inputs = {});

}  // namespace quillon
