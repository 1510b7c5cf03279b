#include "ui/windowset.h"

#include "ui/UFStartScreen.h"
#include "ui/Unit1.h"
#include "ui/backgroundwork.h"
#include "ui/folders.h"
#include "ui/ufMainCrop.h"
#include "ui/ufNewProject.h"
#include "ui/ufPCB.h"
#include "ui/ufabout.h"
#include "ui/windowplaces.h"
#include "ui/windowshow.h"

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
  // The main window owns the others: they stay above it, never behind it, and
  // open centred on it or where the user last had them.
  w.Form1 = new TForm1;
  w.Fnewproject = new TFnewproject(w.Form1);
  w.fmaincrop = new Tfmaincrop(w.Form1);
  w.fabout = new Tfabout(w.Form1);
  w.FPCB = new TFPCB(w.Form1);
  for (QWidget* window : {static_cast<QWidget*>(w.Fnewproject), static_cast<QWidget*>(w.fmaincrop),
                          static_cast<QWidget*>(w.fabout), static_cast<QWidget*>(w.FPCB)}) {
    new WindowPlaceKeeper(window, w.Form1);
  }
  w.FStartScreen = new TFStartScreen(Folders().applicationFolderPath, w.Form1);
  KeepAbove(w.FStartScreen, w.Form1);
  // The start screen is the one window that appears as soon as it exists.
  w.FStartScreen->show();
}

WindowSetLifetime::~WindowSetLifetime() {
  WindowSet& w = MutableWindows();
  // Work running on a worker may read what the windows hold; it stops first.
  w.Form1->Work().StopAndWait();
  // The other windows are the main window's children; deleting them first
  // keeps every window deleted once.
  delete w.FStartScreen;
  delete w.FPCB;
  delete w.fabout;
  delete w.fmaincrop;
  delete w.Fnewproject;
  delete w.Form1;
  w = WindowSet{};
}

}  // namespace quillon
