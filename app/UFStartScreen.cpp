/*
 * Builds the start screen widget, keeping the application folder path and setting its object name
 * and window title.
 */
#include "app/UFStartScreen.h"

namespace quillon {

TFStartScreen::TFStartScreen(const QString& applicationFolderPath, QWidget* parent)
    : QWidget(parent), applicationFolderPath_(applicationFolderPath) {
  setObjectName("TFStartScreen");
  setWindowTitle("Check Update");
}

}  // namespace quillon
