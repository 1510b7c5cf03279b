#pragma once

#include <exception>
#include <functional>

namespace quillon {

// Told how far a long step has come, from 0 to 100 percent; returns false to
// ask the step to stop. Steps call it from the thread they run on, often
// enough (several times a second) for a progress bar and a Cancel button to
// feel immediate.
using ProgressCallback = std::function<bool(int percent)>;

// Thrown by a step whose progress callback asked it to stop. Whatever the step
// was making is dropped; what existed before it began is unchanged.
class Cancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "cancelled"; }
};

// Tells `progress`, when there is one, and throws Cancelled when it asks to stop.
inline void ReportProgress(const ProgressCallback& progress, int percent) {
  if (progress && !progress(percent)) {
    throw Cancelled();
  }
}

// The part of a whole step from `from` to `to` percent, for a step made of
// several: each part reports 0..100 and the whole moves on from `from` to
// `to`. Empty when `progress` is.
inline ProgressCallback ProgressPart(const ProgressCallback& progress, int from, int to) {
  if (!progress) {
    return {};
  }
  return [progress, from, to](int percent) { return progress(from + (to - from) * percent / 100); };
}

}  // namespace quillon
