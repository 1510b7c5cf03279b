/*
 * Runs the photo loading and cropping tool window. A photo read from a file, a stream or a project
 * is fitted into the picture control and covered by a translucent crop rectangle with four corner
 * handles, which mouse drags resize or move. Four sliders adjust a small crop preview that is
 * throttled by a clock and a single-shot timer, and "Use Crop" queues work that turns the crop
 * into the cell picture and redraws the maze. The photo, view picture, cell picture and session
 * belong to the main form; cropRect_ is in view coordinates.
 */
#include "ui/ufMainCrop.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QIODevice>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "maze/engine.h"
#include "maze/failure.h"
#include "picture/ImageFunc2022.h"
#include "picture/cellpicture.h"
#include "picture/photofile.h"
#include "render/renderer.h"
#include "ui/Unit1.h"
#include "ui/backgroundwork.h"
#include "ui/busycursor.h"
#include "ui/commandbutton.h"
#include "ui/commandkeys.h"
#include "ui/cropcontrols.h"
#include "ui/errorbox.h"
#include "ui/filedialogs.h"
#include "ui/imageview.h"
#include "ui/mazework.h"
#include "ui/rememberedfolders.h"
#include "ui/usersettings.h"
#include "ui/windowset.h"

namespace quillon {
namespace {

// The picture control fills what the top bar and the side panel leave: 489 x
// 605 of the 729 x 654 client area.
constexpr int kTopBarHeight = 49;
// The side panel sits at the window's right edge with this fixed width; the picture control takes
// the rest below the top bar.
constexpr int kSidePanelWidth = 240;

// Fill colours of the crop rectangle and corner handles; how see-through they look comes from the
// opacity passed with each.
constexpr QRgb kOverlayFill = 0xFFFEF576;
constexpr double kOverlayOpacity = 0.4;
constexpr QRgb kHandleFill = 0xFF66CCFF;
constexpr double kHandleOpacity = 0.5;
// A handle's top-left corner lies 13 px up and left of its crop corner, so the centre of each 25
// px handle is half a pixel up and left of the corner itself.
constexpr double kHandleSize = 25.0;
// A handle's top-left corner lies this far up and left of its crop corner.
constexpr double kHandleOffset = 13.0;

// Slider changes closer together than this are dropped by the preview.
constexpr qint64 kPreviewIntervalMs = 50;

// What "Load Pic" offers first; "All Files" follows for anything else the
// decoders read.
const QString kPhotoFilter =
    QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.webp *.tif *.tiff);;All Files (*)");

const QString kUseCropKind = QStringLiteral("use crop");

// Where photos usually are, before one has been loaded; the dialog's own
// choice when the user has no such folder.
QString PicturesFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return QFileInfo(pictures).isDir() ? pictures : QString();
}

// Side panel controls start 22 px in and are 196 px wide, which leaves the same 22 px on the right
// of the 240 px panel.
constexpr int kSideLeft = 22;
constexpr int kSideWidth = 196;

// Where the tone choices are remembered.
const QString kFaithfulTonesKey = QStringLiteral("drawing/faithfulTones");
const QString kAutoLevelsKey = QStringLiteral("drawing/autoLevels");

QCheckBox* AddCheckBox(QWidget* parent, const char* name, const QString& caption, bool checked,
                       int top) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(checked);
  box->setGeometry(kSideLeft, top, kSideWidth, 20);
  return box;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(at);
  button->setAutoDefault(false);
  return button;
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& at) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(at);
  return label;
}

// A labelled slider in the side panel; returns the slider.
QSlider* AddSlider(QWidget* parent, const char* name, const char* labelName, const QString& label,
                   int minimum, int maximum, int value, int top) {
  // The caption takes 17 px and the slider sits 19 px below top, so each block needs 41 px; the
  // panel places the blocks 52 px apart. A page step of one makes a click on the groove move a
  // single step.
  AddLabel(parent, labelName, label, QRect(kSideLeft, top, kSideWidth, 17));
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setObjectName(QString::fromLatin1(name));
  slider->setRange(minimum, maximum);
  slider->setValue(value);
  slider->setSingleStep(1);
  slider->setPageStep(1);
  slider->setGeometry(kSideLeft, top + 19, kSideWidth, 22);
  return slider;
}

