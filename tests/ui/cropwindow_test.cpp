// The crop window: its controls, loading a photograph, the crop under the
// mouse, the throttled preview and "Use Crop".
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "maze/engine.h"
#include "picture/ImageFunc2022.h"
#include "picture/cellpicture.h"
#include "tests/ui/cropsupport.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/cropcontrols.h"
#include "ui/imageview.h"
#include "ui/ufMainCrop.h"

namespace quillon {
namespace {

using testing::FindControl;
using testing::SameCrop;
using testing::SendMouse;
using testing::WindowSetFixture;

// Shows the shared main form and gives the crop window a clock that reads the `now` field, so
// throttle tests move time by changing `now` instead of waiting.
class CropWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Windows().Form1->show();
    // The lambda reads `now` on every call, so a later `now += ...` takes effect at the next
    // slider change.
    crop()->SetClock([this] { return now; });
  }

  Tfmaincrop* crop() const { return Windows().fmaincrop; }
  TForm1* form() const { return Windows().Form1; }
  template <typename T>
  T* Find(const char* name) const {
    return FindControl<T>(crop(), name);
  }
  TCropView* view() const { return Find<TCropView>("Img_maincrop"); }

  // The project size sets the crop's proportions: 400 x 400 yields a square crop, while 100 x 50
  // and 200 x 100 yield a 2:1 crop.
  void SetProject(int pictureWidth, int pictureHeight) {
    Engine().dims.pictureWidth = pictureWidth;
    Engine().dims.pictureHeight = pictureHeight;
  }
  // Loads a photograph through "Load Pic" as the user would.
  void LoadPhoto(const QImage& photo, const QString& name = QStringLiteral("photo.png")) {
    // The picture is saved first, then its path is queued as the dialog's answer before the click
    // opens the dialog. The ASSERT leaves only this helper, not the calling test.
    const QString path = testing::SavePicture(fixture.DocumentsPath(), name, photo);
    fixture.dialogs.Answer(path);
    Find<QPushButton>("BT_loadmainimage")->click();
    ASSERT_TRUE(fixture.errors.texts.isEmpty()) << fixture.errors.texts.join('\n').toStdString();
  }
  // The 489 x 244 view of a 1000 x 500 photograph and a 200 x 100 project.
  void LoadWideView() {
    // The photo is fitted to the 489-wide view, so its height is 500 * 489 / 1000 = 244.5, which
    // is expected as 244 pixels.
    SetProject(200, 100);
    LoadPhoto(testing::GradientPhoto(1000, 500));
  }
  void UseCrop() {
    // Button6 is the control labelled "Use Crop" in the text table below.
    Find<QPushButton>("Button6")->click();
    testing::FinishWork();
  }
  // These call the window's handlers directly with view coordinates, bypassing Qt event dispatch.
  // MouseEventsOnThePictureControlDragAndPreview covers the real event path.
  void Press(QPointF at) { crop()->Img_maincropMouseDown(Qt::LeftButton, at); }
  void MoveTo(QPointF at) { crop()->Img_maincropMouseMove(at); }
  void Release(QPointF at) { crop()->Img_maincropMouseUp(Qt::LeftButton, at); }
  // Reads what the preview control shows, which can lag behind the stored cropPreview while a
  // slider change is throttled.
  QImage Preview() const { return Find<TImageView>("Image_maincropPV")->Picture(); }

  WindowSetFixture fixture;
  // Fake clock in milliseconds, moved by tests to cross or stay inside the 50 ms preview interval.
  qint64 now = 10'000;
};

TEST_F(CropWindowTest, PictureAreaLiesUnderTheTopBarLeftOfTheSidePanel) {
  EXPECT_EQ(crop()->windowTitle(), "Photo Loader and Cropper");
  EXPECT_EQ(crop()->size(), QSize(729, 654));
  // The view's bottom-right is at (488, 653) with size 489 x 605, so it starts at (0, 49) and runs
  // to the window's bottom edge, leaving 240 columns on the right.
  EXPECT_EQ(view()->size(), QSize(489, 605));
  EXPECT_EQ(view()->geometry().bottomRight(), QPoint(488, 653));
  auto* preview = Find<TImageView>("Image_maincropPV");
  EXPECT_EQ(preview->size(), QSize(196, 196));
  EXPECT_EQ(Find<QLabel>("Label1")->text(), "Crop Preview");
}

struct ControlText {
  const char* name;
  const char* text;

  friend std::ostream& operator<<(std::ostream& out, const ControlText& k) {
    return out << k.name << " \"" << k.text << "\"";
  }
};

