// Which part of a picture the view paints, and that painting it gives the picture.
#include <gtest/gtest.h>
#include <QPainter>
#include <ostream>

#include "ui/imageview.h"
#include "ui/viewgeometry.h"

namespace quillon {
namespace {

// The fields are the geometry, the exposed widget rectangle, and the expected target and source.
// The << operator lets Google Test print a case by its name.
struct GeometryCase {
  const char* name;
  ViewGeometry geometry;
  QRect exposed;
  QRectF target;
  QRectF source;

  friend std::ostream& operator<<(std::ostream& out, const GeometryCase& k) {
    return out << k.name;
  }
};

class ViewGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

// The target is compared exactly. The source is compared with a tolerance because it comes from
// dividing by the scale, for example 700 / 0.3.
TEST_P(ViewGeometryTest, TargetAndSource) {
  const GeometryCase& c = GetParam();
  const QRectF target = c.geometry.TargetFor(c.exposed);
  EXPECT_EQ(target, c.target);
  const QRectF source = c.geometry.SourceFor(target);
  EXPECT_NEAR(source.left(), c.source.left(), 1e-9);
  EXPECT_NEAR(source.top(), c.source.top(), 1e-9);
  EXPECT_NEAR(source.width(), c.source.width(), 1e-9);
  EXPECT_NEAR(source.height(), c.source.height(), 1e-9);
}

// The geometry holds picture size, layout size, scale and fit. ScaledPart's source is the target
// over 0.3: 300 → 1000, 600 → 2000, 900 → 3000. ExposedBeyondPicture clips the target to the 100 ×
// 50 picture. An exposed area outside the picture, or an empty picture, gives empty rectangles.
// FitWide draws 320 × 160 at 0.5 as 160 × 80, centred at top (160 − 80) / 2 = 40. FitTall draws
// 100 × 400 at 0.4 as 40 × 160, at left 60. In Fit, the source is the whole picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewGeometryTest,
    ::testing::Values(
        GeometryCase{"NaturalWhole",
                     {{100, 80}, {100, 80}, 1.0, ViewFit::Natural},
                     {0, 0, 100, 80},
                     {0, 0, 100, 80},
                     {0, 0, 100, 80}},
        GeometryCase{"NaturalPart",
                     {{16040, 16040}, {16040, 16040}, 1.0, ViewFit::Natural},
                     {8000, 4000, 900, 700},
                     {8000, 4000, 900, 700},
                     {8000, 4000, 900, 700}},
        GeometryCase{"ScaledPart",
                     {{16040, 16040}, {4812, 4812}, 0.3, ViewFit::Natural},
                     {300, 600, 900, 700},
                     {300, 600, 900, 700},
                     {1000, 2000, 3000, 700.0 / 0.3}},
        GeometryCase{"ExposedBeyondPicture",
                     {{100, 50}, {200, 200}, 1.0, ViewFit::Natural},
                     {50, 20, 200, 200},
                     {50, 20, 50, 30},
                     {50, 20, 50, 30}},
        GeometryCase{"NothingExposed",
                     {{100, 50}, {100, 50}, 1.0, ViewFit::Natural},
                     {120, 0, 10, 10},
                     {},
                     {}},
        GeometryCase{
            "EmptyPicture", {{0, 0}, {100, 50}, 1.0, ViewFit::Natural}, {0, 0, 100, 50}, {}, {}},
        GeometryCase{"FitWide",
                     {{320, 160}, {160, 160}, 1.0, ViewFit::Fit},
                     {0, 0, 160, 160},
                     {0, 40, 160, 80},
                     {0, 0, 320, 160}},
        GeometryCase{"FitTall",
                     {{100, 400}, {160, 160}, 1.0, ViewFit::Fit},
                     {0, 0, 160, 160},
                     {60, 0, 40, 160},
                     {0, 0, 100, 400}}),
    [](const auto& p) { return std::string(p.param.name); });

// Alternating black and white 4-pixel squares, so any shift or scaling of the painted part shows.
QImage Checkerboard(int width, int height) {
  QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.setPixel(x, y, ((x / 4 + y / 4) % 2 == 0) ? 0xFF000000u : 0xFFFFFFFFu);
    }
  }
  return picture;
}

