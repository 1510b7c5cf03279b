/*
 * Keeps two flags that decide whether start screens get the Chromium-based browser.
 * PrepareEmbeddedBrowser sets the prepared flag only when WebEngine is built in and no application
 * exists yet, and SetEmbeddedBrowserEnabled sets the other flag.
 */
#include "ui/browsersetup.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <unistd.h>

namespace quillon {

namespace {

bool embeddedBrowserEnabled = true;
bool embeddedBrowserPrepared = false;

bool RunningAsRoot() {
  // An effective user id of 0 is root.
  return geteuid() == 0;
}

void DisableChromiumSandboxForRoot() {
  // A value already set in the environment is left as it is.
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
  // Once the application exists these settings come too late for Chromium.
  if (!EmbeddedBrowserBuiltIn() || QCoreApplication::instance() != nullptr) {
    return;
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  DisableChromiumSandboxForRoot();
  embeddedBrowserPrepared = true;
}

void SetEmbeddedBrowserEnabled(bool enabled) {
  embeddedBrowserEnabled = enabled;
}

bool EmbeddedBrowserInUse() {
  return EmbeddedBrowserBuiltIn() && embeddedBrowserPrepared && embeddedBrowserEnabled;
}

}  // namespace quillon
