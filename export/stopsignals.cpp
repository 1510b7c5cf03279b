/*
 * Holds the staged file paths in fixed static slots that a signal handler can reach without
 * allocating, together with a handshake between a stop and a commit. OutputFiles registers each
 * staged path and brackets target replacement with BeginCommit and EndCommit. StopDuringOutput
 * either unlinks every held file or, when a commit is under way, only records that the stop was
 * deferred.
 */
#include "export/stopsignals.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace quillon {

namespace {

constexpr std::size_t kSlots = 16;
constexpr std::size_t kLongestPath = 4096;

// kFilling covers the copy of a path, so RemoveStagedFiles, which only unlinks kHeld slots, never
// reads a half-written path.
enum SlotState : int { kFree = 0, kFilling = 1, kHeld = 2 };

struct Slot {
  std::atomic<int> state{kFree};
  char path[kLongestPath]{};
};

std::array<Slot, kSlots>& Slots() {
  static std::array<Slot, kSlots> slots;
  return slots;
}

// A stop and a commit announce themselves and then look at the other, both
// sequentially consistent, so at least one of them sees the other and gives way.
std::atomic<bool> stopping{false};
std::atomic<int> committers{0};
std::atomic<bool> deferred{false};

void RemoveStagedFiles() noexcept {
  for (Slot& slot : Slots()) {
    if (slot.state.load() == kHeld) {
      ::unlink(slot.path);
    }
  }
}

}  // namespace

bool StopDuringOutput() noexcept {
  stopping.store(true);
  // The stop is stored before committers is read, and BeginCommit does the opposite. So a commit
  // that got past its own check is always seen here.
  if (committers.load() > 0) {
    deferred.store(true);
    return false;
  }
  RemoveStagedFiles();
  return true;
}

bool StopWasDeferred() noexcept {
  return deferred.load();
}

namespace stopsignals_detail {

int RegisterStagedFile(const char* path) noexcept {
  const std::size_t length = std::strlen(path);
  // A path of 4096 bytes or more, with its terminator, gets no slot.
  if (length >= kLongestPath) {
    return -1;
  }
  for (std::size_t i = 0; i < kSlots; ++i) {
    Slot& slot = Slots()[i];
    int expected = kFree;
    if (slot.state.compare_exchange_strong(expected, kFilling)) {
      std::memcpy(slot.path, path, length + 1);
      slot.state.store(kHeld);
      return static_cast<int>(i);
    }
  }
  return -1;
}

void UnregisterStagedFile(int slot) noexcept {
  if (slot >= 0 && static_cast<std::size_t>(slot) < kSlots) {
    Slots()[static_cast<std::size_t>(slot)].state.store(kFree);
  }
}

bool BeginCommit() noexcept {
  committers.fetch_add(1);
  if (stopping.load()) {
    // Backs out at once, so a stop that has begun never waits on a commit that replaced nothing.
    committers.fetch_sub(1);
    return false;
  }
  return true;
}

void EndCommit() noexcept {
  committers.fetch_sub(1);
}

}  // namespace stopsignals_detail

}  // namespace quillon