class CropWindowTextTest : public CropWindowTest,
                           public ::testing::WithParamInterface<ControlText> {};

TEST_P(CropWindowTextTest, ShowsItsText) {
  QWidget* control = Find<QWidget>(GetParam().name);
  ASSERT_NE(control, nullptr);
  // A control that is not a push button is treated as a label.
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    EXPECT_EQ(button->text(), GetParam().text);
  } else {
    EXPECT_EQ(qobject_cast<QLabel*>(control)->text(), GetParam().text);
  }
}

// The control name becomes the test name, so each case can be run and reported on its own.
INSTANTIATE_TEST_SUITE_P(Controls, CropWindowTextTest,
                         ::testing::Values(ControlText{"BT_loadmainimage", "Load Pic"},
                                           ControlText{"btMaxsize", "Reset Crop Area"},
                                           ControlText{"Button6", "Use Crop"},
                                           ControlText{"lb_prjsize", "Mosaic Size"},
                                           ControlText{"lb_miSize", "File Size"},
                                           ControlText{"Label_br", "FMIE_Brightness"},
                                           ControlText{"Label_co", "FMIE_Contrast"},
                                           ControlText{"Label_sa", "FMIE_Saturation"},
                                           ControlText{"Label_ex", "FMIE_Exposure"}),
                         [](const auto& row) { return std::string(row.param.name); });

struct SliderLook {
  const char* name;
  int minimum;
  int maximum;
  int value;

  friend std::ostream& operator<<(std::ostream& out, const SliderLook& k) {
    return out << k.name << " " << k.minimum << " to " << k.maximum << " at " << k.value;
  }
};

class CropSliderTest : public CropWindowTest, public ::testing::WithParamInterface<SliderLook> {};

TEST_P(CropSliderTest, HasItsRangeAndStartValue) {
  auto* slider = Find<QSlider>(GetParam().name);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->orientation(), Qt::Horizontal);
  EXPECT_EQ(slider->minimum(), GetParam().minimum);
  EXPECT_EQ(slider->maximum(), GetParam().maximum);
  EXPECT_EQ(slider->value(), GetParam().value);
  EXPECT_TRUE(slider->hasTracking());
}

