#include "ui/Unit1.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "artwork/icons.h"
#include "export/mazecaption.h"
#include "export/outputfiles.h"
#include "export/pdffile.h"
#include "export/picturefile.h"
#include "export/svgfile.h"
#include "maze/engine.h"
#include "maze/failure.h"
#include "maze/solver.h"
#include "render/renderer.h"
#include "ui/busycursor.h"
#include "ui/commandbutton.h"
#include "ui/errorbox.h"
#include "ui/filedialogs.h"
#include "ui/folders.h"
#include "ui/imageview.h"
#include "ui/mazefactsline.h"
#include "ui/mazeprinting.h"
#include "ui/paintbox.h"
#include "ui/plotexportdialog.h"
#include "ui/projectcommands.h"
#include "ui/recentprojects.h"
#include "ui/ufMainCrop.h"
#include "ui/ufNewProject.h"
#include "ui/ufPCB.h"
#include "ui/ufabout.h"
#include "ui/usersettings.h"
#include "ui/windowset.h"
#include "ui/windowshow.h"

namespace quillon {
namespace {

// "Wall Thickness" runs 0.4 .. 1.0 in steps of 0.05: slider positions 8 .. 20.
constexpr int kWallSliderMin = 8;
constexpr int kWallSliderMax = 20;
// "Display Scale" 0.3 .. 1.0 without steps, in thousandths.
constexpr int kScaleSliderMin = 300;
constexpr int kScaleSliderMax = 1000;

constexpr int kToolbarButtonHeight = 41;
constexpr QSize kButtonIconSize(33, 33);

// "Save Pic" writes the picture, or the maze in vector form: an SVG drawing or
// a PDF page on the paper its filter names.
struct SaveFormat {
  const char* filter;
  PaperSize paper;
};

constexpr SaveFormat kSaveFormats[] = {
    {"PNG (*.png)", PaperSize::A4},          {"JPG (*.jpg)", PaperSize::A4},
    {"BMP (*.bmp)", PaperSize::A4},          {"SVG (*.svg)", PaperSize::A4},
    {"PDF, A4 page (*.pdf)", PaperSize::A4}, {"PDF, Letter page (*.pdf)", PaperSize::Letter},
    {"PDF, A3 page (*.pdf)", PaperSize::A3},
};

const QString kSaveFilterSetting = QStringLiteral("savePicture/filter");

QString SaveFilters() {
  QStringList filters;
  for (const SaveFormat& format : kSaveFormats) {
    filters.append(QString::fromLatin1(format.filter));
  }
  return filters.join(QStringLiteral(";;"));
}

PaperSize PaperOfFilter(const QString& filter) {
  for (const SaveFormat& format : kSaveFormats) {
    if (filter == QLatin1String(format.filter)) {
      return format.paper;
    }
  }
  return PaperSize::A4;
}

QToolButton* MakeIconButton(QWidget* parent, const char* name, const QString& caption,
                            IconKind icon, const QRect& geometry) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(caption);
  button->setIcon(ButtonIcon(icon));
  button->setIconSize(kButtonIconSize);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Wide enough for the whole caption where the style's font needs a little
  // more than the planned width; the toolbar leaves room for that.
  button->setGeometry(geometry.x(), geometry.y(),
                      std::max(geometry.width(), button->sizeHint().width()), geometry.height());
  return button;
}

// Buttons widened for their caption push their right-hand neighbours along, so
// no two overlap.
void KeepApart(const QList<QToolButton*>& leftToRight) {
  constexpr int kGap = 6;
  for (qsizetype i = 1; i < leftToRight.size(); ++i) {
    const int earliest = leftToRight[i - 1]->geometry().right() + 1 + kGap;
    if (leftToRight[i]->x() < earliest) {
      leftToRight[i]->move(earliest, leftToRight[i]->y());
    }
  }
}

// Moves the controls right of `last` along by as much as `last` reaches into
// the first of them.
void MakeRoomAfter(QWidget* last, const QList<QWidget*>& following) {
  constexpr int kGap = 12;
  int leftmost = following.front()->x();
  for (QWidget* widget : following) {
    leftmost = std::min(leftmost, widget->x());
  }
  const int shift = last->geometry().right() + 1 + kGap - leftmost;
  if (shift > 0) {
    for (QWidget* widget : following) {
      widget->move(widget->x() + shift, widget->y());
    }
  }
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  return label;
}

QSlider* MakeSlider(QWidget* parent, const char* name, int minimum, int maximum,
                    const QRect& geometry) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setObjectName(QString::fromLatin1(name));
  slider->setRange(minimum, maximum);
  slider->setSingleStep(1);
  slider->setPageStep(1);
  slider->setValue(maximum);
  slider->setGeometry(geometry);
  return slider;
}

