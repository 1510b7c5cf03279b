/*
 * A two-level bitset of cell indices: one bit per cell, and one summary bit per 64-bit word that
 * has any bit set. Insert and Erase keep the summary in step, clearing a summary bit only when its
 * word empties. A search masks off the bits below its start in the first word, then uses the
 * summary to jump to the next non-empty word.
 */
#include "maze/hunt_candidates.h"

#include <algorithm>
#include <bit>

#include "maze/grid.h"

namespace quillon {

namespace {

constexpr int32_t kWordBits = 64;

constexpr int32_t WordsFor(int32_t bits) {
  return (bits + kWordBits - 1) / kWordBits;
}

// 1002001 cells, so 15657 cell words and 245 summary words.
constexpr int32_t kMaxCells = kGridCapacity * kGridCapacity;

uint64_t BitOf(int32_t index) {
  return uint64_t{1} << static_cast<uint32_t>(index % kWordBits);
}

// The bits of word at positions from..63.
uint64_t FromBit(uint64_t word, int32_t from) {
  return word & (~uint64_t{0} << static_cast<uint32_t>(from));
}

int32_t LowestBit(uint64_t word) {
  return static_cast<int32_t>(std::countr_zero(word));
}

}  // namespace

HuntCandidates::HuntCandidates()
    : cells_(static_cast<size_t>(WordsFor(kMaxCells))),
      summary_(static_cast<size_t>(WordsFor(WordsFor(kMaxCells)))) {}

void HuntCandidates::Reset(int32_t cellCount) {
  // Only the words an earlier live area could have touched need clearing.
  const int32_t words = WordsFor(std::max(cellCount_, cellCount));
  // Shrinking from 1002001 cells to 10 still clears all 15657 words the larger area may have set.
  std::fill_n(cells_.begin(), words, 0);
  std::fill_n(summary_.begin(), WordsFor(words), 0);
  cellCount_ = cellCount;
}

void HuntCandidates::Insert(int32_t index) {
  const int32_t word = index / kWordBits;
  cells_[static_cast<size_t>(word)] |= BitOf(index);
  summary_[static_cast<size_t>(word / kWordBits)] |= BitOf(word);
}

void HuntCandidates::Erase(int32_t index) {
  const int32_t word = index / kWordBits;
  uint64_t& bits = cells_[static_cast<size_t>(word)];
  bits &= ~BitOf(index);
  if (bits == 0) {
    // Index 130 sits in word 2, bit 2; its summary bit is bit 2 of summary word 0, cleared here
    // only once word 2 has no members left.
    summary_[static_cast<size_t>(word / kWordBits)] &= ~BitOf(word);
  }
}

bool HuntCandidates::Contains(int32_t index) const {
  return (cells_[static_cast<size_t>(index / kWordBits)] & BitOf(index)) != 0;
}

int32_t HuntCandidates::FirstFrom(int32_t start) const {
  const int32_t found = FirstAtOrAfter(start);
  // With no member at or after start, the search starts over from 0; -1 then means the set is
  // empty.
  return found >= 0 ? found : FirstAtOrAfter(0);
}

int32_t HuntCandidates::FirstAtOrAfter(int32_t start) const {
  // A start at or beyond the live area finds nothing, which also covers an area of zero cells.
  if (start >= cellCount_) {
    return -1;
  }
  const int32_t word = start / kWordBits;
  const uint64_t rest = FromBit(cells_[static_cast<size_t>(word)], start % kWordBits);
  if (rest != 0) {
    return word * kWordBits + LowestBit(rest);
  }
  const int32_t next = FirstWordAtOrAfter(word + 1);
  if (next < 0) {
    return -1;
  }
  return next * kWordBits + LowestBit(cells_[static_cast<size_t>(next)]);
}

int32_t HuntCandidates::FirstWordAtOrAfter(int32_t word) const {
  const int32_t words = WordsFor(cellCount_);
  if (word >= words) {
    return -1;
  }
  int32_t group = word / kWordBits;
  uint64_t bits = FromBit(summary_[static_cast<size_t>(group)], word % kWordBits);
  const int32_t groups = WordsFor(words);
  while (bits == 0) {
    if (++group >= groups) {
      return -1;
    }
    bits = summary_[static_cast<size_t>(group)];
  }
  return group * kWordBits + LowestBit(bits);
}

}  // namespace quillon
