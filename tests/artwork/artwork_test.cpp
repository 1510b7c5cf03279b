/*
 * Checks that the program icon and the start picture come out at the asked size, the same on every
 * call, and with their expected alpha and light–dark layout.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "artwork/programicon.h"
#include "artwork/startpicture.h"

namespace quillon {
namespace {

TEST(ProgramIcon, HasTheAskedSizeWithRoundedTransparentCorners) {
  for (const int size : {32, 64, 128, 256}) {
    const QImage icon = DrawProgramIcon(size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    // The corners fall outside the rounded shape and the centre lies inside it.
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
    EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0) << size;
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
  }
}

TEST(ProgramIcon, IsTheSameEveryTime) {
  EXPECT_EQ(DrawProgramIcon(128), DrawProgramIcon(128));
}

TEST(StartPicture, IsAFixedOpaquePatternOfLightAndDark) {
  const QImage picture = DrawStartPicture(320);
  ASSERT_EQ(picture.size(), QSize(320, 320));
  EXPECT_EQ(picture, DrawStartPicture(320));
  int dark = 0;
  int light = 0;
  // Samples every third pixel, 107 by 107 = 11449 points, counting grey below 96 as dark. The
  // picture needs more than 500 dark points and more light than dark.
  for (int y = 0; y < picture.height(); y += 3) {
    for (int x = 0; x < picture.width(); x += 3) {
      const QRgb pixel = picture.pixel(x, y);
      EXPECT_EQ(qAlpha(pixel), 255);
      (qGray(pixel) < 96 ? dark : light) += 1;
    }
  }
  EXPECT_GT(dark, 500);
  EXPECT_GT(light, dark);
}

}  // namespace
}  // namespace quillon
