#include "cli/progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <unistd.h>

namespace quillon::cli {
namespace {

using std::chrono::milliseconds;

// What a step printed so far, read from its temporary file without moving
// the place where the step writes.
std::string Printed(std::FILE* out) {
  std::string text(4096, '\0');
  const ssize_t length = pread(fileno(out), text.data(), text.size(), 0);
  text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return text;
}

// Waits, a few seconds at most, until the step has printed `part`.
bool PrintedSoon(std::FILE* out, const std::string& part) {
  for (int k = 0; k < 500; ++k) {
    if (Printed(out).find(part) != std::string::npos) {
      return true;
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  return false;
}

class ProgressStepTest : public ::testing::Test {
 protected:
  void TearDown() override { std::fclose(out_); }
  std::FILE* out_ = std::tmpfile();
};

TEST_F(ProgressStepTest, AQuickStepStaysSilent) {
  {
    ProgressStep step(QStringLiteral("drawing the maze"), out_, milliseconds(5000));
    step.Callback()(50);
  }
  EXPECT_EQ(Printed(out_), "");
}

TEST_F(ProgressStepTest, ALongStepSaysWhatItDoesWithThePercentAndWhenItIsDone) {
  {
    ProgressStep step(QStringLiteral("writing maze.png"), out_, milliseconds(20));
    const ProgressCallback report = step.Callback();
    EXPECT_TRUE(report(30));
    ASSERT_TRUE(PrintedSoon(out_, "quillon-cli: writing maze.png... 30%"));
    EXPECT_TRUE(report(70));
    ASSERT_TRUE(PrintedSoon(out_, " 70%"));
  }
  EXPECT_EQ(Printed(out_), "quillon-cli: writing maze.png... 30% 70% done\n");
}

TEST_F(ProgressStepTest, ALongStepWithoutPercentStillSaysWhatItDoes) {
  {
    ProgressStep step(QStringLiteral("carving the maze"), out_, milliseconds(20));
    ASSERT_TRUE(PrintedSoon(out_, "quillon-cli: carving the maze..."));
  }
  EXPECT_EQ(Printed(out_), "quillon-cli: carving the maze... done\n");
}

}  // namespace
}  // namespace quillon::cli
