#pragma once

#include <cstdint>
#include <vector>

namespace quillon {

// The cells a hunt may resume the walk from (visited, with an unvisited
// neighbour), numbered row by row. The generator keeps it up to date as it
// visits cells, so a hunt finds the first member at or after its random start
// without scanning the grid. Sized for the whole grid once, at construction.
class HuntCandidates {
 public:
  HuntCandidates();

  // Empties the set for a live area of cellCount cells (at most the grid's capacity).
  void Reset(int32_t cellCount);

  void Insert(int32_t index);
  void Erase(int32_t index);
  bool Contains(int32_t index) const;

  // The first member at or after start, wrapping round past the last cell to 0;
  // -1 when the set is empty.
  int32_t FirstFrom(int32_t start) const;

 private:
  int32_t FirstAtOrAfter(int32_t start) const;
  int32_t FirstWordAtOrAfter(int32_t word) const;

  // One bit per cell, and above it one bit per word of cells that has a member,
  // so that a search skips 4096 empty cells per summary bit.
  std::vector<uint64_t> cells_;
  std::vector<uint64_t> summary_;
  int32_t cellCount_ = 0;
};

}  // namespace quillon
