/*
 * Checks how BuildToneMap turns a pixel view into a ToneGrid indexed [column][row]. Each covered
 * cell gets the integer mean of red, green and blue, with alpha ignored. Cells inside the live
 * area but past the picture become 255, and cells outside the live area become 0. Each test builds
 * a Picture whose buffer holds only stride × height pixels, runs BuildToneMap into a grid often
 * prefilled with a marker value, and reads cells back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "maze/tonemap.h"

namespace quillon {
namespace {

// Builds dims for a live area of columns × rows, repeating both in the last two fields.
ProjectDims DimsOf(int32_t columns, int32_t rows) {
  return {columns, rows, 5, columns, rows};
}

// A picture stored in a buffer of exactly its own size (plus row padding when
// asked for), so that reading past it trips the address sanitizer.
struct Picture {
  // The view points into pixels, which is never resized, so the view stays valid for the Picture's
  // lifetime; padding pixels also start as fill.
  Picture(int width, int height, int stride, uint32_t fill)
      : pixels(static_cast<size_t>(stride) * static_cast<size_t>(height), fill),
        view{pixels.data(), width, height, stride} {}

  void Set(int x, int y, uint32_t argb) {
    // Row y starts at y × stride, not y × width, so padding pixels keep their fill.
    pixels[static_cast<size_t>(y) * static_cast<size_t>(view.stride) + static_cast<size_t>(x)] =
        argb;
  }

  std::vector<uint32_t> pixels;
  PixelView view;
};

// Prefilling shows which cells BuildToneMap overwrote.
std::unique_ptr<ToneGrid> ToneGridFilledWith(int32_t value) {
  auto tones = std::make_unique<ToneGrid>();
  tones->Fill(value);
  return tones;
}

struct PixelCase {
  const char* name;
  uint32_t argb;
  int32_t tone;

  friend std::ostream& operator<<(std::ostream& out, const PixelCase& k) { return out << k.name; }
};

class PixelToneTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelToneTest, IsThePlainMeanOfRedGreenAndBlue) {
  Picture picture(1, 1, 1, GetParam().argb);
  auto tones = std::make_unique<ToneGrid>();
  BuildToneMap(picture.view, DimsOf(1, 1), *tones);
  EXPECT_EQ((*tones)[0][0], GetParam().tone);
}

// Mixed is (10 + 20 + 31) / 3 = 61 / 3 = 20, and RemainderDropped is 2 / 3 = 0; both transparent
// cases show alpha has no effect.
INSTANTIATE_TEST_SUITE_P(Pixels, PixelToneTest,
                         ::testing::Values(PixelCase{"White", 0xFFFFFFFF, 255},
                                           PixelCase{"Black", 0xFF000000, 0},
                                           PixelCase{"PureRed", 0xFFFF0000, 85},
                                           PixelCase{"PureGreen", 0xFF00FF00, 85},
                                           PixelCase{"PureBlue", 0xFF0000FF, 85},
                                           PixelCase{"RemainderDropped", 0xFF010100, 0},
                                           PixelCase{"Mixed", 0xFF0A141F, 20},
                                           PixelCase{"TransparentWhite", 0x00FFFFFF, 255},
                                           PixelCase{"HalfTransparentRed", 0x80FF0000, 85}),
                         [](const auto& named) { return std::string(named.param.name); });

// Column 3, row 2 and the far cell lie outside the 3 × 2 live area, so they end at 0 despite the
// prefilled 77; 0x30 reads as 48.
TEST(BuildToneMapTest, ReadsPixelXYIntoCellXYAndZeroesTheRest) {
  Picture picture(3, 2, 3, 0xFF000000);
  picture.Set(2, 0, 0xFFFFFFFF);
  picture.Set(0, 1, 0xFF303030);
  auto tones = ToneGridFilledWith(77);
  BuildToneMap(picture.view, DimsOf(3, 2), *tones);
  EXPECT_EQ((*tones)[2][0], 255);
  EXPECT_EQ((*tones)[0][1], 48);
  EXPECT_EQ((*tones)[1][1], 0);
  EXPECT_EQ((*tones)[3][0], 0);
  EXPECT_EQ((*tones)[0][2], 0);
  EXPECT_EQ(tones->at({1000, 1000}), 0);
}

// Stride 5 leaves three white padding pixels per row, so reading with the width as stride would
// give 255 or another row's tone instead of 0 to 50.
TEST(BuildToneMapTest, HonoursTheStride) {
  Picture picture(2, 3, 5, 0xFFFFFFFF);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 2; ++x) {
      picture.Set(x, y, 0xFF000000 | static_cast<uint32_t>(10 * (y * 2 + x)) * 0x010101U);
    }
  }
  auto tones = std::make_unique<ToneGrid>();
  BuildToneMap(picture.view, DimsOf(2, 3), *tones);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 2; ++x) {
      EXPECT_EQ((*tones)[x][y], 10 * (y * 2 + x)) << x << "," << y;
    }
  }
}

// An empty live area writes no tone from the picture, so every one of the kCellCount prefilled
// 255s ends at 0.
TEST(BuildToneMapTest, NoLiveAreaLeavesEveryToneZero) {
  Picture picture(400, 400, 400, 0xFFFFFFFF);
  auto tones = ToneGridFilledWith(255);
  BuildToneMap(picture.view, DimsOf(0, 0), *tones);
  EXPECT_TRUE(std::all_of(tones->data(), tones->data() + ToneGrid::kCellCount,
                          [](int32_t tone) { return tone == 0; }));
}

struct SmallPictureCase {
  const char* name;
  int width;
  int height;

  friend std::ostream& operator<<(std::ostream& out, const SmallPictureCase& k) {
    return out << k.name;
  }
};

class SmallPictureTest : public ::testing::TestWithParam<SmallPictureCase> {};

// Covered cells read 0 from the black picture and uncovered live cells 255; column 6 lies outside
// the 6 × 5 area and stays 0.
TEST_P(SmallPictureTest, CellsBeyondThePictureAreWhite) {
  const ProjectDims dims = DimsOf(6, 5);
  const int width = GetParam().width;
  const int height = GetParam().height;
  Picture picture(width, height, width, 0xFF000000);
  PixelView view = picture.view;
  if (width == 0 || height == 0) {
    view.pixels = nullptr;  // an empty picture has no pixels at all
  }
  auto tones = ToneGridFilledWith(77);
  BuildToneMap(view, dims, *tones);
  for (int x = 0; x < dims.columns; ++x) {
    for (int y = 0; y < dims.rows; ++y) {
      const bool covered = x < width && y < height;
      EXPECT_EQ((*tones)[x][y], covered ? 0 : 255) << x << "," << y;
    }
  }
  EXPECT_EQ((*tones)[dims.columns][0], 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SmallPictureTest,
                         ::testing::Values(SmallPictureCase{"Narrower", 4, 5},
                                           SmallPictureCase{"Shorter", 6, 2},
                                           SmallPictureCase{"Smaller", 3, 3},
                                           SmallPictureCase{"Empty", 0, 0}),
                         [](const auto& named) { return std::string(named.param.name); });

// The refusal comes before any write, as the untouched 9 in cell 0,0 shows.
TEST(BuildToneMapTest, UnfitAreaIsRefused) {
  Picture picture(1, 1, 1, 0xFFFFFFFF);
  auto tones = ToneGridFilledWith(9);
  EXPECT_THROW(BuildToneMap(picture.view, DimsOf(5, 1002), *tones), std::invalid_argument);
  EXPECT_EQ((*tones)[0][0], 9);
}

}  // namespace
}  // namespace quillon
