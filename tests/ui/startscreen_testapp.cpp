#include "tests/ui/startscreen_testapp.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "ui/browsersetup.h"

namespace quillon::testapp {

namespace {

// Ends the application before the program exits: the browser's helper process
// is shut down by the application's destructor, and skipping it leaves the
// process waiting at exit.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { delete QApplication::instance(); }
};

[[maybe_unused]] const ::testing::Environment* const applicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

void EnsureTestApplication() {
  if (QApplication::instance() != nullptr) {
    return;
  }
  PrepareEmbeddedBrowser();
  static int argc = 1;
  static char name[] = "test_startscreen";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

}  // namespace quillon::testapp
