// Pictures that cannot be loaded: each reaches the error box with the file's
// name, and the crop window keeps everything it had.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <ostream>

#include "maze/engine.h"
#include "maze/failure.h"
#include "tests/support/pngchunks.h"
#include "tests/ui/cropsupport.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/cropcontrols.h"
#include "ui/imageview.h"
#include "ui/ufMainCrop.h"

namespace quillon {
namespace {

using testing::PngHeaderClaiming;
using testing::WindowSetFixture;

// Encodes a picture as PNG in memory, as the source for the truncated row.
QByteArray PngBytes(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

// Describes one kind of unreadable file. name labels the test, fileName is the name written to
// disk that the error must contain, and bytes builds the content anew on each call.
struct BadPicture {
  const char* name;
  const char* fileName;
  std::function<QByteArray()> bytes;
  // An empty reason passes the contains check for any error text.
  const char* reason;  // a word the error must give, or empty

  // Lets gtest print a row by its file name.
  friend std::ostream& operator<<(std::ostream& out, const BadPicture& k) {
    return out << k.fileName;
  }
};

// The last row claims 100000 x 100000 = 10^10 pixels, which is 10000 megapixels, and its error
// must say megapixels. The other rows ask for no reason word.
const BadPicture kBadPictures[] = {
    {"TruncatedPng", "cut.png",
     [] {
       // Half of a real 300 x 200 PNG: a valid start whose data stops early.
       const QByteArray whole = PngBytes(testing::GradientPhoto(300, 200));
       return whole.left(whole.size() / 2);
     },
     ""},
    {"ZeroBytes", "empty.png", [] { return QByteArray(); }, ""},
    {"TextNamedJpg", "notes.jpg",
     [] { return QByteArray("This is a shopping list, not a photo.\n"); }, ""},
    {"HeaderClaimsTenGigapixels", "huge.png", [] { return PngHeaderClaiming(100'000, 100'000); },
     "megapixels"},
};

class BadPictureTest : public ::testing::TestWithParam<BadPicture> {
 protected:
  // Each row starts with the main window shown and the engine's picture size set to 200 x 100.
  void SetUp() override {
    Windows().Form1->show();
    Engine().dims.pictureWidth = 200;
    Engine().dims.pictureHeight = 100;
  }
  Tfmaincrop* crop() const { return Windows().fmaincrop; }
  TForm1* form() const { return Windows().Form1; }
  // The dialog answer is queued before the click, because the click's load asks the dialog for its
  // path.
  void LoadThroughDialog(const QString& path) {
    fixture.dialogs.Answer(path);
    crop()->findChild<QPushButton*>(QStringLiteral("BT_loadmainimage"))->click();
  }
  QString BadFile() const {
    // Writes the row's bytes under the documents folder and returns the path, with the bytes built
    // fresh on each call.
    return testing::WriteBytes(fixture.DocumentsPath(), GetParam().fileName, GetParam().bytes());
  }

  WindowSetFixture fixture;
};

// Everything a load would change.
struct CropWindowState {
  QImage source;
  QImage original;
  QImage view;
  QImage shownView;
  QImage cells;
  CropRect crop;
  QRectF overlay;
  bool overlayVisible;
  QString pictureSize;
  bool pictureLoaded;

  // sourcePicture, cropViewPicture and cellPicture are called through a non-const reference, but
  // the state is only read.
  static CropWindowState Of(const TForm1& form, const Tfmaincrop& crop) {
    auto& mutableForm = const_cast<TForm1&>(form);
    const auto* overlay = crop.findChild<TCropShape*>(QStringLiteral("rect_microp"));
    return {mutableForm.sourcePicture(),
            form.Image_orgsrc()->Picture(),
            mutableForm.cropViewPicture(),
            crop.findChild<TCropView*>(QStringLiteral("Img_maincrop"))->Picture(),
            mutableForm.cellPicture(),
            crop.cropRect(),
            overlay->Placement(),
            overlay->isVisibleTo(&crop),
            crop.lb_miSize()->text(),
            crop.pictureLoaded()};
  }
  // Compares field by field, so a failure names the part that changed.
  void ExpectSame(const CropWindowState& other) const {
    EXPECT_EQ(source, other.source);
    EXPECT_EQ(original, other.original);
    EXPECT_EQ(view, other.view);
    EXPECT_EQ(shownView, other.shownView);
    EXPECT_EQ(cells, other.cells);
    EXPECT_EQ(crop, other.crop);
    EXPECT_EQ(overlay, other.overlay);
    EXPECT_EQ(overlayVisible, other.overlayVisible);
    EXPECT_EQ(pictureSize, other.pictureSize);
    EXPECT_EQ(pictureLoaded, other.pictureLoaded);
  }
};

TEST_P(BadPictureTest, AfterAGoodPictureReportsTheFileAndChangesNothing) {
  // A good 640 x 480 picture, a crop and the crop button (Button6), waited for, give every field a
  // value that a bad load could overwrite.
  LoadThroughDialog(
      testing::SavePicture(fixture.DocumentsPath(), "good.png", testing::GradientPhoto(640, 480)));
  crop()->SetCropRect({50, 40, 250, 140});
  crop()->findChild<QPushButton*>(QStringLiteral("Button6"))->click();
  testing::FinishWork();
  ASSERT_TRUE(fixture.errors.texts.isEmpty());
  const CropWindowState before = CropWindowState::Of(*form(), *crop());

  LoadThroughDialog(BadFile());

  // Exactly one error box must appear, naming the file and, where the row has one, the reason.
  ASSERT_EQ(fixture.errors.texts.size(), 1);
  EXPECT_TRUE(fixture.errors.texts[0].contains(GetParam().fileName))
      << fixture.errors.texts[0].toStdString();
  EXPECT_TRUE(fixture.errors.texts[0].contains(GetParam().reason))
      << fixture.errors.texts[0].toStdString();
  CropWindowState::Of(*form(), *crop()).ExpectSame(before);
}

TEST_P(BadPictureTest, AsTheFirstPictureLeavesTheWindowWithout) {
  LoadThroughDialog(BadFile());
  ASSERT_EQ(fixture.errors.texts.size(), 1);
  EXPECT_FALSE(crop()->pictureLoaded());
  EXPECT_TRUE(form()->sourcePicture().isNull());
  EXPECT_TRUE(form()->cropViewPicture().isNull());
  // The size label keeps its starting text.
  EXPECT_EQ(crop()->lb_miSize()->text(), "File Size");
  EXPECT_FALSE(crop()->findChild<TCropShape*>(QStringLiteral("rect_microp"))->isVisibleTo(crop()));
}

TEST_P(BadPictureTest, FromAStreamThrowsNamingIt) {
  QByteArray bytes = GetParam().bytes();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  try {
    // The name given for the stream must appear in the Failure, since there is no file name.
    crop()->LoadPictureFromStream(buffer, QStringLiteral("PNGIMAGE_9"));
    ADD_FAILURE() << "the picture was accepted";
  } catch (const Failure& failure) {
    EXPECT_TRUE(QString::fromUtf8(failure.what()).contains("PNGIMAGE_9")) << failure.what();
  }
  // A refused stream leaves no source picture behind.
  EXPECT_TRUE(form()->sourcePicture().isNull());
}

// Test names come from each row's name field.
INSTANTIATE_TEST_SUITE_P(Files, BadPictureTest, ::testing::ValuesIn(kBadPictures),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(BadPictureHeader, TheHugeHeaderIsAValidPngStart) {
  QByteArray bytes = PngHeaderClaiming(100'000, 100'000);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The reader takes the header as PNG and reads its full claimed size, so that row hands the
  // loader a picture whose size is readable.
  EXPECT_EQ(reader.format(), "png");
  EXPECT_EQ(reader.size(), QSize(100'000, 100'000));
}

}  // namespace
}  // namespace quillon