QWidget* MakePanel(QWidget* parent, const char* name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  return panel;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Quillon 2026"));
  setWindowIcon(ProgramIcon());
  resize(1280, 804);

  auto* panel1 = MakePanel(this, "Panel1");
  auto* panel3 = MakePanel(this, "Panel3");
  auto* panel4 = MakePanel(this, "Panel4");
  BuildToolbar(panel1);
  BuildLeftPanel(panel3);
  BuildWorkArea(panel4);

  auto* toolbarRow = new QHBoxLayout;
  toolbarRow->setContentsMargins(2, 2, 2, 2);
  toolbarRow->addWidget(panel1);
  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  body->addWidget(panel3);
  body->addWidget(panel4, 1);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  root->addLayout(toolbarRow);
  root->addLayout(body, 1);

  mazeFacts_ = new TMazeFactsLine(this);
  root->addWidget(mazeFacts_);

  ConnectHandlers();
  FormCreate();
  session_.SetChangeListener([this] { ShowProjectState(); });
}

void TForm1::BuildToolbar(QWidget* panel) {
  panel->setFixedHeight(63);
  const int h = kToolbarButtonHeight;
  BT_NewPrj_ = MakeIconButton(panel, "BT_NewPrj", QStringLiteral("New  "), IconKind::NewMaze,
                              QRect(8, 8, 81, h));
  openProject_ = MakeIconButton(panel, "BT_OpenProject", QStringLiteral("Open Project"),
                                IconKind::OpenProject, QRect(96, 8, 89, h));
  openProject_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  recentProjects_ = new QMenu(openProject_);
  recentProjects_->setObjectName(QStringLiteral("recentProjects"));
  openProject_->setMenu(recentProjects_);
  openProject_->setPopupMode(QToolButton::MenuButtonPopup);
  saveProject_ = MakeIconButton(panel, "BT_SaveProject", QStringLiteral("Save Project"),
                                IconKind::SaveProject, QRect(96, 8, 89, h));
  saveProject_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  auto* saveMenu = new QMenu(saveProject_);
  saveMenu->setObjectName(QStringLiteral("saveProjectMenu"));
  QAction* saveAs = saveMenu->addAction(QStringLiteral("Save Project As..."));
  saveAs->setObjectName(QStringLiteral("saveProjectAs"));
  connect(saveAs, &QAction::triggered, this, &TForm1::SaveProjectAsClick);
  saveProject_->setMenu(saveMenu);
  saveProject_->setPopupMode(QToolButton::MenuButtonPopup);
  for (QToolButton* button : {openProject_, saveProject_}) {
    button->resize(button->sizeHint().width(), h);
  }
  Button3_ = MakeIconButton(panel, "Button3", QStringLiteral("Solution"), IconKind::Solution,
                            QRect(96, 8, 89, h));
  Button2_ = MakeIconButton(panel, "Button2", QStringLiteral("Save Pic "), IconKind::SavePicture,
                            QRect(192, 8, 89, h));
  Button6_ = MakeIconButton(panel, "Button6", QStringLiteral("PCB GEB"), IconKind::Gerber,
                            QRect(296, 8, 97, h));
  Button4_ = MakeIconButton(panel, "Button4", QStringLiteral("Print..."), IconKind::Print,
                            QRect(497, 8, 97, h));
  KeepApart({BT_NewPrj_, openProject_, saveProject_, Button3_, Button2_, Button6_, Button4_});
  QLabel* label5 =
      MakeLabel(panel, "Label5", QStringLiteral("Wall Thickness"), QRect(608, 8, 153, 17));
  TrackBar2_ =
      MakeSlider(panel, "TrackBar2", kWallSliderMin, kWallSliderMax, QRect(608, 28, 169, 19));
  QLabel* label3 =
      MakeLabel(panel, "Label3", QStringLiteral("Display Scale"), QRect(784, 8, 153, 17));
  track_mainscale_ = MakeSlider(panel, "track_mainscale", kScaleSliderMin, kScaleSliderMax,
                                QRect(784, 28, 169, 19));
  BT_about_ = MakeIconButton(panel, "BT_about", QStringLiteral("About"), IconKind::About,
                             QRect(984, 8, 81, h));
  MakeRoomAfter(Button4_, {label5, TrackBar2_, label3, track_mainscale_, BT_about_});
}

