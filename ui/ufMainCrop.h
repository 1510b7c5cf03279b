#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "export/outputfiles.h"
#include "picture/cropgeometry.h"
#include "project/project.h"
#include "render/drawingoptions.h"

class QCheckBox;
class QIODevice;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace quillon {

class TCropShape;
class TCropView;
class TImageView;
struct Adjustments;

// The window where a photograph is loaded and cropped into the picture of one
// pixel per cell. The crop is kept in layout units of the picture control; the
// geometry lives in picture/cropgeometry.h and this window only forwards the
// mouse to it.
class Tfmaincrop : public QWidget {
  Q_OBJECT

 public:
  // Milliseconds on any steady scale; the preview throttle reads it.
  using Clock = std::function<qint64()>;

  explicit Tfmaincrop(QWidget* parent = nullptr);

  // "Project Size: %4d x %4d Pixels", each number right-aligned in four places.
  static QString ProjectSizeText(int pictureWidth, int pictureHeight);
  void SetProjectSize(int pictureWidth, int pictureHeight);

  // Both decode first and change nothing when that fails (Failure naming the
  // picture and the reason); then the photograph is shown, fitted into the
  // picture control, with the crop reset. A path where no file exists is
  // ignored. The caller sets pictureLoaded.
  void LoadPictureFromFile(const QString& path);
  void LoadPictureFromStream(QIODevice& stream,
                             const QString& name = QStringLiteral("the picture"));

  // The photograph's file, which no save may replace (none for a sample).
  QList<ProtectedInput> LoadedPhotoFile() const;

  bool pictureLoaded() const { return pictureLoaded_; }
  void setPictureLoaded(bool value) { pictureLoaded_ = value; }

  const CropRect& cropRect() const { return cropRect_; }
  const CropCorners& cropCorners() const { return cropCorners_; }
  // Sets the crop (layout units) and moves the overlay to it.
  void SetCropRect(const CropRect& rect);
  // After a maze of other proportions: the crop takes them about its centre
  // (RefitCropRect) and the preview follows. Nothing happens without a picture.
  void FitCropToProject();
  // The crop in pixels of the photograph: exactly as an opened project gave it
  // until the crop is changed here, then as the view's crop says.
  PixelRect CropInPhoto() const;

  PhotoSliders SliderPositions() const;

  // An opened project's photograph, shown as a loaded one, with its crop and
  // sliders; `used` when the maze's tones come from that crop (then the
  // crop's thumbnail shows it, as after "Use Crop").
  void ShowProjectPhoto(const QImage& photo, const PixelRect& cropInPhoto,
                        const PhotoSliders& sliders, bool used);
  // Back to no photograph at all, as at the start of a run.
  void ClearPicture();
  bool cornerDrag() const { return cornerDrag_; }
  bool moveDrag() const { return moveDrag_; }
  int cornerIndex() const { return cornerIndex_; }
  const QImage& cropPreview() const { return cropPreview_; }

  // Device pixels per layout unit of this window, read at each load; tests set
  // the value a high-density screen would report.
  double SceneScale() const;
  void SetSceneScaleOverride(std::optional<double> scale);
  // The scale the view's picture was made for.
  double ViewScale() const { return viewScale_; }

  void SetClock(Clock clock);

  // The adjustments the four sliders ask for now.
  Adjustments SliderAdjustments() const;
  // The tone rule and auto levels as the two check boxes ask for them now,
  // with the given wall thickness; remembered between runs.
  DrawingOptions ChosenDrawingOptions(float wallThicknessFactor) const;
  // Ticks the two check boxes as an opened project was drawn.
  void ShowToneChoices(ToneRule rule, bool autoLevels);

  // Event handlers, connected explicitly in the constructor.
  void FormCreate();
  void BT_loadmainimageClick();
  void btMaxsizeClick();
  void Button6Click();
  void Img_maincropMouseDown(Qt::MouseButton button, QPointF position);
  void Img_maincropMouseMove(QPointF position);
  void Img_maincropMouseUp(Qt::MouseButton button, QPointF position);
  void Img_maincropMouseLeave();
  void TrackBar_brChange();

  void PlaceCropOverlay();
  void UpdateCropPreview();
  // A slider change the preview dropped is shown once the interval has passed.
  bool TrailingPreviewPending() const;

  QLabel* lb_prjsize() const { return lb_prjsize_; }
  QLabel* lb_miSize() const { return lb_miSize_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildTopBar(QWidget* bar);
  void BuildSidePanel(QWidget* panel);
  void BuildToneChoices(QWidget* panel);
  void RememberToneChoices() const;
  void BuildOverlay();
  void ConnectHandlers();
  void PlaceControls();
  void ShowLoadedPicture(const QImage& photo);
  void ResetCrop(double fraction);
  ViewExtent ViewExtentNow() const;
  PixelRect CropInView() const;
  void ShowAdjustedPreview();
  void RequestUseCrop();
  void ShowCropThumbnail();
  void SetSliderPositions(const PhotoSliders& sliders);
  void TellSession() const;

  QWidget* topBar_ = nullptr;
  QWidget* sidePanel_ = nullptr;
  QPushButton* BT_loadmainimage_ = nullptr;
  QPushButton* btMaxsize_ = nullptr;
  QPushButton* Button6_ = nullptr;
  QLabel* lb_prjsize_ = nullptr;
  QLabel* lb_miSize_ = nullptr;
  TCropView* Img_maincrop_ = nullptr;
  TCropShape* rect_microp_ = nullptr;
  std::array<TCropShape*, 4> circles_{};
  TImageView* Image_maincropPV_ = nullptr;
  QSlider* TrackBar_br_ = nullptr;
  QSlider* TrackBar_co_ = nullptr;
  QSlider* TrackBar_sa_ = nullptr;
  QSlider* TrackBar_ex_ = nullptr;
  QCheckBox* cb_faithfulTones_ = nullptr;
  QCheckBox* cb_autoLevels_ = nullptr;

  bool pictureLoaded_ = false;
  QString loadedPhotoPath_;
  CropRect cropRect_;
  std::optional<PixelRect> cropInPhoto_;
  CropCorners cropCorners_{};
  bool cornerDrag_ = false;
  int cornerIndex_ = -1;
  bool moveDrag_ = false;
  CropPoint lastMousePoint_;
  QImage cropPreview_;
  QImage previewBitmap_;
  qint64 lastPreviewTime_ = 0;
  QTimer* trailingPreview_ = nullptr;
  Clock clock_;
  std::optional<double> sceneScaleOverride_;
  double viewScale_ = 1.0;
};

}  // namespace quillon
