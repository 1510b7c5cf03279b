#pragma once

#include <QString>
#include <optional>

namespace quillon {

class TForm1;

// The main window's project commands; the window only forwards to them.

// "Save Project": into the project's own file, or one the user picks when it
// has none yet or `askForPath`. True when the file was written; false when
// the user cancelled. Throws Failure.
bool SaveProject(TForm1& form, bool askForPath);

// Before the project is closed or replaced: when it has unsaved changes, asks
// whether to save them. True when the caller may go on (saved or discarded);
// false on Cancel or when saving failed (the failure is shown).
bool MayLeaveProject(TForm1& form);

// "Open Project": asks about unsaved changes, then for the file unless `path`
// is given; reads and checks the whole file before anything changes, then
// makes its maze and shows it as it was saved. Throws Failure.
void OpenProject(TForm1& form, std::optional<QString> path);

// A file name for a project called `name`: characters that file systems
// refuse become "_"; an empty name becomes "Maze".
QString ProjectFileBaseName(const QString& name);

}  // namespace quillon