qint64 MillisecondsNow() {
  return QDateTime::currentMSecsSinceEpoch();
}

// Every caller dereferences the main form's pointer, so the main form must exist before this
// window touches it.
TForm1& Form() {
  return *Windows().Form1;
}

// The shapes are children of this window, not of the picture control, so view coordinates are
// shifted by the control's position.
QRectF ShapeRect(QPointF origin, double left, double top, double width, double height) {
  return {origin.x() + left, origin.y() + top, width, height};
}

}  // namespace

// The builders create the widgets that ConnectHandlers then connects, so they must run first;
// FormCreate resets the crop state last.
Tfmaincrop::Tfmaincrop(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("fmaincrop"));
  setWindowTitle(QStringLiteral("Photo Loader and Cropper"));
  resize(729, 654);

  topBar_ = new QWidget(this);
  topBar_->setObjectName(QStringLiteral("Panel1"));
  sidePanel_ = new QWidget(this);
  sidePanel_->setObjectName(QStringLiteral("Panel2"));
  Img_maincrop_ = new TCropView(this);
  Img_maincrop_->setObjectName(QStringLiteral("Img_maincrop"));
  BuildTopBar(topBar_);
  BuildSidePanel(sidePanel_);
  BuildOverlay();
  PlaceControls();
  // This single-shot timer shows the last slider change once the throttling interval has passed.
  trailingPreview_ = new QTimer(this);
  trailingPreview_->setSingleShot(true);
  connect(trailingPreview_, &QTimer::timeout, this, &Tfmaincrop::ShowAdjustedPreview);
  ConnectHandlers();
  InstallCommandKeys(this, CropWindowKeys());
  FormCreate();
}

void Tfmaincrop::BuildTopBar(QWidget* bar) {
  BT_loadmainimage_ =
      AddButton(bar, "BT_loadmainimage", QStringLiteral("Load Pic"), QRect(8, 8, 97, 33));
  btMaxsize_ =
      AddButton(bar, "btMaxsize", QStringLiteral("Reset Crop Area"), QRect(112, 8, 121, 33));
  lb_prjsize_ = AddLabel(bar, "lb_prjsize", QStringLiteral("Mosaic Size"), QRect(244, 6, 240, 17));
  lb_miSize_ = AddLabel(bar, "lb_miSize", QStringLiteral("File Size"), QRect(244, 25, 240, 17));
}

void Tfmaincrop::BuildSidePanel(QWidget* panel) {
  AddLabel(panel, "Label1", QStringLiteral("Crop Preview"), QRect(kSideLeft, 8, kSideWidth, 17));
  // A sunken frame shows where the preview appears before there is one.
  auto* frame = new QFrame(panel);
  frame->setObjectName(QStringLiteral("Frame_preview"));
  frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // The frame is one pixel larger on each side than the preview, so its border surrounds the
  // preview.
  frame->setGeometry(kSideLeft - 1, 27, kSideWidth + 2, kSideWidth + 2);
  Image_maincropPV_ = new TImageView(ViewFit::Fit, panel);
  Image_maincropPV_->setObjectName(QStringLiteral("Image_maincropPV"));
  Image_maincropPV_->setGeometry(kSideLeft, 28, kSideWidth, kSideWidth);
  TrackBar_br_ = AddSlider(panel, "TrackBar_br", "Label_br", QStringLiteral("FMIE_Brightness"), -50,
                           50, 0, 240);
  TrackBar_co_ =
      AddSlider(panel, "TrackBar_co", "Label_co", QStringLiteral("FMIE_Contrast"), -50, 50, 0, 292);
  // Saturation runs from 50 to 200 around 100; brightness, contrast and exposure centre on zero.
  TrackBar_sa_ = AddSlider(panel, "TrackBar_sa", "Label_sa", QStringLiteral("FMIE_Saturation"), 50,
                           200, 100, 344);
  TrackBar_ex_ = AddSlider(panel, "TrackBar_ex", "Label_ex", QStringLiteral("FMIE_Exposure"), -100,
                           100, 0, 396);
  BuildToneChoices(panel);
  Button6_ = AddButton(panel, "Button6", QStringLiteral("Use Crop"),
                       QRect(kSideLeft, 500, kSideWidth, 41));
}