void TForm1::BuildLeftPanel(QWidget* panel) {
  panel->setFixedWidth(216);
  TabControl1_ = new QTabWidget(panel);
  TabControl1_->setObjectName(QStringLiteral("TabControl1"));
  auto* tab = MakePanel(nullptr, "TabItem1");
  TabControl1_->addTab(tab, QStringLiteral("Source Photo"));
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(TabControl1_);

  bt_loadImageRef_ = MakeIconButton(tab, "bt_loadImageRef", QStringLiteral("Load Picture"),
                                    IconKind::LoadPicture, QRect(8, 16, 161, 41));
  Image_orgsrc_ = new TImageView(ViewFit::Fit, tab);
  Image_orgsrc_->setObjectName(QStringLiteral("Image_orgsrc"));
  Image_orgsrc_->setGeometry(9, 63, 160, 160);
  Image_cropsrc_ = new TImageView(ViewFit::Fit, tab);
  Image_cropsrc_->setObjectName(QStringLiteral("Image_cropsrc"));
  Image_cropsrc_->setGeometry(9, 231, 160, 160);
  Button_export_ = MakeIconButton(tab, "Button_export", QStringLiteral("Export PLT"),
                                  IconKind::ExportPlot, QRect(8, 445, 161, 41));
}

void TForm1::BuildWorkArea(QWidget* panel) {
  auto* panel5 = MakePanel(panel, "Panel5");
  panel5->setFixedHeight(20);
  auto* panel6 = MakePanel(panel, "Panel6");
  panel6->setFixedWidth(20);
  Image_rulerx_ = new TImageView(ViewFit::Natural, panel5);
  Image_rulerx_->setObjectName(QStringLiteral("Image_rulerx"));
  Image_rulery_ = new TImageView(ViewFit::Natural, panel6);
  Image_rulery_->setObjectName(QStringLiteral("Image_rulery"));

  ScrollBox1_ = new QScrollArea(panel);
  ScrollBox1_->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1_->setWidgetResizable(false);
  scrollContent_ = MakePanel(nullptr, "ScrollBox1Content");
  // Bottom to top: the cell picture, the maze view, the paint box over both.
  Image_Ref_ = new TImageView(ViewFit::Natural, scrollContent_);
  Image_Ref_->setObjectName(QStringLiteral("Image_Ref"));
  Image1_ = new TImageView(ViewFit::Natural, scrollContent_);
  Image1_->setObjectName(QStringLiteral("Image1"));
  PaintBox1_ = new TPaintBox(scrollContent_);
  PaintBox1_->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1_->setGeometry(0, 0, 273, 233);
  ScrollBox1_->setWidget(scrollContent_);
  FitScrollContent();

  auto* rulerRow = new QHBoxLayout;
  rulerRow->setContentsMargins(24, 0, 0, 0);
  rulerRow->addWidget(panel5);
  auto* viewRow = new QHBoxLayout;
  viewRow->setContentsMargins(0, 0, 0, 0);
  viewRow->setSpacing(2);
  viewRow->addWidget(panel6);
  viewRow->addWidget(ScrollBox1_, 1);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 2, 2);
  layout->setSpacing(2);
  layout->addLayout(rulerRow);
  layout->addLayout(viewRow, 1);
}

