#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "maze/progress.h"

namespace quillon::cli {

// Says on stderr what the tool is doing when a step runs longer than about a
// second, so a big maze never looks like a hang: "quillon-cli: drawing the
// maze... 31% 64% 97% done", the percent added about once a second for steps
// that report it through Callback(). Quick steps stay silent.
class ProgressStep {
 public:
  explicit ProgressStep(QString what,
                        std::chrono::milliseconds quietTime = std::chrono::seconds(1));
  ~ProgressStep();

  ProgressStep(const ProgressStep&) = delete;
  ProgressStep& operator=(const ProgressStep&) = delete;

  // Takes the step's progress in percent; never asks it to stop.
  ProgressCallback Callback();

 private:
  void Watch();
  void AddPercent();

  QString what_;
  std::chrono::milliseconds quietTime_;
  std::atomic<int> percent_{-1};
  int added_ = -1;
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  bool announced_ = false;
  std::thread watcher_;
};

}  // namespace quillon::cli
