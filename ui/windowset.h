#pragma once

namespace quillon {

class TForm1;
class TFnewproject;
class Tfmaincrop;
class Tfabout;
class TFPCB;
class TFStartScreen;

// The program's six windows, each made once and kept for the whole run.
struct WindowSet {
  TForm1* Form1 = nullptr;
  TFnewproject* Fnewproject = nullptr;
  Tfmaincrop* fmaincrop = nullptr;
  Tfabout* fabout = nullptr;
  TFPCB* FPCB = nullptr;
  TFStartScreen* FStartScreen = nullptr;
};

// The one reference to the windows; every pointer is null outside the
// lifetime of a WindowSetLifetime.
const WindowSet& Windows();

// Creates the windows in their fixed order (the start screen shows itself as
// it is made) and destroys them in reverse order. The folders must be set up
// first; the main window is shown by the caller.
class WindowSetLifetime {
 public:
  WindowSetLifetime();
  ~WindowSetLifetime();
  WindowSetLifetime(const WindowSetLifetime&) = delete;
  WindowSetLifetime& operator=(const WindowSetLifetime&) = delete;
};

}  // namespace quillon