void Tfmaincrop::BuildToneChoices(QWidget* panel) {
  QSettings& settings = UserSettings();
  // Both boxes start from the saved settings and are unchecked when nothing has been saved.
  cb_faithfulTones_ = AddCheckBox(panel, "cb_faithfulTones", QStringLiteral("Faithful tones"),
                                  settings.value(kFaithfulTonesKey, false).toBool(), 446);
  cb_faithfulTones_->setToolTip(
      QStringLiteral("Choose every wall so that each cell shows its tone as closely as the "
                     "passages allow, instead of the classic quarter-to-three-quarter walls"));
  cb_autoLevels_ = AddCheckBox(panel, "cb_autoLevels", QStringLiteral("Auto levels"),
                               settings.value(kAutoLevelsKey, false).toBool(), 470);
  cb_autoLevels_->setToolTip(
      QStringLiteral("Stretch the tones so the darkest and lightest hundredth of the cells "
                     "become black and white: for flat, hazy photos"));
}

void Tfmaincrop::RememberToneChoices() const {
  QSettings& settings = UserSettings();
  settings.setValue(kFaithfulTonesKey, cb_faithfulTones_->isChecked());
  settings.setValue(kAutoLevelsKey, cb_autoLevels_->isChecked());
  // On disk at once: a crash later must not lose the choice.
  settings.sync();
}

void Tfmaincrop::BuildOverlay() {
  // Made after the picture control, so they are drawn above it.
  rect_microp_ = new TCropShape(TCropShape::Kind::Rectangle, kOverlayFill, kOverlayOpacity, this);
  rect_microp_->setObjectName(QStringLiteral("rect_microp"));
  for (std::size_t k = 0; k < circles_.size(); ++k) {
    circles_[k] = new TCropShape(TCropShape::Kind::Circle, kHandleFill, kHandleOpacity, this);
    circles_[k]->setObjectName(QStringLiteral("Circle%1").arg(k));
  }
}

void Tfmaincrop::ConnectHandlers() {
  connect(BT_loadmainimage_, &QPushButton::clicked, this, &Tfmaincrop::BT_loadmainimageClick);
  connect(btMaxsize_, &QPushButton::clicked, this, &Tfmaincrop::btMaxsizeClick);
  connect(Button6_, &QPushButton::clicked, this, &Tfmaincrop::Button6Click);
  connect(Img_maincrop_, &TCropView::mouseDown, this, &Tfmaincrop::Img_maincropMouseDown);
  connect(Img_maincrop_, &TCropView::mouseMove, this, &Tfmaincrop::Img_maincropMouseMove);
  connect(Img_maincrop_, &TCropView::mouseUp, this, &Tfmaincrop::Img_maincropMouseUp);
  connect(Img_maincrop_, &TCropView::mouseLeave, this, &Tfmaincrop::Img_maincropMouseLeave);
  // All four sliders share one handler, which refreshes the preview from all of their values.
  for (QSlider* slider : {TrackBar_br_, TrackBar_co_, TrackBar_sa_, TrackBar_ex_}) {
    connect(slider, &QSlider::valueChanged, this, &Tfmaincrop::TrackBar_brChange);
  }
  // Each choice is kept as it is made; "Use Crop" and "Wall Thickness" apply it.
  for (QCheckBox* box : {cb_faithfulTones_, cb_autoLevels_}) {
    // Toggled also fires when ShowToneChoices changes a box, so choices shown from a project are
    // saved as well.
    connect(box, &QCheckBox::toggled, this, [this] { RememberToneChoices(); });
  }
}

void Tfmaincrop::PlaceControls() {
  // Clamped at zero, so a window narrower than the side panel gets an empty picture area rather
  // than a negative size.
  const int pictureWidth = std::max(0, width() - kSidePanelWidth);
  topBar_->setGeometry(0, 0, pictureWidth, kTopBarHeight);
  sidePanel_->setGeometry(pictureWidth, 0, kSidePanelWidth, height());
  Img_maincrop_->setGeometry(0, kTopBarHeight, pictureWidth, std::max(0, height() - kTopBarHeight));
  // The overlay follows the picture control's position, so it is placed again after every layout.
  PlaceCropOverlay();
}

