#pragma once

#include <QSettings>

#include "export/exportsettings.h"

namespace quillon {

// The user's last export choices, read from and written to the program's
// settings under "plot/..." and "board/...". A missing or out-of-range value
// reads as its default, so a damaged settings file never breaks an export.
ExportSettings ReadExportSettings(const QSettings& settings);
void WritePlotSettings(QSettings& settings, const PlotSettings& plot);
void WriteBoardSettings(QSettings& settings, const BoardSettings& board);

}  // namespace quillon
