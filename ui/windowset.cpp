#include "ui/windowset.h"

#include "ui/UFStartScreen.h"
#include "ui/Unit1.h"
#include "ui/folders.h"
#include "ui/ufMainCrop.h"
#include "ui/ufNewProject.h"
#include "ui/ufPCB.h"
#include "ui/ufabout.h"

namespace quillon {
namespace {

WindowSet& MutableWindows() {
  static WindowSet windows;
  return windows;
}

}  // namespace

const WindowSet& Windows() {
  return MutableWindows();
}

WindowSetLifetime::WindowSetLifetime() {
  WindowSet& w = MutableWindows();
  w.Form1 = new TForm1;
  w.Fnewproject = new TFnewproject;
  w.fmaincrop = new Tfmaincrop;
  w.fabout = new Tfabout;
  w.FPCB = new TFPCB;
  w.FStartScreen = new TFStartScreen(Folders().applicationFolderPath);
  // The start screen is the one window that appears as soon as it exists.
  w.FStartScreen->show();
}

WindowSetLifetime::~WindowSetLifetime() {
  WindowSet& w = MutableWindows();
  // The new-maze dialog and the crop window may have the main window as their
  // parent by now; deleting them first keeps every window deleted once.
  delete w.FStartScreen;
  delete w.FPCB;
  delete w.fabout;
  delete w.fmaincrop;
  delete w.Fnewproject;
  delete w.Form1;
  w = WindowSet{};
}

}  // namespace quillon