void Tfmaincrop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceControls();
}

// Returns the window to no picture, no drag and a zero preview time, with the system clock as the
// default clock.
void Tfmaincrop::FormCreate() {
  pictureLoaded_ = false;
  cropPreview_ = QImage();
  cropRect_ = CropRect{};
  cropCorners_ = CornersOf(cropRect_);
  cornerDrag_ = false;
  moveDrag_ = false;
  cornerIndex_ = -1;
  lastPreviewTime_ = 0;
  clock_ = MillisecondsNow;
}

// %4d pads each number to four places: 800 x 600 gives "Project Size:  800 x  600 Pixels".
QString Tfmaincrop::ProjectSizeText(int pictureWidth, int pictureHeight) {
  return QString::asprintf("Project Size: %4d x %4d Pixels", pictureWidth, pictureHeight);
}

void Tfmaincrop::SetProjectSize(int pictureWidth, int pictureHeight) {
  lb_prjsize_->setText(ProjectSizeText(pictureWidth, pictureHeight));
}

double Tfmaincrop::SceneScale() const {
  // An override set through SetSceneScaleOverride replaces the screen's device pixel ratio.
  return sceneScaleOverride_.value_or(devicePixelRatioF());
}

void Tfmaincrop::SetSceneScaleOverride(std::optional<double> scale) {
  sceneScaleOverride_ = scale;
}

void Tfmaincrop::SetClock(Clock clock) {
  // An empty clock restores the system clock, so clock_ can always be called.
  clock_ = clock ? std::move(clock) : Clock(MillisecondsNow);
}

Adjustments Tfmaincrop::SliderAdjustments() const {
  return AdjustmentsFromSliders(TrackBar_br_->value(), TrackBar_co_->value(), TrackBar_sa_->value(),
                                TrackBar_ex_->value());
}

DrawingOptions Tfmaincrop::ChosenDrawingOptions(float wallThicknessFactor) const {
  return {wallThicknessFactor,
          cb_faithfulTones_->isChecked() ? ToneRule::Faithful : ToneRule::Classic,
          cb_autoLevels_->isChecked()};
}

// Changing a box fires toggled, which also saves the choice to the settings.
void Tfmaincrop::ShowToneChoices(ToneRule rule, bool autoLevels) {
  cb_faithfulTones_->setChecked(rule == ToneRule::Faithful);
  cb_autoLevels_->setChecked(autoLevels);
}

void Tfmaincrop::LoadPictureFromFile(const QString& path) {
  // A missing file is skipped without a message.
  if (!QFileInfo::exists(path)) {
    return;
  }
  PhotoFile file = ReadPhotoFile(path);
  ShowLoadedPicture(file.picture);
  // The path is stored only after the picture is shown, so LoadedPhotoFile names the file that is
  // now on screen.
  loadedPhotoPath_ = path;
  Form().session().PhotoLoaded(file.bytes, file.fileName);
}

void Tfmaincrop::LoadPictureFromStream(QIODevice& stream, const QString& name) {
  // Kept whole, so that a project can carry the picture as it came.
  const QByteArray bytes = stream.read(kLargestPhotoFileBytes + 1);
  if (bytes.size() > kLargestPhotoFileBytes) {
    throw Failure(QStringLiteral("Cannot read \"%1\": it is larger than %2 MiB")
                      .arg(name)
                      .arg(kLargestPhotoFileBytes / (1024 * 1024))
                      .toStdString());
  }
  ShowLoadedPicture(ReadPhoto(bytes, name));
  // A stream has no path, so LoadedPhotoFile reports no file after it.
  loadedPhotoPath_.clear();
  Form().session().PhotoLoaded(bytes, name);
}