// Saturation starts at 100 on a 50 to 200 range, while the other three sliders are centred on 0.
INSTANTIATE_TEST_SUITE_P(Sliders, CropSliderTest,
                         ::testing::Values(SliderLook{"TrackBar_br", -50, 50, 0},
                                           SliderLook{"TrackBar_co", -50, 50, 0},
                                           SliderLook{"TrackBar_sa", 50, 200, 100},
                                           SliderLook{"TrackBar_ex", -100, 100, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

struct ProjectLabel {
  int width;
  int height;
  const char* text;

  friend std::ostream& operator<<(std::ostream& out, const ProjectLabel& k) {
    return out << k.width << " x " << k.height;
  }
};

// ProjectSizeText is static, so these cases need no window and use a plain parameterised test.
class ProjectSizeTextTest : public ::testing::TestWithParam<ProjectLabel> {};

TEST_P(ProjectSizeTextTest, PadsEachNumberToFourPlaces) {
  EXPECT_EQ(Tfmaincrop::ProjectSizeText(GetParam().width, GetParam().height), GetParam().text);
}

// Each number is right-aligned in four places: 10 becomes "  10", and the separating space gives
// three spaces after the colon.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ProjectSizeTextTest,
    ::testing::Values(ProjectLabel{10, 10, "Project Size:   10 x   10 Pixels"},
                      ProjectLabel{150, 150, "Project Size:  150 x  150 Pixels"},
                      ProjectLabel{400, 37, "Project Size:  400 x   37 Pixels"}));

TEST_F(CropWindowTest, BeforeAnyPictureTheOverlayIsHiddenAndReleasesDoNothing) {
  EXPECT_FALSE(crop()->pictureLoaded());
  EXPECT_FALSE(Find<TCropShape>("rect_microp")->isVisibleTo(crop()));
  for (const char* name : {"Circle0", "Circle1", "Circle2", "Circle3"}) {
    EXPECT_FALSE(Find<TCropShape>(name)->isVisibleTo(crop())) << name;
  }
  // Without a picture, a press and release produce no preview, neither stored nor shown.
  Press({10, 10});
  Release({10, 10});
  EXPECT_TRUE(crop()->cropPreview().isNull());
  EXPECT_TRUE(Preview().isNull());
}

TEST_F(CropWindowTest, LoadFitsThePhotographIntoTheViewAndCentresTheCrop) {
  SetProject(400, 400);
  LoadPhoto(testing::GradientPhoto(1000, 500));

  EXPECT_TRUE(crop()->pictureLoaded());
  EXPECT_EQ(form()->sourcePicture().size(), QSize(1000, 500));
  EXPECT_EQ(form()->Image_orgsrc()->Picture().size(), QSize(1000, 500));
  EXPECT_EQ(form()->cropViewPicture().size(), QSize(489, 244));
  EXPECT_EQ(view()->Picture(), form()->cropViewPicture());
  EXPECT_EQ(view()->PictureLayoutSize(), QSizeF(489, 244));
  EXPECT_EQ(crop()->lb_miSize()->text(), "Picture Size 1000x500 Pixels");
  // The expected crop is 90 % of the 244 view height (219.6), square for a 400 x 400 project and
  // centred: left (489 - 219.6) / 2 = 134.7, top (244 - 219.6) / 2 = 12.2.
  EXPECT_TRUE(SameCrop(crop()->cropRect(), {134.7f, 12.2f, 354.3f, 231.8f}, 0.01));
  // The open dialog offers the pictures first, then any file.
  ASSERT_EQ(fixture.dialogs.openRequests.size(), 1u);
  EXPECT_EQ(fixture.dialogs.openRequests[0].filter,
            "Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.webp *.tif *.tiff);;All Files (*)");
}

TEST_F(CropWindowTest, AWideProjectGetsAWideCrop) {
  SetProject(100, 50);
  LoadPhoto(testing::GradientPhoto(1000, 500));
  // A 2:1 project keeps the 219.6 height and doubles the width to 439.2, centred at (489 - 439.2)
  // / 2 = 24.9.
  EXPECT_TRUE(SameCrop(crop()->cropRect(), {24.9f, 12.2f, 464.1f, 231.8f}, 0.01));
}

TEST_F(CropWindowTest, TheOverlayCoversTheCropWithAHandleOnEachCorner) {
  LoadWideView();
  crop()->SetCropRect({100.5f, 50.25f, 300.5f, 150.25f});
  const QPointF origin = view()->pos();
  auto* overlay = Find<TCropShape>("rect_microp");
  EXPECT_TRUE(overlay->isVisibleTo(crop()));
  // The overlay is placed in window coordinates, so the view's position is added to the crop's
  // view coordinates.
  EXPECT_EQ(overlay->Placement(), QRectF(origin + QPointF(100.5, 50.25), QSizeF(200, 100)));
  EXPECT_EQ(overlay->Fill(), 0xFFFEF576u);
  EXPECT_DOUBLE_EQ(overlay->Opacity(), 0.4);
  const QPointF corners[] = {{100.5, 50.25}, {300.5, 50.25}, {300.5, 150.25}, {100.5, 150.25}};
  for (int k = 0; k < 4; ++k) {
    // Circle0 to Circle3 follow the order top-left, top-right, bottom-right, bottom-left, matching
    // the corners array.
    auto* circle = Find<TCropShape>(QStringLiteral("Circle%1").arg(k).toLatin1().constData());
    EXPECT_TRUE(circle->isVisibleTo(crop()));
    // Each handle is 25 units square, starting 13 units up and left of its corner, so it reaches
    // 12 units past it.
    EXPECT_EQ(circle->Placement(), QRectF(origin + corners[k] - QPointF(13, 13), QSizeF(25, 25)));
    EXPECT_EQ(circle->Fill(), 0xFF66CCFFu);
    EXPECT_DOUBLE_EQ(circle->Opacity(), 0.5);
    // Presses on a handle reach the picture control underneath.
    EXPECT_EQ(crop()->childAt((origin + corners[k]).toPoint()), view()) << k;
  }
}

// The press rules, on the 489 x 244 view.
struct PressCase {
  const char* name;
  CropRect crop;
  QPointF press;
  // cornerIndex is checked only when cornerDrag is expected; -1 fills the unchecked cases.
  bool cornerDrag;
  int cornerIndex;
  bool moveDrag;

  friend std::ostream& operator<<(std::ostream& out, const PressCase& k) { return out << k.name; }
};

class CropPressTest : public CropWindowTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(CropPressTest, GrabsACornerOrStartsAMove) {
  LoadWideView();
  crop()->SetCropRect(GetParam().crop);
  Press(GetParam().press);
  EXPECT_EQ(crop()->cornerDrag(), GetParam().cornerDrag);
  if (GetParam().cornerDrag) {
    EXPECT_EQ(crop()->cornerIndex(), GetParam().cornerIndex);
  }
  EXPECT_EQ(crop()->moveDrag(), GetParam().moveDrag);
}

// The cases pin the rules. A press 12 units from a corner on each axis grabs it, but 20 units
// along one axis does not. A corner wins over a move. When several corners are in reach, the
// highest index wins. The left edge counts as inside and the right edge as outside. A move starts
// only when the crop is wider and taller than 20.
INSTANTIATE_TEST_SUITE_P(
    Rules, CropPressTest,
    ::testing::Values(
        PressCase{"CornerWithinReachWinsOverMove", {100, 50, 300, 150}, {112, 62}, true, 0, false},
        PressCase{"TwentyUnitsAwayIsNotACorner", {100, 50, 300, 150}, {120, 50}, false, -1, true},
        PressCase{"EachCorner_TopRight", {100, 50, 300, 150}, {295, 55}, true, 1, false},
        PressCase{"EachCorner_BottomRight", {100, 50, 300, 150}, {310, 160}, true, 2, false},
        PressCase{"EachCorner_BottomLeft", {100, 50, 300, 150}, {90, 140}, true, 3, false},
        PressCase{"LaterOfTwoCornersWins", {100, 50, 130, 150}, {115, 52}, true, 1, false},
        PressCase{"LastOfFourCornersWins", {100, 50, 116, 58}, {108, 54}, true, 3, false},
        PressCase{"InsideStartsAMove", {100, 50, 300, 150}, {200, 100}, false, -1, true},
        PressCase{"RightEdgeIsOutside", {100, 50, 300, 150}, {300, 100}, false, -1, false},
        PressCase{"LeftEdgeIsInside", {100, 50, 300, 150}, {100, 100}, false, -1, true},
        PressCase{"TwentyWideDoesNotMove", {100, 50, 120, 150}, {110, 100}, false, -1, false},
        PressCase{"TwentyOneWideMoves", {100, 50, 121, 150}, {110, 100}, false, -1, true},
        PressCase{"TwentyHighDoesNotMove", {100, 50, 300, 70}, {200, 60}, false, -1, false},
        PressCase{"OutsideDoesNothing", {100, 50, 300, 150}, {400, 200}, false, -1, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CropWindowTest, DraggingACornerKeepsTheProportionsAndTheView) {
  LoadWideView();
  crop()->SetCropRect({100, 50, 300, 150});
  Press({300, 150});
  // The 2:1 crop follows the mouse's y: the bottom at 160 gives a height of 110, so the width is
  // 220 and the right edge lands at 320, not at the mouse's 400.
  MoveTo({400, 160});
  EXPECT_TRUE(SameCrop(crop()->cropRect(), {100, 50, 320, 160}));
  // At y 250, the expected crop is the one from the previous step.
  MoveTo({320, 250});  // the bottom is held at the view's 244
  EXPECT_TRUE(SameCrop(crop()->cropRect(), {100, 50, 320, 160}));
  EXPECT_EQ(crop()->cropCorners()[2].x, 320.0f);
  EXPECT_EQ(crop()->cropCorners()[2].y, 160.0f);
}

TEST_F(CropWindowTest, ACornerDraggedPastTheOppositeOneLeavesTheSmallestCrop) {
  LoadWideView();
  crop()->SetCropRect({100, 50, 300, 150});
  Press({300, 150});
  MoveTo({50, 20});
  // The crop stops at 16 x 8, the smallest size with the project's 2:1 proportions, anchored at
  // the untouched top-left corner.
  EXPECT_TRUE(SameCrop(crop()->cropRect(), {100, 50, 116, 58}));
  Release({50, 20});
  // At scene scale 1, the preview has one pixel per layout unit, so the 16 x 8 crop cuts a 16 x 8
  // picture.
  EXPECT_EQ(crop()->cropPreview().size(), QSize(16, 8));
}

TEST_F(CropWindowTest, ARefusedMoveIsDroppedAndTheNextStepCountsFromTheMouse) {
  LoadWideView();
  crop()->SetCropRect({100, 50, 320, 160});
  Press({200, 100});
  ASSERT_TRUE(crop()->moveDrag());
  // Moving right by 200 would put the right edge at 520, past the view's 489, so the whole step is
  // refused.
  MoveTo({400, 100});
  EXPECT_TRUE(SameCrop(crop()->cropRect(), {100, 50, 320, 160}));
  // The step is measured from the refused position 400, not from the press at 200: -10 moves the
  // crop to 90 .. 310.
  MoveTo({390, 100});
  EXPECT_TRUE(SameCrop(crop()->cropRect(), {90, 50, 310, 160}));
  MoveTo({390, 130});
  // A vertical step of +30 moves the top from 50 to 80 and the bottom from 160 to 190.
  EXPECT_TRUE(SameCrop(crop()->cropRect(), {90, 80, 310, 190}));
}

TEST_F(CropWindowTest, LeavingTheViewEndsTheDrag) {
  LoadWideView();
  crop()->SetCropRect({100, 50, 300, 150});
  Press({200, 100});
  crop()->Img_maincropMouseLeave();
  EXPECT_FALSE(crop()->moveDrag());
  // After the leave, moves no longer change the crop even though no release was sent.
  MoveTo({210, 100});
  EXPECT_TRUE(SameCrop(crop()->cropRect(), {100, 50, 300, 150}));
}

TEST_F(CropWindowTest, MouseEventsOnThePictureControlDragAndPreview) {
  LoadWideView();
  crop()->SetCropRect({100, 50, 300, 150});
  SendMouse(view(), QEvent::MouseButtonPress, {300, 150});
  SendMouse(view(), QEvent::MouseMove, {400, 160});
  SendMouse(view(), QEvent::MouseButtonRelease, {400, 160});
  EXPECT_TRUE(SameCrop(crop()->cropRect(), {100, 50, 320, 160}));
  EXPECT_FALSE(crop()->cornerDrag());
  // The expected preview is cut from the view picture in view pixels, which at scale 1 equal the
  // crop's units.
  const QImage expected = CutCropPicture(form()->cropViewPicture(), PixelRect{100, 50, 320, 160});
  EXPECT_EQ(crop()->cropPreview(), expected);
  EXPECT_EQ(Preview(), expected);
  EXPECT_EQ(Find<TCropShape>("rect_microp")->Placement(),
            QRectF(view()->pos() + QPointF(100, 50), QSizeF(220, 110)));
}

TEST_F(CropWindowTest, ResetCropAreaReturnsToTheCentredCrop) {
  SetProject(400, 400);
  LoadPhoto(testing::GradientPhoto(1000, 500));
  const CropRect afterLoad = crop()->cropRect();
  crop()->SetCropRect({10, 10, 60, 60});
  SetProject(100, 50);
  Find<QPushButton>("btMaxsize")->click();
  // Reset reads the project size at the time of the click, not at load, so the crop becomes the
  // 2:1 centred one.
  EXPECT_TRUE(SameCrop(crop()->cropRect(), {24.9f, 12.2f, 464.1f, 231.8f}, 0.01));
  SetProject(400, 400);
  Find<QPushButton>("btMaxsize")->click();
  // Compared exactly: resetting with the load-time project size reproduces the load-time rectangle
  // bit for bit.
  EXPECT_EQ(crop()->cropRect(), afterLoad);
}

TEST_F(CropWindowTest, ResetCropAreaWithoutAPictureDoesNothing) {
  Find<QPushButton>("btMaxsize")->click();
  EXPECT_EQ(crop()->cropRect(), CropRect{});
  EXPECT_FALSE(Find<TCropShape>("rect_microp")->isVisibleTo(crop()));
}

TEST_F(CropWindowTest, CancellingLoadPicChangesNothing) {
  // An empty answer stands for a cancelled dialog.
  fixture.dialogs.Answer(std::nullopt);
  Find<QPushButton>("BT_loadmainimage")->click();
  EXPECT_FALSE(crop()->pictureLoaded());
  EXPECT_TRUE(form()->sourcePicture().isNull());
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
}

TEST_F(CropWindowTest, APathWithoutAFileIsIgnoredButCountsAsLoaded) {
  fixture.dialogs.Answer(fixture.DocumentsPath() + "/no such photo.png");
  Find<QPushButton>("BT_loadmainimage")->click();
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  EXPECT_TRUE(form()->sourcePicture().isNull());
  // The size label keeps its initial text because no picture was read.
  EXPECT_EQ(crop()->lb_miSize()->text(), "File Size");
  EXPECT_TRUE(crop()->pictureLoaded());
}

TEST_F(CropWindowTest, ALoadWhitensTheCellPictureAndLeavesThePreview) {
  LoadWideView();
  // A release with no drag in progress still cuts a preview from the current crop.
  Release({0, 0});
  const QImage preview = crop()->cropPreview();
  UseCrop();
  ASSERT_EQ(form()->cellPicture().size(), QSize(200, 100));
  LoadPhoto(testing::HalfDarkPhoto(300, 300), "second.png");
  // After the second load, all 200 * 100 = 20000 cells are white.
  EXPECT_EQ(testing::CountPixels(form()->cellPicture(), 0xFFFFFFFF), 200 * 100);
  // Loading does not recut the preview, so it still shows the first photograph's crop.
  EXPECT_EQ(crop()->cropPreview(), preview);
}

// The preview follows the sliders at most once per 50 ms.
class PreviewThrottleTest : public CropWindowTest {
 protected:
  void SetUp() override {
    CropWindowTest::SetUp();
    LoadWideView();
    // Creates the unadjusted preview that the slider tests compare against.
    Release({0, 0});
    ASSERT_FALSE(crop()->cropPreview().isNull());
  }
  // Applies the current slider values to the stored preview, which is what the shown preview must
  // equal after a change is taken.
  QImage Adjusted() const {
    QImage expected;
    AdjustBitmap(crop()->cropPreview(), expected, crop()->SliderAdjustments());
    return expected;
  }
  QSlider* Slider(const char* name) const { return Find<QSlider>(name); }
};

TEST_F(PreviewThrottleTest, TheFirstChangeIsTaken) {
  // The first change is taken because no earlier change has been accepted.
  Slider("TrackBar_br")->setValue(30);
  EXPECT_EQ(Preview(), Adjusted());
  EXPECT_NE(Preview(), crop()->cropPreview());
}

struct ThrottleStep {
  // Negative values move the clock backwards.
  qint64 after;  // milliseconds after the accepted change, either direction
  bool taken;

  friend std::ostream& operator<<(std::ostream& out, const ThrottleStep& k) {
    return out << "after " << k.after << " ms, " << (k.taken ? "taken" : "dropped");
  }
};

class PreviewThrottleStepTest : public PreviewThrottleTest,
                                public ::testing::WithParamInterface<ThrottleStep> {};

TEST_P(PreviewThrottleStepTest, AChangeWithin50MsLeavesThePreview) {
  Slider("TrackBar_br")->setValue(30);
  const QImage accepted = Preview();
  now += GetParam().after;
  Slider("TrackBar_sa")->setValue(180);
  if (GetParam().taken) {
    EXPECT_EQ(Preview(), Adjusted());
    EXPECT_NE(Preview(), accepted);
  } else {
    EXPECT_EQ(Preview(), accepted);
  }
}

// The gap counts in both directions: 49 ms either way is dropped, while exactly 50 ms either way
// is taken.
INSTANTIATE_TEST_SUITE_P(Steps, PreviewThrottleStepTest,
                         ::testing::Values(ThrottleStep{0, false}, ThrottleStep{49, false},
                                           ThrottleStep{50, true}, ThrottleStep{51, true},
                                           ThrottleStep{-49, false}, ThrottleStep{-50, true}));

TEST_F(PreviewThrottleTest, ADroppedChangeIsShownOnceTheIntervalIsOver) {
  Slider("TrackBar_br")->setValue(30);
  const QImage accepted = Preview();
  now += 10;
  Slider("TrackBar_sa")->setValue(180);
  EXPECT_EQ(Preview(), accepted);
  // The dropped change is kept as pending instead of being discarded.
  EXPECT_TRUE(crop()->TrailingPreviewPending());
  // Waits in real time while processing events, up to one second, until the pending preview has
  // been shown.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !crop()->TrailingPreviewPending(); }, 1'000));
  EXPECT_EQ(Preview(), Adjusted());
  EXPECT_NE(Preview(), accepted);
}

TEST_F(PreviewThrottleTest, EachSliderReachesThePreviewAsAHundredth) {
  const struct {
    const char* name;
    int value;
  } changes[] = {
      {"TrackBar_br", -20}, {"TrackBar_co", 35}, {"TrackBar_sa", 60}, {"TrackBar_ex", 70}};
  for (const auto& change : changes) {
    // Each change comes 100 ms after the previous one, well past the interval, so every change is
    // taken.
    now += 100;
    Slider(change.name)->setValue(change.value);
    EXPECT_EQ(Preview(), Adjusted()) << change.name;
  }
  const Adjustments adjustments = crop()->SliderAdjustments();
  // Each slider value is divided by 100 as it stands: brightness -20 gives -0.2, and saturation 60
  // gives 0.6 even though the slider starts at 100. The comparisons are exact float equalities.
  EXPECT_EQ(adjustments.brightness, -0.2f);
  EXPECT_EQ(adjustments.contrast, 0.35f);
  EXPECT_EQ(adjustments.saturation, 0.6f);
  EXPECT_EQ(adjustments.exposure, 0.7f);
}

TEST_F(PreviewThrottleTest, UseCropReadsTheSlidersEvenWhenThePreviewDroppedTheChange) {
  Slider("TrackBar_br")->setValue(30);
  // Made at the same `now` as the brightness change, so it falls inside the 50 ms interval.
  Slider("TrackBar_ex")->setValue(-60);  // dropped by the preview
  UseCrop();
  // The expected cells are built from the source photo with the slider values in the order
  // brightness, contrast, saturation, exposure, which includes the exposure change the preview
  // dropped.
  const std::optional<QImage> expected =
      MakeCellPicture(form()->sourcePicture(), form()->cropViewPicture().width(), 1.0,
                      crop()->cropRect(), 200, 100, AdjustmentsFromSliders(30, 0, 100, -60));
  ASSERT_TRUE(expected.has_value());
  EXPECT_EQ(form()->cellPicture(), *expected);
}

struct CellCase {
  int pictureWidth;
  int pictureHeight;
  CropRect crop;

  friend std::ostream& operator<<(std::ostream& out, const CellCase& k) {
    return out << k.pictureWidth << "x" << k.pictureHeight << " cells, crop " << k.crop.left << ","
               << k.crop.top << " to " << k.crop.right << "," << k.crop.bottom;
  }
};

class UseCropTest : public CropWindowTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(UseCropTest, MakesOnePixelPerCellAndShowsItWithTheThumbnail) {
  testing::MakeSeededMaze(GetParam().pictureWidth, GetParam().pictureHeight, 6, 5);
  LoadPhoto(testing::GradientPhoto(1000, 500));
  crop()->SetCropRect(GetParam().crop);
  // Captured before Use Crop, so the check below shows the maze was redrawn.
  const QImage whiteMaze = form()->mazeBitmap();
  UseCrop();

  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  const QSize cells(GetParam().pictureWidth, GetParam().pictureHeight);
  EXPECT_EQ(form()->cellPicture().size(), cells);
  EXPECT_EQ(form()->Image_Ref()->Picture(), form()->cellPicture());
  // The thumbnail lays out one unit per cell.
  EXPECT_EQ(form()->Image_Ref()->LayoutSize(), cells);
  // The 12 x 45 case uses fractional edges, passed unchanged into the pixel rectangle that the
  // expected cut-out uses.
  const PixelRect inView{GetParam().crop.left, GetParam().crop.top, GetParam().crop.right,
                         GetParam().crop.bottom};
  EXPECT_EQ(form()->Image_cropsrc()->Picture(), CutCropPicture(form()->cropViewPicture(), inView));
  EXPECT_NE(form()->mazeBitmap(), whiteMaze);
  EXPECT_EQ(form()->Image1()->Picture(), form()->mazeBitmap());
}

INSTANTIATE_TEST_SUITE_P(Crops, UseCropTest,
                         ::testing::Values(CellCase{40, 20, {100, 50, 300, 150}},
                                           CellCase{40, 20, {0, 0, 16, 8}},
                                           CellCase{30, 30, {0, 0, 244, 244}},
                                           CellCase{12, 45, {300.5f, 10.25f, 310.5f, 47.75f}},
                                           // A crop of other proportions is stretched.
                                           CellCase{25, 25, {0, 0, 489, 244}}));

struct CollapseCase {
  int columns;
  int rows;
  QSize photo;
};

// Gives gtest a readable name for each case in failure output.
void PrintTo(const CollapseCase& row, std::ostream* os) {
  *os << row.columns << "x" << row.rows << " cells, " << row.photo.width() << "x"
      << row.photo.height() << " photo";
}

class CollapsedCropTest : public CropWindowTest,
                          public ::testing::WithParamInterface<CollapseCase> {};

// A corner dragged past the opposite one leaves the smallest crop the maze's
// proportions allow in this view; "Use Crop" then shows that part of the
// photograph, a light grey one here, in every cell.
TEST_P(CollapsedCropTest, UseCropShowsThePhotographUnderTheSmallestCrop) {
  testing::MakeSeededMaze(GetParam().columns, GetParam().rows, 5, 8);
  QImage light(GetParam().photo, QImage::Format_RGB32);
  light.fill(qRgb(210, 210, 210));
  LoadPhoto(light);
  const CropRect reset = crop()->cropRect();
  // The view's extent in layout units is its pixel size divided by the view scale.
  const ViewExtent view{form()->cropViewPicture().width() / crop()->ViewScale(),
                        form()->cropViewPicture().height() / crop()->ViewScale()};
  for (int corner = kTopLeft; corner <= kBottomLeft; ++corner) {
    SCOPED_TRACE(::testing::Message() << "corner " << corner);
    crop()->SetCropRect(reset);
    const CropPoint grabbed = CornersOf(reset)[static_cast<size_t>(corner)];
    // (corner + 2) % 4 gives the diagonally opposite corner: 0 pairs with 2 and 1 with 3.
    const CropPoint anchor = CornersOf(reset)[static_cast<size_t>((corner + 2) % 4)];
    Press({grabbed.x, grabbed.y});
    ASSERT_TRUE(crop()->cornerDrag());
    // Goes past the anchor by half the distance from the grabbed corner to the anchor, so the drag
    // crosses the opposite corner on both axes.
    const QPointF beyond{anchor.x + (anchor.x - grabbed.x) * 0.5,
                         anchor.y + (anchor.y - grabbed.y) * 0.5};
    MoveTo(beyond);
    Release(beyond);
    const CropRect smallest = crop()->cropRect();
    EXPECT_NEAR(std::min(smallest.width(), smallest.height()),
                MinimumCropSide(view, GetParam().columns, GetParam().rows), 1e-3);
    EXPECT_FALSE(crop()->cropPreview().isNull());
    UseCrop();
    ASSERT_EQ(form()->cellPicture().size(), QSize(GetParam().columns, GetParam().rows));
    int darkest = 255;
    for (int y = 0; y < GetParam().rows; ++y) {
      for (int x = 0; x < GetParam().columns; ++x) {
        darkest = std::min(darkest, qGray(form()->cellPicture().pixel(x, y)));
      }
    }
    // A light grey of 210 means no cell should fall below 200 once the smallest crop is used.
    EXPECT_GE(darkest, 200);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CollapsedCropTest,
    ::testing::Values(CollapseCase{10, 400, {1000, 500}}, CollapseCase{400, 10, {1000, 500}},
                      CollapseCase{10, 400, {500, 1500}}, CollapseCase{400, 10, {500, 1500}},
                      CollapseCase{20, 20, {1000, 500}}, CollapseCase{100, 30, {500, 1500}}),
    [](const ::testing::TestParamInfo<CollapseCase>& row) {
      const QSize photo = row.param.photo;
      // Columns, rows and photo orientation together keep each of the six test names unique.
      return std::to_string(row.param.columns) + "x" + std::to_string(row.param.rows) +
             (photo.width() > photo.height() ? "OnLandscape" : "OnPortrait");
    });

TEST_F(CropWindowTest, UseCropWithoutAPictureKeepsTheCellPictureAndRedraws) {
  testing::MakeSeededMaze(20, 20, 6, 3);
  UseCrop();
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  // Without a picture, no cell picture is made, yet the maze is still shown.
  EXPECT_TRUE(form()->cellPicture().isNull());
  EXPECT_EQ(form()->Image1()->Picture(), form()->mazeBitmap());
}

// At 150 % the view has half as many pixels again, but the crop, kept in
// layout units, covers the same part of the photograph.
TEST_F(CropWindowTest, AtSceneScaleOneAndAHalfTheCropIsTheSameRegion) {
  SetProject(200, 100);
  crop()->SetSceneScaleOverride(1.0);
  LoadPhoto(testing::GradientPhoto(1000, 500));
  const CropRect cropAtOne = crop()->cropRect();
  UseCrop();
  const QImage cellsAtOne = form()->cellPicture();

  crop()->SetSceneScaleOverride(1.5);
  LoadPhoto(testing::GradientPhoto(1000, 500), "again.png");
  // At 1.5, the view picture is 489 * 1.5 = 733.5, expected as 733 pixels wide, and 244 * 1.5 =
  // 366 high. In layout units, the width is 733 / 1.5 = 488.67.
  EXPECT_EQ(form()->cropViewPicture().size(), QSize(733, 366));
  EXPECT_NEAR(view()->PictureLayoutSize().width(), 488.67, 0.01);
  // The crop is compared in layout units with a 0.5 tolerance, and the cells may differ by up to 3
  // per channel from resampling at the other scale.
  EXPECT_TRUE(SameCrop(crop()->cropRect(), cropAtOne, 0.5));
  UseCrop();
  EXPECT_LE(testing::LargestChannelDifference(form()->cellPicture(), cellsAtOne), 3);

  // The preview is cut from view pixels: one and a half per unit.
  Release({0, 0});
  EXPECT_EQ(crop()->cropPreview().width(),
            static_cast<int>(std::nearbyint(crop()->cropRect().width() * 1.5)));
  // A corner reaches the view's edge in layout units, not in pixels.
  Press({crop()->cropRect().right, crop()->cropRect().bottom});
  MoveTo({1000, 1000});
  // The drag toward (1000, 1000) is held by the layout extent, 488.67 by 244, and still reaches
  // past 480, so it is not held at a pixel count.
  EXPECT_LE(crop()->cropRect().right, 488.67f);
  EXPECT_LE(crop()->cropRect().bottom, 244.0f);
  EXPECT_GT(crop()->cropRect().right, 480.0f);
}

}  // namespace
}  // namespace quillon
