#pragma once

#include <QByteArray>
#include <QString>

#include "export/exportsettings.h"
#include "export/outputfiles.h"
#include "export/plotlayout.h"
#include "export/plotreport.h"
#include "maze/engine.h"
#include "maze/progress.h"

namespace quillon {

// A plot file with what it asks of the plotter.
struct Plot {
  QByteArray bytes;
  PlotLayout layout;
  PlotStats stats;
};

// The HPGL plot of the maze with its tones at full wall width, every line
// ended by CR LF. Outline mode outlines each wall once, in the order of the
// grid lines; pen mode fills each wall with pen strokes, merged and ordered to
// keep pen-up travel short, using only IN, SP, PU and PD. Reports progress;
// throws Cancelled when asked to stop and Failure when the settings leave no
// room for the plot.
Plot BuildPlot(const MazeEngine& engine, const PlotSettings& settings,
               const ProgressCallback& progress = {});

// The plot with the default settings: 40 plotter units per pixel, no flip.
QByteArray BuildPlotFile(const MazeEngine& engine);

// Builds the default plot and writes it to path (see WriteTextFile); throws Failure on
// a failed write.
void WritePlotFile(const QString& path, const MazeEngine& engine,
                   const QList<ProtectedInput>& inputs = {});

}  // namespace quillon