void TForm1::ConnectHandlers() {
  connect(BT_NewPrj_, &QToolButton::clicked, this, &TForm1::BT_NewPrjClick);
  connect(openProject_, &QToolButton::clicked, this, &TForm1::OpenProjectClick);
  connect(saveProject_, &QToolButton::clicked, this, &TForm1::SaveProjectClick);
  connect(recentProjects_, &QMenu::aboutToShow, this, &TForm1::FillRecentProjects);
  connect(Button3_, &QToolButton::clicked, this, &TForm1::Button3Click);
  connect(Button2_, &QToolButton::clicked, this, &TForm1::Button2Click);
  connect(Button6_, &QToolButton::clicked, this, &TForm1::Button6Click);
  connect(Button4_, &QToolButton::clicked, this, &TForm1::Button4Click);
  connect(BT_about_, &QToolButton::clicked, this, &TForm1::BT_aboutClick);
  connect(bt_loadImageRef_, &QToolButton::clicked, this, &TForm1::bt_loadImageRefClick);
  connect(Button_export_, &QToolButton::clicked, this, &TForm1::Button_exportClick);
  connect(TrackBar2_, &QSlider::valueChanged, this, &TForm1::TrackBar2Change);
  connect(track_mainscale_, &QSlider::valueChanged, this, &TForm1::track_mainscaleChange);
  connect(ScrollBox1_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          &TForm1::ScrollBox1ViewportPositionChange);
  connect(ScrollBox1_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          &TForm1::ScrollBox1ViewportPositionChange);
  connect(PaintBox1_, &TPaintBox::mouseDown, this, &TForm1::PaintBox1MouseDown);
  connect(PaintBox1_, &TPaintBox::mouseMove, this, &TForm1::PaintBox1MouseMove);
  connect(PaintBox1_, &TPaintBox::mouseUp, this, &TForm1::PaintBox1MouseUp);
  connect(PaintBox1_, &TPaintBox::paint, this, &TForm1::PaintBox1Paint);
  connect(Image1_, &TImageView::displayedSizeChanged, this, &TForm1::FitScrollContent);
  connect(Image_Ref_, &TImageView::displayedSizeChanged, this, &TForm1::FitScrollContent);
}

float TForm1::WallThicknessFromSlider(int position) {
  // Five hundredths per position, so 8 gives the single nearest to 0.4.
  return static_cast<float>(position * 5) / 100.0f;
}

double TForm1::DisplayScaleFromSlider(int position) {
  return position / 1000.0;
}

void TForm1::FormCreate() {
  wallThicknessFactor_ = 1.0f;
  mazeBitmap_ = QImage();
  sourcePicture_ = QImage();
  cropViewPicture_ = QImage();
  cellPicture_ = QImage();
  sceneScale_ = static_cast<float>(devicePixelRatioF());
  firstMaze_ = true;
}

void TForm1::FormShow() {
  if (shownBefore_) {
    return;
  }
  shownBefore_ = true;
  SetUpFolders();
  Engine().dims.pictureWidth = 400;
  Engine().dims.pictureHeight = 400;
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!MayLeaveProject(*this)) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
  emit closed();
}

bool TForm1::HasMaze() const {
  return !mazeBitmap_.isNull() && Engine().dims.columns > 0;
}

void TForm1::ShowMazeBitmap() {
  Image1_->SetPicture(mazeBitmap_);
}

template <typename Draw>
void TForm1::RedrawMazeBitmap(Draw draw) {
  Image1_->SetPicture(QImage());
  try {
    draw(mazeBitmap_);
  } catch (...) {
    ShowMazeBitmap();
    throw;
  }
  ShowMazeBitmap();
}

DrawingOptions TForm1::TakeDrawingOptions() {
  const Tfmaincrop* crop = Windows().fmaincrop;
  drawnOptions_ = crop != nullptr ? crop->ChosenDrawingOptions(wallThicknessFactor_)
                                  : DrawingOptions{wallThicknessFactor_};
  return drawnOptions_;
}

DrawingOptions TForm1::drawingOptions() const {
  DrawingOptions options = drawnOptions_;
  options.wallThicknessFactor = wallThicknessFactor_;
  return options;
}

void TForm1::RenderNewMaze() {
  solutionShown_ = false;
  RedrawMazeBitmap([this](QImage& bitmap) { RenderMaze(bitmap, Engine(), TakeDrawingOptions()); });
  Image1_->SetLayoutSize(mazeBitmap_.size());
}

void TForm1::RefreshMaze() {
  solutionShown_ = false;
  BusyCursor busy;
  RedrawMazeBitmap([this](QImage& bitmap) {
    RefreshMazePicture(Engine(), cellPicture_, bitmap, TakeDrawingOptions());
  });
}

void TForm1::BT_NewPrjClick() {
  ShowOwnedBy(Windows().Fnewproject, this);
}

void TForm1::Button3Click() {
  RunButtonCommand(Button3_, this, [this] {
    if (!HasMaze()) {
      return;
    }
    BusyCursor busy;
    MazeEngine& engine = Engine();
    SolveMaze(engine.maze, engine.dims, engine.solution);
    RedrawMazeBitmap([&engine](QImage& bitmap) { DrawSolution(bitmap, engine); });
    solutionShown_ = true;
    session_.Changed();
  });
}

