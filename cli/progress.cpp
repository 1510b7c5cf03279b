#include "cli/progress.h"

namespace quillon::cli {

ProgressStep::ProgressStep(QString what, std::FILE* out, std::chrono::milliseconds quietTime)
    : what_(std::move(what)), out_(out), quietTime_(quietTime), watcher_([this] { Watch(); }) {}

ProgressStep::~ProgressStep() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  finished_.notify_one();
  watcher_.join();
  if (announced_) {
    std::fprintf(out_, " done\n");
    std::fflush(out_);
  }
}

ProgressCallback ProgressStep::Callback() {
  return [this](int percent) {
    percent_.store(percent, std::memory_order_relaxed);
    return true;
  };
}

void ProgressStep::PrintPercent() {
  const int percent = percent_.load(std::memory_order_relaxed);
  if (percent >= 0 && percent != printed_) {
    printed_ = percent;
    std::fprintf(out_, " %d%%", percent);
  }
  std::fflush(out_);
}

void ProgressStep::Watch() {
  std::unique_lock lock(mutex_);
  if (finished_.wait_for(lock, quietTime_, [this] { return done_; })) {
    return;
  }
  announced_ = true;
  std::fprintf(out_, "quillon-cli: %s...", qPrintable(what_));
  PrintPercent();
  while (!finished_.wait_for(lock, quietTime_, [this] { return done_; })) {
    PrintPercent();
  }
}

}  // namespace quillon::cli
