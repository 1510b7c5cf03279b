/*
 * FitBitmap is checked for the size it gives, for the sources and boxes it refuses, and for the
 * pixels it paints. The result keeps the source's proportions at the largest scale that fits the
 * box, with fractions cut off, and is always ARGB32. A source without pixels leaves the
 * destination as it was, while a box without room gives a null picture. The source stays
 * unchanged, and transparent parts come out white.
 */
#include <gtest/gtest.h>

#include "picture/ImageFunc2022.h"
#include "tests/picture/picturefixtures.h"

namespace quillon {
namespace {

struct FitCase {
  QSize source;
  QSize box;
  QSize expected;
};

TEST(FitBitmap, SizeKeepsProportionsAndTruncates) {
  // Scale is min(box width / source width, box height / source height), with products truncated:
  // 1000x500 into 489x605 scales by 0.489, so 244.5 becomes 244; 500x1000 scales by 0.605, so
  // 302.5 becomes 302; 3x7 into 10x10 scales by 10/7, so 4.28 becomes 4.
  const FitCase cases[] = {
      {{1000, 500}, {400, 400}, {400, 200}},  // reduced
      {{300, 200}, {600, 600}, {600, 400}},   // enlarged
      {{1000, 500}, {489, 605}, {489, 244}},  // the crop window's picture area at scale 1
      {{1000, 500}, {733, 907}, {733, 366}},  // ... and at scale 1.5
      {{500, 1000}, {489, 605}, {302, 605}}, {{3, 7}, {10, 10}, {4, 10}},
  };
  for (const FitCase& c : cases) {
    QImage source(c.source, QImage::Format_ARGB32);
    source.fill(fixtures::kBlue);
    QImage destination;
    FitBitmap(source, destination, c.box.width(), c.box.height());
    // The streamed source size names the failing case in the message.
    EXPECT_EQ(destination.size(), c.expected) << c.source.width() << "x" << c.source.height();
    EXPECT_EQ(destination.format(), QImage::Format_ARGB32);
  }
}

TEST(FitBitmap, SourceWithoutPixelsLeavesDestinationAlone) {
  // Each size has no pixels, whether one side or both are zero.
  for (const QSize& empty : {QSize(0, 0), QSize(1000, 0), QSize(0, 500)}) {
    QImage destination(7, 5, QImage::Format_ARGB32);
    destination.fill(fixtures::kGreen);
    // copy() makes a deep copy, so the snapshot cannot change through destination's data.
    const QImage before = destination.copy();
    FitBitmap(QImage(empty, QImage::Format_ARGB32), destination, 400, 400);
    EXPECT_EQ(destination, before);
  }
}

TEST(FitBitmap, ScalesSmoothlyOntoWhiteAndLeavesTheSource) {
  QImage source(40, 20, QImage::Format_ARGB32);
  source.fill(fixtures::kRed);
  // At a scale of 10, this one pixel covers destination pixels 0 to 9 in each direction.
  source.setPixel(0, 0, qRgba(0, 0, 0, 0));  // transparent: the white ground shows
  const QImage before = source.copy();
  QImage destination;
  FitBitmap(source, destination, 400, 400);
  ASSERT_EQ(destination.size(), QSize(400, 200));
  EXPECT_EQ(source, before);
  EXPECT_EQ(destination.pixel(200, 100), fixtures::kRed);
  // Pixel (1,1) lies inside the enlarged transparent pixel, so only the opaque white ground shows.
  EXPECT_EQ(destination.pixel(1, 1), 0xFFFFFFFFu);
  // Smooth scaling blends across the edge between red and white.
  const QRgb edge = destination.pixel(10, 1);
  EXPECT_EQ(qAlpha(edge), 255);
  EXPECT_EQ(qRed(edge), 255);
  EXPECT_GT(qGreen(edge), 0);
  EXPECT_LT(qGreen(edge), 255);
}

TEST(FitBitmap, BoxWithoutRoomGivesAnEmptyPicture) {
  QImage source(10, 10, QImage::Format_ARGB32);
  source.fill(fixtures::kRed);
  // Zero width, zero width with room in height, and negative sizes all count as no room.
  for (const QSize& box : {QSize(0, 0), QSize(0, 100), QSize(-5, -5)}) {
    QImage destination(3, 3, QImage::Format_ARGB32);
    FitBitmap(source, destination, box.width(), box.height());
    EXPECT_TRUE(destination.isNull());
  }
}

}  // namespace
}  // namespace quillon
