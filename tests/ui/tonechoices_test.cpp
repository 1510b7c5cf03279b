// The crop window's "Faithful tones" and "Auto levels": remembered between
// runs, applied by "Use Crop" and "Wall Thickness", followed by the Gerber file.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSlider>

#include "export/boardtones.h"
#include "export/gerberfile.h"
#include "maze/engine.h"
#include "render/renderer.h"
#include "tests/ui/cropsupport.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/imageview.h"
#include "ui/ufMainCrop.h"
#include "ui/ufPCB.h"
#include "ui/usersettings.h"

namespace quillon {
namespace {

using testing::FindControl;
using testing::WindowSetFixture;

// Each test starts with the windows shown and a seeded 24 × 18 maze of 10-pixel cells. The picture
// width and height in the dimensions are then set to 24 and 18.
class ToneChoicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form()->show();
    testing::MakeSeededMaze(24, 18, 10, 11);
    Engine().dims.pictureWidth = 24;
    Engine().dims.pictureHeight = 18;
  }

  Tfmaincrop* crop() const { return Windows().fmaincrop; }
  TForm1* form() const { return Windows().Form1; }
  QCheckBox* Box(const char* name) const { return FindControl<QCheckBox>(crop(), name); }
  QCheckBox* faithful() const { return Box("cb_faithfulTones"); }
  QCheckBox* autoLevels() const { return Box("cb_autoLevels"); }

  // Writes a 600 × 450 half-dark photo into the temporary Documents folder and queues its path, so
  // the load button's open dialog returns it.
  void LoadPhoto() {
    const QString path = testing::SavePicture(fixture.DocumentsPath(), QStringLiteral("p.png"),
                                              testing::HalfDarkPhoto(600, 450));
    fixture.dialogs.Answer(path);
    FindControl<QPushButton>(crop(), "BT_loadmainimage")->click();
  }
  void UseCrop() { FindControl<QPushButton>(crop(), "Button6")->click(); }
  void SetWallSlider(int position) {
    FindControl<QSlider>(form(), "TrackBar2")->setValue(position);
  }
  // The maze of the engine as the options draw it now.
  static QImage DrawnWith(const DrawingOptions& options) {
    QImage picture;
    RenderMaze(picture, Engine(), options);
    return picture;
  }

  WindowSetFixture fixture;
};

// Placement is checked by geometry: each box lies between the exposure slider's bottom and the Use
// Crop button's top.
TEST_F(ToneChoicesTest, BothSitBesideTheAdjustmentsUncheckedAtFirst) {
  EXPECT_EQ(faithful()->text(), QStringLiteral("Faithful tones"));
  EXPECT_EQ(autoLevels()->text(), QStringLiteral("Auto levels"));
  EXPECT_FALSE(faithful()->isChecked());
  EXPECT_FALSE(autoLevels()->isChecked());
  // Below the exposure slider, above "Use Crop".
  const QWidget* exposure = FindControl<QSlider>(crop(), "TrackBar_ex");
  const QWidget* useCrop = FindControl<QPushButton>(crop(), "Button6");
  for (const QCheckBox* box : {faithful(), autoLevels()}) {
    EXPECT_GE(box->geometry().top(), exposure->geometry().bottom());
    EXPECT_LE(box->geometry().bottom(), useCrop->geometry().top());
  }
}

// A newly built crop window reads the stored choices. The inner scope builds and destroys one
// window before the second is made. The QSettings read shows each tick is written to the settings
// file at once.
TEST_F(ToneChoicesTest, AreRememberedForTheNextRun) {
  faithful()->setChecked(true);
  autoLevels()->setChecked(true);
  {
    Tfmaincrop nextRun;
    EXPECT_TRUE(FindControl<QCheckBox>(&nextRun, "cb_faithfulTones")->isChecked());
    EXPECT_TRUE(FindControl<QCheckBox>(&nextRun, "cb_autoLevels")->isChecked());
  }
  faithful()->setChecked(false);
  Tfmaincrop afterThat;
  EXPECT_FALSE(FindControl<QCheckBox>(&afterThat, "cb_faithfulTones")->isChecked());
  EXPECT_TRUE(FindControl<QCheckBox>(&afterThat, "cb_autoLevels")->isChecked());
  // Already in the file, not only in memory.
  const QSettings onDisk(fixture.SettingsPath(), QSettings::IniFormat);
  EXPECT_FALSE(onDisk.value(QStringLiteral("drawing/faithfulTones")).toBool());
  EXPECT_TRUE(onDisk.value(QStringLiteral("drawing/autoLevels")).toBool());
}

// Default options draw the classic picture. Ticking a box alone leaves the bitmap unchanged; the
// next Use Crop redraws with Faithful tones. The shown picture must be that same image.
TEST_F(ToneChoicesTest, UseCropDrawsWithTheChoicesAndTickingAloneRedrawsNothing) {
  LoadPhoto();
  UseCrop();
  const QImage classic = form()->mazeBitmap();
  ASSERT_EQ(classic, DrawnWith({}));

  faithful()->setChecked(true);
  EXPECT_EQ(form()->mazeBitmap(), classic);

  UseCrop();
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  const QImage faithfulMaze = form()->mazeBitmap();
  EXPECT_NE(faithfulMaze, classic);
  EXPECT_EQ(faithfulMaze, DrawnWith({1.0F, ToneRule::Faithful, false}));
  EXPECT_EQ(form()->Image1()->Picture(), faithfulMaze);
}

// The slider's value over 20 gives the wall thickness: 14 is 0.7 and 16 is 0.8. Each slider move
// redraws with the boxes as ticked at that moment, and the third option field follows Auto levels.
TEST_F(ToneChoicesTest, WallThicknessRedrawsWithTheChoicesOfNow) {
  LoadPhoto();
  UseCrop();
  autoLevels()->setChecked(true);
  faithful()->setChecked(true);
  SetWallSlider(14);  // 0.7
  EXPECT_EQ(form()->mazeBitmap(), DrawnWith({0.7F, ToneRule::Faithful, true}));
  faithful()->setChecked(false);
  SetWallSlider(16);  // 0.8
  EXPECT_EQ(form()->mazeBitmap(), DrawnWith({0.8F, ToneRule::Classic, true}));
}

// The Gerber file is built from the options used in the last Use Crop drawing, not from the box as
// it is now ticked.
TEST_F(ToneChoicesTest, TheGerberFileFollowsThePictureAsDrawn) {
  LoadPhoto();
  faithful()->setChecked(true);
  UseCrop();
  // Ticked off after the drawing: the file still follows the picture.
  faithful()->setChecked(false);
  const QString path = fixture.DocumentsPath() + QStringLiteral("/board.gbr");
  fixture.dialogs.Answer(path);
  FindControl<QPushButton>(Windows().FPCB, "Button1")->click();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const DrawingOptions drawn{1.0F, ToneRule::Faithful, false};
  EXPECT_EQ(file.readAll(), BuildGerberFile(Engine(), BoardStrokesFor(Engine(), drawn), false));
}

}  // namespace
}  // namespace quillon
