#include "cli/progress.h"

#include <chrono>

#include "cli/terminal.h"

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
    EndProgressLine(what_);
  }
}

void ProgressStep::Watch() {
  std::unique_lock lock(mutex_);
  if (!finished_.wait_for(lock, kQuietTime, [this] { return done_; })) {
    announced_ = true;
    BeginProgressLine(what_);
  }
}

}  // namespace quillon::cli
