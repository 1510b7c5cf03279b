#pragma once

namespace quillon {

// Settings the embedded browser needs before the QApplication is constructed:
// shared OpenGL contexts, and Chromium's sandbox switched off when the program
// runs as root (Chromium refuses to start sandboxed as root). Call it first in
// main(), before the QApplication exists; without it start screens use the
// plain page view, so programs and tests that never prepared Chromium cannot
// trip over it.
void PrepareEmbeddedBrowser();

// True when the program was built with Qt WebEngine.
bool EmbeddedBrowserBuiltIn();

// Lets tests and headless runs choose the plain page view even when Qt WebEngine
// is built in. On by default.
void SetEmbeddedBrowserEnabled(bool enabled);

// True when new start screens get the real browser: built in, prepared before
// the application was made, and not switched off.
bool EmbeddedBrowserInUse();

}  // namespace quillon