// The canvas starts transparent, so unpainted areas keep alpha 0. The translation maps the exposed
// rectangle's top-left to the canvas origin, because the view paints in widget coordinates.
QImage PaintView(const TImageView& view, const QRect& exposed) {
  QImage canvas(exposed.size(), QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  painter.translate(-exposed.topLeft());
  view.PaintVisiblePart(painter, exposed);
  return canvas;
}

TEST(ImageViewTest, AtScaleOneThePaintedPartIsThePicture) {
  const QImage picture = Checkerboard(64, 48);
  TImageView view;
  view.SetLayoutSize(picture.size());
  view.SetPicture(picture);
  const QRect exposed(8, 4, 40, 30);
  EXPECT_EQ(PaintView(view, exposed), picture.copy(exposed));
}

// The widget's size is the layout size times the scale: 1000 × 0.3 = 300 and 600 × 0.3 = 180.
// Returning to 1.0 restores the full size.
TEST(ImageViewTest, TheWidgetTakesTheLayoutSizeTimesTheScale) {
  TImageView view;
  view.SetLayoutSize({1000, 600});
  view.SetDisplayScale(0.3);
  EXPECT_EQ(view.size(), QSize(300, 180));
  view.SetDisplayScale(1.0);
  EXPECT_EQ(view.size(), QSize(1000, 600));
}

// A 200 × 100 picture at 0.5 covers 100 × 50, so (99, 49) is black, while x 101 or y 51 stays
// transparent inside the 300 × 300 layout.
TEST(ImageViewTest, ScaledDownThePictureFillsOnlyItsScaledArea) {
  QImage picture(200, 100, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::black);
  TImageView view;
  view.SetLayoutSize({300, 300});
  view.SetPicture(picture);
  view.SetDisplayScale(0.5);
  const QImage painted = PaintView(view, QRect(0, 0, 150, 150));
  EXPECT_EQ(painted.pixel(50, 25), 0xFF000000u);
  EXPECT_EQ(painted.pixel(99, 49), 0xFF000000u);
  EXPECT_EQ(qAlpha(painted.pixel(101, 20)), 0);
  EXPECT_EQ(qAlpha(painted.pixel(20, 51)), 0);
}

// At 0.3 a two-pixel wall spans 0.6 of a shown pixel. Each wall is sought within one pixel of (x +
// 1) × 0.3, truncated; for x = 10 that is pixels 2 to 4 on row 9. A grey value under 200 counts as
// visible.
TEST(ImageViewTest, ThinWallsStayVisibleWhenShrunk) {
  // Two-pixel walls every ten pixels, shown at the smallest display scale.
  QImage picture(1000, 60, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  for (int x = 10; x < 990; x += 10) {
    for (int y = 0; y < 60; ++y) {
      picture.setPixel(x, y, 0xFF000000u);
      picture.setPixel(x + 1, y, 0xFF000000u);
    }
  }
  TImageView view;
  view.SetLayoutSize(picture.size());
  view.SetPicture(picture);
  view.SetDisplayScale(0.3);
  const QImage painted = PaintView(view, QRect(QPoint(0, 0), view.size()));
  for (int x = 10; x < 990; x += 10) {
    const int centre = static_cast<int>((x + 1) * 0.3);
    int darkest = 255;
    for (int dx = -1; dx <= 1; ++dx) {
      darkest = std::min(darkest, qGray(painted.pixel(centre + dx, 9)));
    }
    EXPECT_LT(darkest, 200) << "wall at " << x;
  }
}

}  // namespace
}  // namespace quillon
