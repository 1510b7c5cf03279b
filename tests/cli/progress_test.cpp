#include "cli/progress.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace quillon::cli {
namespace {

using std::chrono::milliseconds;

// Standard error goes to a temporary file while a test runs, for the test to
// read what a step said.
class ProgressStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(::fileno(said_), STDERR_FILENO);
  }
  void TearDown() override {
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    std::fclose(said_);
  }

  // What was said so far, read without moving the place where stderr writes.
  std::string Said() const {
    std::string text(4096, '\0');
    const ssize_t length = ::pread(::fileno(said_), text.data(), text.size(), 0);
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
  }

  // Waits, a few seconds at most, until `part` has been said.
  bool SaidSoon(const std::string& part) const {
    for (int k = 0; k < 500; ++k) {
      if (Said().find(part) != std::string::npos) {
        return true;
      }
      std::this_thread::sleep_for(milliseconds(10));
    }
    return false;
  }

 private:
  std::FILE* said_ = std::tmpfile();
  int saved_ = -1;
};

TEST_F(ProgressStepTest, AQuickStepStaysSilent) {
  {
    ProgressStep step(QStringLiteral("drawing the maze"), milliseconds(5000));
    step.Callback()(50);
  }
  EXPECT_EQ(Said(), "");
}

TEST_F(ProgressStepTest, ALongStepSaysWhatItDoesWithThePercentAndWhenItIsDone) {
  {
    ProgressStep step(QStringLiteral("writing maze.png"), milliseconds(20));
    const ProgressCallback report = step.Callback();
    EXPECT_TRUE(report(30));
    ASSERT_TRUE(SaidSoon("quillon-cli: writing maze.png... 30%"));
    EXPECT_TRUE(report(70));
    ASSERT_TRUE(SaidSoon(" 70%"));
  }
  EXPECT_EQ(Said(), "quillon-cli: writing maze.png... 30% 70% done\n");
}

TEST_F(ProgressStepTest, ALongStepWithoutPercentStillSaysWhatItDoes) {
  {
    ProgressStep step(QStringLiteral("carving the maze"), milliseconds(20));
    ASSERT_TRUE(SaidSoon("quillon-cli: carving the maze..."));
  }
  EXPECT_EQ(Said(), "quillon-cli: carving the maze... done\n");
}

}  // namespace
}  // namespace quillon::cli
