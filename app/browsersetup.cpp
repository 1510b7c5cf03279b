/*
 * Decides whether the embedded web browser is built in and switched on, and prepares the process
 * for it. PrepareEmbeddedBrowser has to run before the application object exists, as main does.
 */
#include "app/browsersetup.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <unistd.h>

namespace quillon {

namespace {

// Changed only by SetEmbeddedBrowserEnabled; even when true, the browser counts as in use only if
// it is also built in.
bool embeddedBrowserEnabled = true;

bool RunningAsRoot() {
  return geteuid() == 0;
}

void DisableChromiumSandboxForRoot() {
  // A value the user already set is left alone, so their own choice wins over the automatic one.
  if (RunningAsRoot() && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
}

}  // namespace

bool EmbeddedBrowserBuiltIn() {
#ifdef QUILLON_WEBENGINE
  return true;
#else
  return false;
#endif
}

void PrepareEmbeddedBrowser() {
  if (!EmbeddedBrowserBuiltIn()) {
    return;
  }
  // Qt reads this attribute only if it is set before the application object is created.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  DisableChromiumSandboxForRoot();
}

void SetEmbeddedBrowserEnabled(bool enabled) {
  embeddedBrowserEnabled = enabled;
}

bool EmbeddedBrowserInUse() {
  return EmbeddedBrowserBuiltIn() && embeddedBrowserEnabled;
}

}  // namespace quillon
