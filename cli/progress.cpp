/*
 * Reports a long step on stderr. A watcher thread waits the quiet time and, only if the destructor
 * has not yet set done_, opens a progress line and adds the newest percent after each further
 * quiet time. The destructor joins the watcher before it reads announced_, then closes the line.
 */
#include "cli/progress.h"

#include "cli/terminal.h"

namespace quillon::cli {

ProgressStep::ProgressStep(QString what, std::chrono::milliseconds quietTime)
    : what_(std::move(what)), quietTime_(quietTime), watcher_([this] { Watch(); }) {}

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

ProgressCallback ProgressStep::Callback() {
  return [this](int percent) {
    percent_.store(percent, std::memory_order_relaxed);
    return true;
  };
}

void ProgressStep::AddPercent() {
  const int percent = percent_.load(std::memory_order_relaxed);
  // Percent -1 means nothing has been reported yet, and an unchanged value is added once, so 64
  // reported twice shows a single " 64%".
  if (percent >= 0 && percent != added_) {
    added_ = percent;
    AddToProgressLine(what_, QStringLiteral(" %1%").arg(percent));
  }
}

void ProgressStep::Watch() {
  std::unique_lock lock(mutex_);
  if (finished_.wait_for(lock, quietTime_, [this] { return done_; })) {
    return;
  }
  announced_ = true;
  BeginProgressLine(what_);
  AddPercent();
  while (!finished_.wait_for(lock, quietTime_, [this] { return done_; })) {
    AddPercent();
  }
}

}  // namespace quillon::cli
