#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace quillon {

// A buffer of bytes for work that walks down many rows at once: aligned to
// and, where the system gives them on request, backed by huge pages, so that
// a walk down a column of a few megabytes does not miss the address cache at
// every row. The bytes are not set.
class PagedBuffer {
 public:
  explicit PagedBuffer(std::size_t size);

  uint8_t* data() { return bytes_.get(); }

 private:
  struct Free {
    void operator()(uint8_t* bytes) const;
  };
  std::unique_ptr<uint8_t[], Free> bytes_;
};

}  // namespace quillon
