#pragma once

#include <QSet>
#include <QString>
#include <optional>

#include "cli/options.h"
#include "export/exportsettings.h"

namespace quillon::cli {

// The plot and board options, kept together so the main option table stays
// about the maze.

// Sets one that takes a value; nullopt when `name` is none of them.
std::optional<std::optional<UsageError>> SetExportOption(ExportSettings& settings,
                                                         const QString& name, const QString& value);

// True for the ones that take no value.
bool IsExportFlag(const QString& name);

// Sets one that takes no value; false when `name` is none of them.
bool SetExportFlag(ExportSettings& settings, const QString& name);

// What only the whole command line shows: `given` holds every option name used.
std::optional<UsageError> CheckExportOptions(const ExportSettings& settings,
                                             const QSet<QString>& given);

// The help text's part for these options.
QString ExportOptionsHelp();

}  // namespace quillon::cli
