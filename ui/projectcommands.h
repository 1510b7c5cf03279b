#pragma once

#include <QString>
#include <optional>

namespace quillon {

class TForm1;

// The main window's project commands; the window only forwards to them.

// "Save Project": into the project's own file, or one the user picks when it
// has none yet or `askForPath`. The project is taken and written when the
// turn of the window's work comes, off the window's thread. True when the save
// was asked for; false when the user cancelled or a save is on its way.
// Throws Failure.
bool SaveProject(TForm1& form, bool askForPath);

// Before the project is closed or replaced: when it has unsaved changes, asks
// whether to save them. True when the caller may go on (saved or discarded);
// false on Cancel or when saving failed (the failure is shown). A save is
// waited for, the windows answering meanwhile.
bool MayLeaveProject(TForm1& form);

// "Open Project": asks about unsaved changes, then for the file unless `path`
// is given. When the turn of the window's work comes, reads and checks the
// whole file, then makes its maze off the window's thread and shows it as it
// was saved; nothing changes when any of that fails or is cancelled. Throws
// Failure.
void OpenProject(TForm1& form, std::optional<QString> path);

// A file name for a project called `name`: characters that file systems
// refuse become "_"; an empty name becomes "Maze".
QString ProjectFileBaseName(const QString& name);

}  // namespace quillon
