#pragma once

#include <QKeySequence>
#include <QString>
#include <vector>

class QWidget;

namespace quillon {

// A button's keyboard shortcut and the tool tip that says what the button does.
struct CommandKey {
  const char* control;  // the button's object name
  QKeySequence keys;    // empty: no shortcut
  const char* tip;      // what the button does, without the shortcut
};

// The main window's buttons. New commands add a row.
const std::vector<CommandKey>& MainWindowKeys();
// The crop window's buttons.
const std::vector<CommandKey>& CropWindowKeys();

// "Save the maze as a picture (Ctrl+S)".
QString TipWithKeys(const CommandKey& key);

// Gives every button of the table that `window` holds its shortcut and its tool
// tip; rows whose button the window lacks are passed over.
void InstallCommandKeys(QWidget* window, const std::vector<CommandKey>& table);

}  // namespace quillon