// Names the photo's file only when the photo came from LoadPictureFromFile; streams, project
// photos and ClearPicture empty the path.
QList<ProtectedInput> Tfmaincrop::LoadedPhotoFile() const {
  if (loadedPhotoPath_.isEmpty()) {
    return {};
  }
  return {ProtectedInput{loadedPhotoPath_, QStringLiteral("the loaded photo")}};
}

void Tfmaincrop::ShowLoadedPicture(const QImage& photo) {
  TForm1& form = Form();
  form.sourcePicture() = photo;
  form.Image_orgsrc()->SetPicture(photo);
  QImage& cellPicture = form.cellPicture();
  // An existing cell picture is filled with white; a null one stays null.
  if (!cellPicture.isNull()) {
    cellPicture.fill(QColor::fromRgba(0xFFFFFFFF));
  }
  // The scale is taken once per picture, and every later conversion between view and photo pixels
  // uses this captured value.
  viewScale_ = SceneScale();
  QImage& view = form.cropViewPicture();
  // The box handed to FitBitmap is in device pixels: a 489 x 605 control at scale 1.5 gives 733 x
  // 907 after truncation.
  FitBitmap(photo, view, static_cast<int>(std::trunc(Img_maincrop_->width() * viewScale_)),
            static_cast<int>(std::trunc(Img_maincrop_->height() * viewScale_)));
  Img_maincrop_->SetPicture(view, viewScale_);
  lb_miSize_->setText(
      QStringLiteral("Picture Size %1x%2 Pixels").arg(photo.width()).arg(photo.height()));
  // Each new picture starts with a reset crop, which ShowProjectPhoto then replaces.
  ResetCrop(kResetCropFraction);
}

ViewExtent Tfmaincrop::ViewExtentNow() const {
  const QImage& view = Form().cropViewPicture();
  return ViewExtentOf(view.width(), view.height(), viewScale_);
}

PixelRect Tfmaincrop::CropInView() const {
  return CropInViewPixels(cropRect_, viewScale_);
}

void Tfmaincrop::ResetCrop(double fraction) {
  const ProjectDims& dims = Engine().dims;
  SetCropRect(ResetCropRect(fraction, ViewExtentNow(), dims.pictureWidth, dims.pictureHeight));
}

void Tfmaincrop::SetCropRect(const CropRect& rect) {
  cropRect_ = rect;
  // Any new rectangle drops the cached photo pixels, so CropInPhoto derives them afresh.
  cropInPhoto_.reset();
  cropCorners_ = CornersOf(cropRect_);
  PlaceCropOverlay();
}

void Tfmaincrop::FitCropToProject() {
  // Without a view picture there is no crop to refit.
  if (Form().cropViewPicture().isNull()) {
    return;
  }
  const ProjectDims& dims = Engine().dims;
  SetCropRect(RefitCropRect(cropRect_, ViewExtentNow(), dims.pictureWidth, dims.pictureHeight));
  // A preview that exists is cut again from the refitted crop and shown with the sliders applied;
  // otherwise the preview stays empty.
  if (!cropPreview_.isNull()) {
    cropPreview_ = CutCropPicture(Form().cropViewPicture(), CropInView());
    ShowAdjustedPreview();
  }
}

PixelRect Tfmaincrop::CropInPhoto() const {
  // Exact photo pixels restored from a project are returned as stored until a crop change resets
  // them; otherwise they are derived from the view rectangle using the photo width, the view width
  // and the captured scale.
  if (cropInPhoto_) {
    return *cropInPhoto_;
  }
  return CropInSourcePixels(cropRect_, Form().sourcePicture().width(),
                            Form().cropViewPicture().width(), viewScale_);
}

PhotoSliders Tfmaincrop::SliderPositions() const {
  return {TrackBar_br_->value(), TrackBar_co_->value(), TrackBar_sa_->value(),
          TrackBar_ex_->value()};
}

void Tfmaincrop::SetSliderPositions(const PhotoSliders& sliders) {
  const std::array<std::pair<QSlider*, int>, 4> positions{{{TrackBar_br_, sliders.brightness},
                                                           {TrackBar_co_, sliders.contrast},
                                                           {TrackBar_sa_, sliders.saturation},
                                                           {TrackBar_ex_, sliders.exposure}}};
  for (const auto& [slider, value] : positions) {
    // Signals are blocked, so setting the sliders neither refreshes the preview nor marks the
    // session changed, as TrackBar_brChange would.
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
  }
}

