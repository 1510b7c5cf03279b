/*
 * Tests WallThickness against a table. The thickness is (h − h·tone/255 + s/4)·factor with h =
 * s/2, which falls linearly from 3s/4 at tone 0 to s/4 at tone 255. It is computed in double and
 * then narrowed to float. For example, s=20, tone 127 gives 10 − 1270/255 + 5 = 10.0196.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "render/renderer.h"

namespace quillon {
namespace {

struct ThicknessCase {
  int32_t cellSize;
  float factor;
  int32_t tone;
  double thickness;

  friend std::ostream& operator<<(std::ostream& out, const ThicknessCase& k) {
    return out << "s " << k.cellSize << ", f " << k.factor << ", t " << k.tone;
  }
};

class WallThicknessTable : public ::testing::TestWithParam<ThicknessCase> {};

TEST_P(WallThicknessTable, FallsLinearlyFromBlackToWhite) {
  const ThicknessCase& k = GetParam();
  // The tolerance of 5e-5 absorbs the table's rounding to four decimal places.
  EXPECT_NEAR(WallThickness(k.cellSize, k.tone, k.factor), k.thickness, 5e-5);
}

TEST_P(WallThicknessTable, IsTheDoubleResultNarrowedToFloat) {
  const ThicknessCase& k = GetParam();
  const double h = k.cellSize / 2.0;
  const double exact = (h - h * k.tone / 255.0 + k.cellSize / 4.0) * double{k.factor};
  // Equality is exact, so a float computation of the same formula would not pass.
  EXPECT_EQ(WallThickness(k.cellSize, k.tone, k.factor), static_cast<float>(exact));
}

INSTANTIATE_TEST_SUITE_P(
    Table, WallThicknessTable,
    ::testing::Values(ThicknessCase{20, 1.0F, 0, 15}, ThicknessCase{20, 1.0F, 127, 10.0196},
                      ThicknessCase{20, 1.0F, 255, 5}, ThicknessCase{20, 0.4F, 0, 6},
                      ThicknessCase{20, 0.4F, 127, 4.0078}, ThicknessCase{20, 0.4F, 255, 2},
                      ThicknessCase{5, 1.0F, 0, 3.75}, ThicknessCase{5, 1.0F, 127, 2.5049},
                      ThicknessCase{5, 1.0F, 255, 1.25}, ThicknessCase{40, 1.0F, 0, 30},
                      ThicknessCase{40, 1.0F, 127, 20.0392}, ThicknessCase{40, 1.0F, 255, 10}));

}  // namespace
}  // namespace quillon
