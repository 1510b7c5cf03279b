#include "render/greyrows.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

namespace quillon {
namespace {

// Every grey value under every coverage, 65,536 pairs, as the painter lays
// them: black at that coverage over an opaque grey pixel. Its rounding is not
// plain rounding (a few pairs ending in .502 round down), so it is the
// painter that says what is right.
struct AllPairs {
  std::vector<uint8_t> grey;
  std::vector<uint8_t> remains;
  std::vector<uint8_t> painted;

  AllPairs() {
    QImage picture(256, 256, QImage::Format_ARGB32_Premultiplied);
    for (int g = 0; g < 256; ++g) {
      for (int r = 0; r < 256; ++r) {
        grey.push_back(static_cast<uint8_t>(g));
        remains.push_back(static_cast<uint8_t>(r));
        picture.setPixel(r, g, qRgb(g, g, g));
      }
    }
    // The painter's own blend: black with alpha a over a column blends as
    // black at coverage a does.
    QPainter painter(&picture);
    for (int r = 0; r < 256; ++r) {
      painter.fillRect(QRect(r, 0, 1, 256), QColor(0, 0, 0, 255 - r));
    }
    painter.end();
    for (int g = 0; g < 256; ++g) {
      for (int r = 0; r < 256; ++r) {
        painted.push_back(static_cast<uint8_t>(qRed(picture.pixel(r, g))));
      }
    }
  }
};

using Darken = std::function<void(uint8_t*, const uint8_t*, int)>;

struct Kernel {
  std::string name;
  Darken darken;
};

void PrintTo(const Kernel& k, std::ostream* out) {
  *out << k.name;
}

class DarkenGreyKernels : public ::testing::TestWithParam<Kernel> {};

TEST_P(DarkenGreyKernels, LeaveWhatThePainterLeavesForEveryPair) {
  const AllPairs pairs;
  std::vector<uint8_t> grey = pairs.grey;
  GetParam().darken(grey.data(), pairs.remains.data(), static_cast<int>(grey.size()));
  for (std::size_t k = 0; k < grey.size(); ++k) {
    ASSERT_EQ(grey[k], pairs.painted[k])
        << "grey " << int{pairs.grey[k]} << ", remains " << int{pairs.remains[k]};
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, DarkenGreyKernels,
                         ::testing::Values(Kernel{"Blocks", DarkenGreyBlocks},
                                           Kernel{"NarrowBlocks", DarkenGreyBlocksNarrow},
                                           Kernel{"AnyCount", DarkenGrey},
                                           Kernel{"OneByOne",
                                                  [](uint8_t* grey, const uint8_t* remains,
                                                     int count) {
                                                    for (int i = 0; i < count; ++i) {
                                                      grey[i] = Remaining(grey[i], remains[i]);
                                                    }
                                                  }}),
                         [](const ::testing::TestParamInfo<Kernel>& k) { return k.param.name; });

TEST(ExpandGreyRow, WritesOpaqueGreyPixelsAtAnyAlignment) {
  std::vector<uint8_t> grey(100);
  for (std::size_t k = 0; k < grey.size(); ++k) {
    grey[k] = static_cast<uint8_t>(k * 37);
  }
  for (const bool bypassCache : {false, true}) {
    for (int offset = 0; offset < 4; ++offset) {
      std::vector<uint32_t> pixels(104, 0x12345678U);
      ExpandGreyRow(grey.data(), pixels.data() + offset, 100, bypassCache);
      FinishBypassingCache();
      for (int k = 0; k < 100; ++k) {
        const uint32_t g = grey[k];
        ASSERT_EQ(pixels[offset + k], 0xFF000000U | g << 16 | g << 8 | g) << k;
      }
      EXPECT_EQ(pixels[offset + 100], 0x12345678U);
    }
  }
}

}  // namespace
}  // namespace quillon