void TForm1::Button2Click() {
  RunButtonCommand(Button2_, this, [this] {
    if (!HasMaze()) {
      throw Failure("There is no maze to save yet. Make one with \"New\" first.");
    }
    const QString lastFilter = UserSettings().value(kSaveFilterSetting).toString();
    const QString suffix =
        lastFilter.isEmpty() ? QStringLiteral("png") : SuffixOfFilter(lastFilter);
    const SaveFileRequest request{QStringLiteral("Save Picture"), Folders().projectsFolderPath,
                                  SaveFilters(), suffix};
    const std::optional<ChosenFile> chosen =
        CurrentFileDialogs().ChooseSaveFile(this, request, lastFilter);
    if (!chosen) {
      return;
    }
    UserSettings().setValue(kSaveFilterSetting, chosen->filter);
    BusyCursor busy;
    SaveMazeFile(chosen->path, chosen->filter);
  });
}

// The picture as shown, or the maze drawn as vectors with the same walls:
// the SVG with the dots when they are shown, the PDF with an answer key page.
void TForm1::SaveMazeFile(const QString& path, const QString& filter) {
  const QList<ProtectedInput> inputs = Windows().fmaincrop->LoadedPhotoFile();
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != QLatin1String("svg") && suffix != QLatin1String("pdf")) {
    WritePictureFile(path, mazeBitmap_, inputs);
    return;
  }
  OutputFiles files;
  for (const ProtectedInput& input : inputs) {
    files.Protect(input);
  }
  files.Add(path);
  const MazeEngine& engine = Engine();
  const MazeVectors vectors =
      MazeVectorsOf(engine, WallWidthsFor(engine, drawingOptions()), solutionShown_);
  const MazeFacts facts = FactsOf(engine);
  if (suffix == QLatin1String("svg")) {
    SvgOptions options;
    options.title = MazeCaption(facts);
    files.Stage(path, BuildSvgFile(vectors, options));
  } else {
    files.Stage(path, BuildPdfFile(vectors, facts, {PaperOfFilter(filter), solutionShown_}));
  }
  files.CommitAll();
}

void TForm1::Button4Click() {
  RunButtonCommand(Button4_, this, [this] {
    if (!HasMaze()) {
      throw Failure("There is no maze to print yet. Make one with \"New\" first.");
    }
    PrintMaze(this, Engine(), WallWidthsFor(Engine(), drawingOptions()));
  });
}

void TForm1::Button6Click() {
  ShowInFront(Windows().FPCB);
}

void TForm1::BT_aboutClick() {
  Windows().fabout->ShowAbove(this);
}

void TForm1::bt_loadImageRefClick() {
  Tfmaincrop* crop = Windows().fmaincrop;
  crop->SetProjectSize(Engine().dims.pictureWidth, Engine().dims.pictureHeight);
  ShowOwnedBy(crop, this);
}

// The tones come from the cell picture, then the plot's own dialog shows its
// choices and size and writes it.
void TForm1::Button_exportClick() {
  RunButtonCommand(Button_export_, this, [this] {
    MazeEngine& engine = Engine();
    {
      BusyCursor busy;
      BuildToneMapFromPicture(cellPicture_, engine.dims, engine.tones);
    }
    auto* dialog = findChild<PlotExportDialog*>();
    if (dialog == nullptr) {
      dialog = new PlotExportDialog(this, engine);
    }
    dialog->Open();
  });
}

void TForm1::TrackBar2Change() {
  wallThicknessFactor_ = WallThicknessFromSlider(TrackBar2_->value());
  RunCommand(this, [this] {
    if (!HasMaze()) {
      return;
    }
    BusyCursor busy;
    solutionShown_ = false;
    RedrawMazeBitmap(
        [this](QImage& bitmap) { RenderMaze(bitmap, Engine(), TakeDrawingOptions()); });
  });
  session_.Changed();
}

void TForm1::track_mainscaleChange() {
  const double scale = DisplayScaleFromSlider(track_mainscale_->value());
  Image1_->SetDisplayScale(scale);
  Image_Ref_->SetDisplayScale(scale);
}