void Tfmaincrop::ShowProjectPhoto(const QImage& photo, const PixelRect& cropInPhoto,
                                  const PhotoSliders& sliders, bool used) {
  // ShowLoadedPicture resets the crop, so the project's crop is set after it, and cropInPhoto_ is
  // set only after SetCropRect, which clears it.
  ShowLoadedPicture(photo);
  loadedPhotoPath_.clear();
  SetCropRect(CropFromSourcePixels(cropInPhoto, photo.width(), Form().cropViewPicture().width(),
                                   viewScale_));
  cropInPhoto_ = cropInPhoto;
  SetSliderPositions(sliders);
  // The preview is adjusted directly here, outside the throttle.
  pictureLoaded_ = true;
  cropPreview_ = CutCropPicture(Form().cropViewPicture(), CropInView());
  AdjustBitmap(cropPreview_, previewBitmap_, SliderAdjustments());
  Image_maincropPV_->SetPicture(previewBitmap_);
  // A crop that was already used shows its thumbnail in the main form; otherwise the thumbnail is
  // cleared.
  if (used) {
    ShowCropThumbnail();
  } else {
    Form().Image_cropsrc()->SetPicture(QImage());
  }
}

void Tfmaincrop::ClearPicture() {
  TForm1& form = Form();
  form.sourcePicture() = QImage();
  form.cropViewPicture() = QImage();
  form.Image_orgsrc()->SetPicture(QImage());
  form.Image_cropsrc()->SetPicture(QImage());
  Img_maincrop_->SetPicture(QImage(), viewScale_);
  lb_miSize_->setText(QStringLiteral("File Size"));
  cropRect_ = CropRect{};
  cropInPhoto_.reset();
  cropCorners_ = CornersOf(cropRect_);
  // The overlay is hidden explicitly, because PlaceCropOverlay returns early without a view
  // picture and never hides the shapes.
  rect_microp_->hide();
  for (TCropShape* circle : circles_) {
    circle->hide();
  }
  cropPreview_ = QImage();
  Image_maincropPV_->SetPicture(QImage());
  pictureLoaded_ = false;
  loadedPhotoPath_.clear();
}

void Tfmaincrop::TellSession() const {
  Form().session().Changed();
}

void Tfmaincrop::PlaceCropOverlay() {
  // Without a view picture, the shapes are left as they are.
  if (Form().cropViewPicture().isNull()) {
    return;
  }
  const QPointF origin = Img_maincrop_->pos();
  rect_microp_->Place(
      ShapeRect(origin, cropRect_.left, cropRect_.top, cropRect_.width(), cropRect_.height()));
  rect_microp_->show();
  for (std::size_t k = 0; k < circles_.size(); ++k) {
    const CropPoint corner = cropCorners_[k];
    circles_[k]->Place(ShapeRect(origin, corner.x - kHandleOffset, corner.y - kHandleOffset,
                                 kHandleSize, kHandleSize));
    circles_[k]->show();
  }
}

void Tfmaincrop::BT_loadmainimageClick() {
  // pictureLoaded_ is set only once loading has returned and the busy cursor is gone; a cancelled
  // dialog changes nothing.
  RunButtonCommand(BT_loadmainimage_, this, [this] {
    const OpenFileRequest request{QStringLiteral("Load Picture"),
                                  StartFolderFor(file_kind::kPhoto, PicturesFolder()),
                                  kPhotoFilter};
    const std::optional<QString> path = CurrentFileDialogs().OpenFileName(this, request);
    if (!path) {
      return;
    }
    // The folder is remembered before loading, so it is kept even when the file then fails to
    // load.
    RememberFolderOf(file_kind::kPhoto, *path);
    {
      BusyCursor busy;
      LoadPictureFromFile(*path);
    }
    pictureLoaded_ = true;
  });
}

