#pragma once

#include <QIcon>
#include <QImage>

namespace quillon {

// The program's pictures, drawn by the program itself so that no outside
// artwork (and no licence) is involved. Each is made once and kept.

// The program icon at 64 x 64, the same drawing as the installed icon.
const QImage& ProgramPicture();
QIcon ProgramIcon();

// The about window's product picture, 107 x 154: a small solved maze drawn by
// our own renderer, with the product's name.
const QImage& ProductPicture();

enum class IconKind {
  NewMaze,
  Solution,
  SavePicture,
  Gerber,
  About,
  LoadPicture,
  ExportPlot,
  Print,
  WebSite,
  Forum,
  Close,
  OpenProject,
  SaveProject,
};

// A 64 x 64 icon for a button.
QIcon ButtonIcon(IconKind kind);

}  // namespace quillon
