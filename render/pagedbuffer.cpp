/*
 * Allocates an uninitialized byte buffer with std::aligned_alloc and releases it with std::free
 * through the Free deleter. Buffers of 1 MiB or more are aligned to 2 MiB and, on Linux, advised
 * to use huge pages. Smaller buffers are aligned to a cache line.
 */
#include "render/pagedbuffer.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace quillon {

namespace {
constexpr std::size_t kHugePage = 2 * 1024 * 1024;
constexpr std::size_t kCacheLine = 64;
}  // namespace

PagedBuffer::PagedBuffer(std::size_t size) {
  // Small buffers are not worth a huge page of their own.
  const bool huge = size >= kHugePage / 2;
  const std::size_t alignment = huge ? kHugePage : kCacheLine;
  // aligned_alloc needs a size that is a multiple of the alignment. A size of 100 becomes 128, and
  // 0 becomes 64.
  const std::size_t rounded =
      (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment;
  auto* bytes = static_cast<uint8_t*>(std::aligned_alloc(alignment, rounded));
  if (bytes == nullptr) {
    throw std::bad_alloc();
  }
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (huge) {
    // Only advice; its result is ignored, and the buffer works with ordinary pages.
    madvise(bytes, rounded, MADV_HUGEPAGE);
  }
#endif
  bytes_.reset(bytes);
}

void PagedBuffer::Free::operator()(uint8_t* bytes) const {
  std::free(bytes);
}

}  // namespace quillon