void Tfmaincrop::btMaxsizeClick() {
  // Without a view picture the button does nothing, and the session is not told of any change.
  if (Form().cropViewPicture().isNull()) {
    return;
  }
  ResetCrop(kResetCropFraction);
  TellSession();
}

void Tfmaincrop::Img_maincropMouseDown(Qt::MouseButton, QPointF position) {
  const CropPoint point{static_cast<float>(position.x()), static_cast<float>(position.y())};
  cornerDrag_ = false;
  moveDrag_ = false;
  // A corner handle takes priority over moving; a press on neither starts no drag and leaves
  // cornerIndex_ as it was.
  const int corner = HitCropCorner(cropCorners_, point);
  if (corner >= 0) {
    cornerDrag_ = true;
    cornerIndex_ = corner;
    return;
  }
  if (StartsCropMove(cropRect_, point)) {
    moveDrag_ = true;
    lastMousePoint_ = point;
  }
}

void Tfmaincrop::Img_maincropMouseMove(QPointF position) {
  const CropPoint point{static_cast<float>(position.x()), static_cast<float>(position.y())};
  if (cornerDrag_) {
    const ProjectDims& dims = Engine().dims;
    // A corner drag always drops the cached photo pixels; a move drops them only when the step
    // changed the rectangle.
    cropRect_ = DragCropCorner(cropRect_, cornerIndex_, point, ViewExtentNow(), dims.pictureWidth,
                               dims.pictureHeight);
    cropInPhoto_.reset();
    cropCorners_ = CornersOf(cropRect_);
  } else if (moveDrag_) {
    const CropMoveStep step = MoveCropStep(cropRect_, lastMousePoint_, point, ViewExtentNow());
    if (!(step.rect == cropRect_)) {
      cropInPhoto_.reset();
    }
    cropRect_ = step.rect;
    // The next move is measured from the point that the step returns.
    lastMousePoint_ = step.lastMousePoint;
    cropCorners_ = CornersOf(cropRect_);
  }
  // The overlay is placed again on every mouse move, even when no drag is active.
  PlaceCropOverlay();
}

void Tfmaincrop::Img_maincropMouseUp(Qt::MouseButton, QPointF) {
  // The drag ends with the button in any case, so that a later move without
  // a button never drags.
  cornerDrag_ = false;
  moveDrag_ = false;
  // Without a loaded picture nothing is cut, and the session is not told of a change.
  if (!pictureLoaded_) {
    return;
  }
  // The newly cut crop becomes the source that slider changes adjust, and is shown as cut.
  cropPreview_ = CutCropPicture(Form().cropViewPicture(), CropInView());
  Image_maincropPV_->SetPicture(cropPreview_);
  TellSession();
}

// Leaving the picture ends any drag, so re-entering with the button held does not continue it.
void Tfmaincrop::Img_maincropMouseLeave() {
  cornerDrag_ = false;
  moveDrag_ = false;
}

// Every slider change refreshes the preview, subject to throttling, and marks the session changed.
void Tfmaincrop::TrackBar_brChange() {
  UpdateCropPreview();
  TellSession();
}

void Tfmaincrop::UpdateCropPreview() {
  const qint64 now = clock_();
  // The absolute difference also counts a clock that steps backwards, e.g. from 1000 to 900, as
  // 100 ms since the last preview.
  const qint64 since = std::llabs(now - lastPreviewTime_);
  if (since < kPreviewIntervalMs) {
    // Dropped for now; the last change of a drag is shown once the interval
    // is over, so the preview always ends on the sliders' values.
    if (!trailingPreview_->isActive()) {
      // With the last preview at 1000 ms and a change at 1030 ms, the timer starts for 20 ms;
      // changes that come while it runs do not restart it.
      trailingPreview_->start(static_cast<int>(kPreviewIntervalMs - since));
    }
    return;
  }
  ShowAdjustedPreview();
}

bool Tfmaincrop::TrailingPreviewPending() const {
  return trailingPreview_->isActive();
}

