#pragma once

#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quillon::cli {

// Says on stderr what the tool is doing when a step runs longer than about a
// second, so a big maze never looks like a hang; quick steps stay silent.
class ProgressStep {
 public:
  explicit ProgressStep(QString what);
  ~ProgressStep();

  ProgressStep(const ProgressStep&) = delete;
  ProgressStep& operator=(const ProgressStep&) = delete;

 private:
  void Watch();

  QString what_;
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  bool announced_ = false;
  std::thread watcher_;
};

}  // namespace quillon::cli
