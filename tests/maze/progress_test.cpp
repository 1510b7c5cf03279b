/*
 * Checks ReportProgress: it hands each percent to the callback, throws Cancelled when the callback
 * returns false, and does nothing when the callback is empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "maze/progress.h"

namespace quillon {
namespace {

TEST(ReportProgress, PassesThePercentAndGoesOnWhileTheCallbackAgrees) {
  std::vector<int> seen;
  const ProgressCallback progress = [&](int percent) {
    seen.push_back(percent);
    return true;
  };
  ReportProgress(progress, 10);
  ReportProgress(progress, 55);
  EXPECT_EQ(seen, (std::vector<int>{10, 55}));
}

TEST(ReportProgress, ThrowsCancelledWhenTheCallbackAsksToStop) {
  EXPECT_THROW(ReportProgress([](int) { return false; }, 40), Cancelled);
}

TEST(ReportProgress, DoesNothingWithoutACallback) {
  EXPECT_NO_THROW(ReportProgress(ProgressCallback(), 40));
}

}  // namespace
}  // namespace quillon
