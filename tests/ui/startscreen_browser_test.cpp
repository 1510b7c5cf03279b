/*
 * Runs the start screen with the embedded browser in use, unlike the other start-screen tests,
 * under the one application made before the suite. One test checks that the browser sandbox
 * variable is "1" when the effective user is root and unset otherwise. The other checks that the
 * view's requested URL, encoded, matches the screen's request address byte for byte, so the
 * address reaches the browser unaltered.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtGlobal>

#include <unistd.h>

#include "tests/ui/startscreen_testapp.h"
#include "ui/UFStartScreen.h"
#include "ui/browsersetup.h"
#include "ui/updatepageview.h"

namespace quillon {
namespace {

class RealBrowserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testapp::EnsureTestApplication(); }
};

TEST_F(RealBrowserTest, SandboxIsOffOnlyForRoot) {
  if (geteuid() == 0) {
    EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
  } else {
    EXPECT_FALSE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
  }
}

TEST_F(RealBrowserTest, StartScreenHandsTheExactAddressToTheBrowser) {
  ASSERT_TRUE(EmbeddedBrowserInUse());
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  TFStartScreen screen(folder.path());
  auto* view = screen.findChild<QWebEngineView*>(QStringLiteral("WebEngineView"));
  ASSERT_NE(view, nullptr);
  screen.show();
  EXPECT_EQ(screen.runText(), QStringLiteral("R1"));
  EXPECT_EQ(view->page()->requestedUrl().toEncoded(), screen.requestAddress().toLatin1());
  EXPECT_TRUE(screen.requestAddress().contains(QStringLiteral("&&os=Win64&")));
}

}  // namespace
}  // namespace quillon