void Tfmaincrop::ShowAdjustedPreview() {
  // Stopping the timer first means a direct preview cancels any pending trailing one.
  trailingPreview_->stop();
  // Taken before the adjustment: a change that arrives while the events below
  // are processed falls inside the interval, so adjustments never nest.
  lastPreviewTime_ = clock_();
  // The view lets go of the previous result so it is adjusted in place
  // rather than copied first.
  Image_maincropPV_->SetPicture(QImage());
  AdjustBitmap(cropPreview_, previewBitmap_, SliderAdjustments());
  Image_maincropPV_->SetPicture(previewBitmap_);
  QCoreApplication::processEvents();
}

void Tfmaincrop::Button6Click() {
  RunButtonCommand(Button6_, this, [this] { RequestUseCrop(); });
}

// "Use Crop" runs on the worker: the cell picture from the crop of the
// photograph, the tones from it and the maze drawn with them. The crop, the
// sliders and the tone choices are taken as they are at the click; the maze
// and the wall thickness as they are when the work's turn comes.
void Tfmaincrop::RequestUseCrop() {
  // Everything from the click is copied into locals, which the closures below capture by value;
  // only the form is captured as a pointer.
  TForm1* form = &Form();
  const ProjectDims& dims = Engine().dims;
  const QImage source = form->sourcePicture();
  const PixelRect cropInPhoto = CropInPhoto();
  const PixelRect cropInView = CropInView();
  const QImage view = form->cropViewPicture();
  const PhotoSliders sliders = SliderPositions();
  const int pictureWidth = dims.pictureWidth;
  const int pictureHeight = dims.pictureHeight;
  const Adjustments adjustments = SliderAdjustments();
  const DrawingOptions chosen = ChosenDrawingOptions(1.0f);
  WorkRequest request;
  request.title = QStringLiteral("Drawing the maze from the photo");
  request.kind = kUseCropKind;
  // begin also fixes the previous cell picture and the view's halving count at the moment the
  // work's turn comes.
  request.begin = [=]() -> WorkerPart {
    const QImage previousCells = form->cellPicture();
    DrawingOptions options = chosen;
    options.wallThicknessFactor = form->wallThicknessFactor();
    const int halvings = form->HalvingsForView();
    // The returned part receives a progress callback and builds everything on the staging engine,
    // leaving the live engine untouched until the apply step runs.
    return [=](const ProgressCallback& progress) -> ApplyWork {
      ReportProgress(progress, 0);
      // Without a photograph the cell picture stays as it was.
      const std::optional<QImage> cell = MakeCellPictureFromPhotoCrop(
          source, cropInPhoto, pictureWidth, pictureHeight, adjustments);
      const QImage thumbnail = CutCropPicture(view, cropInView);
      MazeEngine& staged = form->StagingEngine();
      // The staging engine starts as a copy of the live one; the apply step swaps the two, so the
      // redrawn maze takes effect all at once.
      CopyMazeState(Engine(), staged);
      // The drawn maze is shared, so copies of the apply closure hold one instance, which is moved
      // out when applied.
      auto drawn = std::make_shared<DrawnMaze>(RedrawFromCellsForView(
          staged, cell ? *cell : previousCells, options, halvings, progress));
      const bool photo = !source.isNull();
      return [form, cell, thumbnail, drawn, photo, cropInPhoto, sliders] {
        SwapMazeState(Engine(), form->StagingEngine());
        if (cell) {
          form->ShowCellPicture(*cell);
        }
        form->Image_cropsrc()->SetPicture(thumbnail);
        form->ShowRedrawnMaze(std::move(*drawn));
        // The session records the crop and sliders when there is a new cell picture, an empty crop
        // when there is no photo, and nothing when there is a photo but no cell picture.
        if (cell) {
          form->session().CropUsed(cropInPhoto, sliders);
        } else if (!photo) {
          // Without a photograph the tones come from whatever cell picture
          // there is, white when there is none.
          form->session().CropUsed(PixelRect{}, sliders);
        }
      };
    };
  };
  // The request is handed to the main form's work queue; nothing above runs until its turn comes.
  form->Work().Request(std::move(request));
}

// The thumbnail is cut from the view picture at the current crop.
void Tfmaincrop::ShowCropThumbnail() {
  Form().Image_cropsrc()->SetPicture(CutCropPicture(Form().cropViewPicture(), CropInView()));
}

}  // namespace quillon
