/*
 * Holds tables that give named buttons a shortcut and a tool tip, and applies a table to a window.
 * Each row is looked up by object name among the window's own buttons; a non-empty shortcut is set
 * on the button and added to its tip as native text.
 */
#include "ui/commandkeys.h"

#include <QAbstractButton>
#include <QWidget>

namespace quillon {

const std::vector<CommandKey>& MainWindowKeys() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<CommandKey> keys{
      {"BT_NewPrj", QKeySequence(Qt::CTRL | Qt::Key_N), "Make a new maze"},
      {"BT_OpenProject", QKeySequence(Qt::CTRL | Qt::Key_O),
       "Open a saved project; the arrow lists the recent ones"},
      {"BT_SaveProject", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
       "Save the maze, the photo and the settings as a project; the arrow saves it as a new file"},
      {"Button3", QKeySequence(), "Show the way from the top-left to the bottom-right cell"},
      {"Button2", QKeySequence(Qt::CTRL | Qt::Key_S), "Save the maze as a picture"},
      {"Button6", QKeySequence(Qt::CTRL | Qt::Key_G),
       "Open the Gerber window to make the maze a circuit-board layer"},
      {"Button4", QKeySequence(Qt::CTRL | Qt::Key_P), "Print the maze"},
      {"BT_about", QKeySequence(Qt::Key_F1), "About Quillon"},
      {"bt_loadImageRef", QKeySequence(), "Open the photo window to load and crop a photo"},
      {"Button_export", QKeySequence(Qt::CTRL | Qt::Key_E), "Export the maze as an HPGL plot"},
      {"BT_fit", QKeySequence(Qt::CTRL | Qt::Key_0), "Fit the whole maze into the view"},
  };
  return keys;
}

const std::vector<CommandKey>& CropWindowKeys() {
  static const std::vector<CommandKey> keys{
      {"BT_loadmainimage", QKeySequence(Qt::CTRL | Qt::Key_L), "Load a photo"},
      {"btMaxsize", QKeySequence(), "Put the crop back in the middle of the photo"},
      {"Button6", QKeySequence(), "Draw the maze from this crop of the photo"},
  };
  return keys;
}

QString TipWithKeys(const CommandKey& key) {
  const QString tip = QString::fromUtf8(key.tip);
  if (key.keys.isEmpty()) {
    return tip;
  }
  // Example: "Print the maze" with Ctrl+P becomes "Print the maze (Ctrl+P)", the keys spelled the
  // way the platform shows them.
  return QStringLiteral("%1 (%2)").arg(tip, key.keys.toString(QKeySequence::NativeText));
}

namespace {

// The button of that name in the window itself, not in a window it owns.
QAbstractButton* ButtonOf(QWidget* window, const char* name) {
  for (auto* button : window->findChildren<QAbstractButton*>(QString::fromLatin1(name))) {
    // findChildren also returns buttons of other windows whose objects are children of this one;
    // their window() differs, so they are passed over, and the first match in this window wins.
    if (button->window() == window) {
      return button;
    }
  }
  return nullptr;
}

}  // namespace

void InstallCommandKeys(QWidget* window, const std::vector<CommandKey>& table) {
  for (const CommandKey& key : table) {
    QAbstractButton* button = ButtonOf(window, key.control);
    if (button == nullptr) {
      continue;
    }
    // An empty key sequence leaves the button's existing shortcut as it is.
    if (!key.keys.isEmpty()) {
      button->setShortcut(key.keys);
    }
    button->setToolTip(TipWithKeys(key));
  }
}

}  // namespace quillon