void TForm1::FitScrollContent() {
  QRect bounds = PaintBox1_->geometry();
  bounds |= Image1_->geometry();
  bounds |= Image_Ref_->geometry();
  scrollContent_->resize(bounds.size());
  Image_rulerx_->resize(bounds.width(), 20);
  Image_rulery_->resize(20, bounds.height());
}

void TForm1::ScrollBox1ViewportPositionChange() {
  Image_rulerx_->move(-ScrollBox1_->horizontalScrollBar()->value(), 0);
  Image_rulery_->move(0, -ScrollBox1_->verticalScrollBar()->value());
}

void TForm1::DrawProjectFrame() {
  const QSize size = Image1_->Picture().size();
  if (size.isEmpty()) {
    return;
  }
  QImage framed(size, QImage::Format_ARGB32);
  framed.fill(QColor(255, 255, 255, 0));
  QPainter painter(&framed);
  QPen pen(QColor(255, 0, 0));
  pen.setWidthF(3.0);
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setCapStyle(Qt::SquareCap);
  painter.setPen(pen);
  const ProjectDims& dims = Engine().dims;
  painter.drawRect(QRectF(0, 0, dims.pictureWidth - 1, dims.pictureHeight - 1));
  painter.end();
  Image1_->SetPicture(framed);
}

void TForm1::PaintBox1MouseDown(Qt::MouseButton button, QPointF) {
  if (button == Qt::RightButton) {
    DrawProjectFrame();
  }
}

void TForm1::PaintBox1MouseMove(QPointF) {
  PaintBox1_->update();
}

void TForm1::PaintBox1MouseUp(Qt::MouseButton, QPointF) {
  PaintBox1_->update();
}

void TForm1::PaintBox1Paint() {
  // The paint box only catches the mouse; it has nothing of its own to draw.
}

void TForm1::OpenProjectClick() {
  RunCommand(this, [this] { OpenProject(*this, std::nullopt); });
}

void TForm1::OpenRecentProject(const QString& path) {
  RunCommand(this, [this, path] { OpenProject(*this, path); });
}

void TForm1::SaveProjectClick() {
  RunCommand(this, [this] { SaveProject(*this, false); });
}

void TForm1::SaveProjectAsClick() {
  RunCommand(this, [this] { SaveProject(*this, true); });
}

void TForm1::FillRecentProjects() {
  recentProjects_->clear();
  const QStringList paths = RecentProjects::Paths();
  if (paths.isEmpty()) {
    recentProjects_->addAction(QStringLiteral("No recent projects"))->setEnabled(false);
  }
  for (const QString& path : paths) {
    QAction* action = recentProjects_->addAction(QFileInfo(path).completeBaseName());
    action->setToolTip(QDir::toNativeSeparators(path));
    action->setData(path);
    connect(action, &QAction::triggered, this, [this, path] { OpenRecentProject(path); });
  }
}

void TForm1::ShowProjectState() {
  if (!session_.HasProject()) {
    setWindowTitle(QStringLiteral("Quillon 2026"));
    setWindowModified(false);
    mazeFacts_->ShowNothing();
    return;
  }
  setWindowTitle(QStringLiteral("%1[*] - Quillon 2026").arg(session_.DisplayName()));
  setWindowModified(session_.HasUnsavedChanges());
  mazeFacts_->ShowMaze(session_.Recipe().seed, session_.Statistics());
}

void TForm1::ShowCellPicture(const QImage& cells) {
  cellPicture_ = cells;
  const double scale = sceneScale_ > 0.0f ? sceneScale_ : 1.0;
  Image_Ref_->SetLayoutSize(QSize(static_cast<int>(std::lround(cells.width() / scale)),
                                  static_cast<int>(std::lround(cells.height() / scale))));
  Image_Ref_->SetPicture(cellPicture_);
}

void TForm1::SetWallThickness(float factor) {
  wallThicknessFactor_ = factor;
  const QSignalBlocker quiet(TrackBar2_);
  const int nearest = static_cast<int>(std::lround(factor * 20.0f));
  TrackBar2_->setValue(std::clamp(nearest, kWallSliderMin, kWallSliderMax));
}

void TForm1::ReplaceMazePicture(const std::function<void(QImage&)>& draw, bool withSolution) {
  solutionShown_ = false;
  RedrawMazeBitmap(draw);
  solutionShown_ = withSolution;
  Image1_->SetLayoutSize(mazeBitmap_.size());
}

}  // namespace quillon
