#include "cli/progress.h"

#include <chrono>
#include <cstdio>

namespace quillon::cli {

namespace {
constexpr auto kQuietTime = std::chrono::seconds(1);
}

ProgressStep::ProgressStep(QString what) : what_(std::move(what)), watcher_([this] { Watch(); }) {}

ProgressStep::~ProgressStep() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  finished_.notify_one();
  watcher_.join();
  if (announced_) {
    std::fprintf(stderr, " done\n");
  }
}

void ProgressStep::Watch() {
  std::unique_lock lock(mutex_);
  if (!finished_.wait_for(lock, kQuietTime, [this] { return done_; })) {
    announced_ = true;
    std::fprintf(stderr, "quillon-cli: %s...", qPrintable(what_));
    std::fflush(stderr);
  }
}

}  // namespace quillon::cli
