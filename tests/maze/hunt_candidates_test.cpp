/*
 * Checks HuntCandidates as a set of cell indices below the size given to Reset. Insert and Erase
 * change membership and Contains tests it. FirstFrom returns the first member at or after a start
 * index, wrapping past the end to index 0, or -1 when the set is empty. Each test calls Reset
 * before anything else, and the last test checks that Reset also clears members lying beyond a
 * smaller new size.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "maze/grid.h"
#include "maze/hunt_candidates.h"

namespace quillon {
namespace {

// The largest area any set here is reset to; its last index, kFullGridCells - 1, is the highest
// member the cases insert.
constexpr int32_t kFullGridCells = kGridCapacity * kGridCapacity;

TEST(HuntCandidatesTest, EmptySetFindsNothing) {
  HuntCandidates set;
  set.Reset(100);
  EXPECT_EQ(set.FirstFrom(0), -1);
  EXPECT_EQ(set.FirstFrom(99), -1);
}

struct FindCase {
  int32_t cellCount;
  std::vector<int32_t> members;
  int32_t start;
  int32_t expected;

  friend std::ostream& operator<<(std::ostream& out, const FindCase& k) {
    out << k.cellCount << " cells, members";
    for (const int32_t member : k.members) {
      out << " " << member;
    }
    return out << ", from " << k.start;
  }
};

class HuntCandidatesFindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(HuntCandidatesFindTest, FindsFirstMemberAtOrAfterStartWrappingRound) {
  HuntCandidates set;
  set.Reset(GetParam().cellCount);
  for (const int32_t member : GetParam().members) {
    set.Insert(member);
  }
  EXPECT_EQ(set.FirstFrom(GetParam().start), GetParam().expected);
}

// Members sit on either side of multiples of 64 and 4096, so the search must cross those
// boundaries. In {0} from 9 nothing lies at or after 9, so the search wraps and finds 0; in {0, 9}
// from 9 it stops at 9 itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, HuntCandidatesFindTest,
    ::testing::Values(FindCase{10, {3}, 3, 3}, FindCase{10, {3}, 4, 3}, FindCase{10, {3, 7}, 4, 7},
                      FindCase{10, {0, 9}, 9, 9}, FindCase{10, {0}, 9, 0},
                      FindCase{200, {63, 64}, 64, 64}, FindCase{200, {63, 130}, 64, 130},
                      FindCase{kFullGridCells, {5, kFullGridCells - 1}, 6, kFullGridCells - 1},
                      FindCase{kFullGridCells, {5, 500000}, 500001, 5},
                      FindCase{kFullGridCells, {4095, 4096, 700000}, 4097, 700000}));

TEST(HuntCandidatesTest, ErasedMembersAreSkipped) {
  HuntCandidates set;
  set.Reset(10000);
  for (const int32_t member : {10, 70, 5000, 9999}) {
    set.Insert(member);
  }
  set.Erase(70);
  set.Erase(5000);
  EXPECT_FALSE(set.Contains(70));
  EXPECT_TRUE(set.Contains(10));
  // 70 and 5000 are erased, so from 11 the next member is 9999; once 9999 is erased too, the
  // search wraps round to 10.
  EXPECT_EQ(set.FirstFrom(11), 9999);
  set.Erase(9999);
  EXPECT_EQ(set.FirstFrom(11), 10);
}

TEST(HuntCandidatesTest, ResetForgetsMembersOfALargerArea) {
  HuntCandidates set;
  set.Reset(kFullGridCells);
  set.Insert(kFullGridCells - 1);
  set.Insert(20);
  // Shrinking to 10 and growing back must not bring back 20 or the last cell, both of which were
  // inserted while the larger area was in use.
  set.Reset(10);
  EXPECT_EQ(set.FirstFrom(0), -1);
  set.Reset(kFullGridCells);
  EXPECT_EQ(set.FirstFrom(0), -1);
}

}  // namespace
}  // namespace quillon
