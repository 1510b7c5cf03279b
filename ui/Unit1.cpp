/*
 * Builds and runs the main window. Its toolbar, photo panel and scrolling work area are placed by
 * coordinates, then pushed apart so enlarged buttons do not overlap. Every slow job (redraw,
 * solution, picture saving, printing) goes to BackgroundWork as a WorkRequest. Each request's
 * begin step is called when its turn comes; it can decline or return a worker part, and that part
 * returns a final step that shows the result. Workers read the shared Engine(). Solving works on a
 * staging copy that is swapped in only at the final step. Zoom state is viewScale_ and fitting_,
 * mirrored on the scale slider with its signals blocked.
 */
#include "ui/Unit1.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "artwork/icons.h"
#include "export/exportsettingsstore.h"
#include "export/mazecaption.h"
#include "export/outputfiles.h"
#include "export/pdffile.h"
#include "export/picturefile.h"
#include "export/svgfile.h"
#include "maze/engine.h"
#include "maze/failure.h"
#include "maze/mazestats.h"
#include "maze/solver.h"
#include "render/renderer.h"
#include "ui/UFStartScreen.h"
#include "ui/backgroundwork.h"
#include "ui/commandbutton.h"
#include "ui/commandkeys.h"
#include "ui/errorbox.h"
#include "ui/filedialogs.h"
#include "ui/folders.h"
#include "ui/halvings.h"
#include "ui/imageview.h"
#include "ui/mazeprinting.h"
#include "ui/paintbox.h"
#include "ui/plotexportdialog.h"
#include "ui/projectcommands.h"
#include "ui/recentprojects.h"
#include "ui/rememberedfolders.h"
#include "ui/statusline.h"
#include "ui/ufMainCrop.h"
#include "ui/ufNewProject.h"
#include "ui/ufPCB.h"
#include "ui/ufabout.h"
#include "ui/usersettings.h"
#include "ui/viewzoom.h"
#include "ui/windowplaces.h"
#include "ui/windowset.h"
#include "ui/windowshow.h"
#include "ui/workprogress.h"

namespace quillon {
namespace {

// "Wall Thickness" runs 0.4 .. 1.0 in steps of 0.05: slider positions 8 .. 20.
constexpr int kWallSliderMin = 8;
constexpr int kWallSliderMax = 20;
// "Display Scale" 0.3 .. 1.0 without steps, in thousandths.
constexpr int kScaleSliderMin = 300;
constexpr int kScaleSliderMax = 1000;

// The toolbar panel is 63 pixels high, so 8 above and 41 of button leave room below.
constexpr int kToolbarButtonHeight = 41;
constexpr QSize kButtonIconSize(33, 33);

// Wheel notches come in eighths of a degree, 15 degrees each.
constexpr double kWheelUnitsPerStep = 120.0;

// Kinds let BackgroundWork tell requests apart: Save Pic checks IsBusyWith for its kind, and
// redraws replace a waiting redraw.
const QString kRedrawKind = QStringLiteral("redraw");
const QString kSolutionKind = QStringLiteral("solution");
const QString kSavePictureKind = QStringLiteral("save picture");
const QString kPrintKind = QStringLiteral("print");

// Key under which the status line holds the maze's difficulty text.
const QString kDifficultyFact = QStringLiteral("difficulty");
// "Save Pic" writes the picture, or the maze in vector form: an SVG drawing or
// a PDF page on the paper its filter names.
struct SaveFormat {
  // The exact filter text is also the key PaperOfFilter matches against.
  const char* filter;
  PaperSize paper;
};

// The three PDF entries share one suffix, so only the chosen filter, not the file name, can say
// which paper to use.
constexpr SaveFormat kSaveFormats[] = {
    {"PNG (*.png)", PaperSize::A4},          {"JPG (*.jpg)", PaperSize::A4},
    {"BMP (*.bmp)", PaperSize::A4},          {"SVG (*.svg)", PaperSize::A4},
    {"PDF, A4 page (*.pdf)", PaperSize::A4}, {"PDF, Letter page (*.pdf)", PaperSize::Letter},
    {"PDF, A3 page (*.pdf)", PaperSize::A3},
};

// Settings key for the last filter chosen, so the next save dialog opens on it.
const QString kSaveFilterSetting = QStringLiteral("savePicture/filter");

// ";;" is the separator Qt file dialogs expect between filters.
QString SaveFilters() {
  QStringList filters;
  for (const SaveFormat& format : kSaveFormats) {
    filters.append(QString::fromLatin1(format.filter));
  }
  return filters.join(QStringLiteral(";;"));
}

// Any filter not in the list, such as an empty one, falls back to A4.
PaperSize PaperOfFilter(const QString& filter) {
  for (const SaveFormat& format : kSaveFormats) {
    if (filter == QLatin1String(format.filter)) {
      return format.paper;
    }
  }
  return PaperSize::A4;
}

// What "Save Pic" writes, taken when its turn comes.
struct SavedMaze {
  QImage picture;
  DrawingOptions options;
  bool solutionShown = false;
};

// The picture as shown, or the maze drawn as vectors with the same walls:
// the SVG with the dots when they are shown, the PDF with an answer key page.
// Runs on the worker; reads the engine, which nothing changes meanwhile.
void SaveMazeFile(const QString& path, const QString& filter, const SavedMaze& maze,
                  const QList<ProtectedInput>& inputs, const ProgressCallback& progress) {
  // The suffix is compared in lower case, so "maze.PDF" is written as a PDF. Every other suffix is
  // written as a raster picture.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != QLatin1String("svg") && suffix != QLatin1String("pdf")) {
    WritePictureFile(path, maze.picture, inputs, progress);
    return;
  }
  // Protects the inputs, adds the target, stages the bytes and commits. The file on disk changes
  // only in CommitAll.
  OutputFiles files;
  for (const ProtectedInput& input : inputs) {
    files.Protect(input);
  }
  files.Add(path);
  const MazeEngine& engine = Engine();
  // Wall widths come from the options saved with the picture, so the vectors match the thickness
  // that was shown. The solution is included only if it was shown.
  const MazeVectors vectors =
      MazeVectorsOf(engine, WallWidthsFor(engine, maze.options), maze.solutionShown);
  const MazeFacts facts = FactsOf(engine);
  if (suffix == QLatin1String("svg")) {
    SvgOptions options;
    options.title = MazeCaption(facts);
    files.Stage(path, BuildSvgFile(vectors, options, progress));
  } else {
    files.Stage(
        path, BuildPdfFile(vectors, facts, {PaperOfFilter(filter), maze.solutionShown}, progress));
  }
  // The last moment a stop leaves the old file.
  ReportProgress(progress, 100);
  files.CommitAll();
}

// Makes a toolbar button showing the icon with the caption beside it.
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
  // Example: a neighbour whose right edge is at 88 puts the next button at 95 or later. Buttons
  // only ever move right, never back left.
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
  // Uses the leftmost of the following controls, so the group keeps its shape as it moves.
  int leftmost = following.front()->x();
  for (QWidget* widget : following) {
    leftmost = std::min(leftmost, widget->x());
  }
  // Example: if last ends at 593, then 593 + 1 + 12 − 608 = −2 and nothing moves. If last was
  // widened to end at 620, everything moves 25 to the right.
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

QPointF CentreOf(const QWidget* widget) {
  return {widget->width() / 2.0, widget->height() / 2.0};
}

}  // namespace

// staging_ owns a second MazeEngine, separate from the one Engine() returns.
TForm1::TForm1(QWidget* parent) : QWidget(parent), staging_(std::make_unique<MazeEngine>()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Quillon 2026"));
  setWindowIcon(ProgramIcon());
  resize(kDefaultSize);

  auto* panel1 = MakePanel(this, "Panel1");
  auto* panel3 = MakePanel(this, "Panel3");
  auto* panel4 = MakePanel(this, "Panel4");
  // Controls must exist before MinimumSizeForControls reads their geometry, and statusLine_ before
  // the root layout adds it.
  BuildToolbar(panel1);
  BuildLeftPanel(panel3);
  BuildWorkArea(panel4);
  statusLine_ = new TStatusLine(this);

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
  root->addWidget(statusLine_);
  setMinimumSize(MinimumSizeForControls());

  // work_ must exist before ConnectWork and BuildKeys, which connect to it, and before progress_,
  // which is given it.
  work_ = new BackgroundWork(this);
  progress_ = new TWorkProgress(*work_, this);
  ConnectHandlers();
  ConnectWork();
  BuildKeys();
  FormCreate();
  UpdateMazeFacts();
  // From here on, each session change refreshes the title and the difficulty fact.
  session_.SetChangeListener([this] { ShowProjectState(); });
}

TForm1::~TForm1() {
  // The worker may be reading the engine or drawing; it stops before anything
  // it could reach goes away.
  work_->StopAndWait();
}

void TForm1::BuildToolbar(QWidget* panel) {
  panel->setFixedHeight(63);
  const int h = kToolbarButtonHeight;
  BT_NewPrj_ = MakeIconButton(panel, "BT_NewPrj", QStringLiteral("New  "), IconKind::NewMaze,
                              QRect(8, 8, 81, h));
  openProject_ = MakeIconButton(panel, "BT_OpenProject", QStringLiteral("Open Project"),
                                IconKind::OpenProject, QRect(96, 8, 89, h));
  // Filled fresh each time the menu is about to show, so it always lists the current recent
  // projects.
  recentProjects_ = new QMenu(openProject_);
  recentProjects_->setObjectName(QStringLiteral("recentProjects"));
  openProject_->setMenu(recentProjects_);
  // Clicking the button opens the project dialog, and only the arrow shows the recent list.
  openProject_->setPopupMode(QToolButton::MenuButtonPopup);
  // Starts on the same spot as Open; KeepApart below moves it and every later button clear.
  saveProject_ = MakeIconButton(panel, "BT_SaveProject", QStringLiteral("Save Project"),
                                IconKind::SaveProject, QRect(96, 8, 89, h));
  auto* saveMenu = new QMenu(saveProject_);
  saveMenu->setObjectName(QStringLiteral("saveProjectMenu"));
  QAction* saveAs = saveMenu->addAction(QStringLiteral("Save Project As..."));
  saveAs->setObjectName(QStringLiteral("saveProjectAs"));
  connect(saveAs, &QAction::triggered, this, &TForm1::SaveProjectAsClick);
  saveProject_->setMenu(saveMenu);
  saveProject_->setPopupMode(QToolButton::MenuButtonPopup);
  // Icons only, as open and save usually are, so the toolbar still fits the
  // window's default width; the tips name them and their keys.
  for (QToolButton* button : {openProject_, saveProject_}) {
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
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
  // The list must be in left-to-right order, because each button is placed relative to the one
  // before it.
  KeepApart({BT_NewPrj_, openProject_, saveProject_, Button3_, Button2_, Button6_, Button4_});
  QLabel* label5 =
      MakeLabel(panel, "Label5", QStringLiteral("Wall Thickness"), QRect(608, 8, 153, 17));
  TrackBar2_ =
      MakeSlider(panel, "TrackBar2", kWallSliderMin, kWallSliderMax, QRect(608, 28, 169, 19));
  QLabel* label3 =
      MakeLabel(panel, "Label3", QStringLiteral("Display Scale"), QRect(784, 8, 153, 17));
  track_mainscale_ = MakeSlider(panel, "track_mainscale", kScaleSliderMin, kScaleSliderMax,
                                QRect(784, 28, 169, 19));
  // Beside the scale it sets, right of the label's words and above the
  // slider's right end.
  BT_fit_ = new QToolButton(panel);
  BT_fit_->setObjectName(QStringLiteral("BT_fit"));
  BT_fit_->setText(QStringLiteral("Fit"));
  BT_fit_->setGeometry(905, 4, 48, 22);
  BT_about_ = MakeIconButton(panel, "BT_about", QStringLiteral("About"), IconKind::About,
                             QRect(984, 8, 81, h));
  // Moves the sliders, Fit and About as one group, only if Print now reaches into them.
  MakeRoomAfter(Button4_, {label5, TrackBar2_, label3, track_mainscale_, BT_fit_, BT_about_});
}

void TForm1::BuildLeftPanel(QWidget* panel) {
  panel->setFixedWidth(216);
  TabControl1_ = new QTabWidget(panel);
  TabControl1_->setObjectName(QStringLiteral("TabControl1"));
  // Created without a parent; addTab makes the tab widget its owner.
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
  // Not resizable: scrollContent_ gets its size from FitScrollContent, and the scroll bars follow
  // that size.
  ScrollBox1_->setWidgetResizable(false);
  scrollContent_ = MakePanel(nullptr, "ScrollBox1Content");
  // Bottom to top: the cell picture, the maze view, the paint box over both.
  Image_Ref_ = new TImageView(ViewFit::Natural, scrollContent_);
  Image_Ref_->setObjectName(QStringLiteral("Image_Ref"));
  Image1_ = new TImageView(ViewFit::Natural, scrollContent_);
  Image1_->setObjectName(QStringLiteral("Image1"));
  PaintBox1_ = new TPaintBox(scrollContent_);
  PaintBox1_->setObjectName(QStringLiteral("PaintBox1"));
  // The paint box starts at this size, and FitScrollContent includes it in the content bounds.
  PaintBox1_->setGeometry(0, 0, 273, 233);
  ScrollBox1_->setWidget(scrollContent_);
  FitScrollContent();
  // Ctrl and the wheel zoom; a resized view keeps a fitted maze fitted.
  ScrollBox1_->viewport()->installEventFilter(this);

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

void TForm1::BuildKeys() {
  InstallCommandKeys(this, MainWindowKeys());
  // Each press zooms one step, about the mouse if it is over the view and about the view's centre
  // otherwise.
  const auto zoomKey = [this](QKeySequence keys, double steps) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this,
            [this, steps] { ZoomBy(steps, KeyboardZoomAnchor()); });
  };
  // Ctrl+= is bound as well as Ctrl++, since "+" usually needs Shift on keyboards.
  zoomKey(QKeySequence(Qt::CTRL | Qt::Key_Equal), 1);
  zoomKey(QKeySequence(Qt::CTRL | Qt::Key_Plus), 1);
  zoomKey(QKeySequence(Qt::CTRL | Qt::Key_Minus), -1);
  auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Escape cancels every queued and running job.
  connect(cancel, &QShortcut::activated, work_, &BackgroundWork::CancelAll);
  track_mainscale_->setToolTip(
      QStringLiteral("The view's zoom; Ctrl and the mouse wheel, Ctrl+= and Ctrl+- zoom "
                     "about the mouse, Ctrl+0 fits the whole maze"));
  TrackBar2_->setToolTip(QStringLiteral("How thick the walls are drawn"));
}

QSize TForm1::MinimumSizeForControls() const {
  // Everything on the toolbar and on the photo tab stays in sight.
  int toolbarRight = 0;
  // Looks at every direct child of the toolbar panel, including buttons widened or moved after
  // being placed.
  for (const QWidget* control :
       BT_NewPrj_->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    toolbarRight = std::max(toolbarRight, control->geometry().right() + 1);
  }
  const int tabBarHeight = TabControl1_->tabBar()->sizeHint().height();
  // The export button's bottom is in tab coordinates, so the tab bar's height and a 16-pixel
  // margin are added.
  const int photoTabBottom = Button_export_->geometry().bottom() + 1 + tabBarHeight + 16;
  // At least the 216-pixel left panel plus 400 pixels of work area.
  const int width = std::max(toolbarRight + 16, 216 + 400);
  // 63 for the toolbar plus its 2 + 2 row margins, the photo tab and the status line.
  const int height = 63 + 4 + photoTabBottom + statusLine_->sizeHint().height();
  return {width, height};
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
  connect(BT_fit_, &QToolButton::clicked, this, &TForm1::BT_fitClick);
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
  // When zooming changes a view's displayed size, the scroll content and the rulers are resized to
  // match.
  connect(Image1_, &TImageView::displayedSizeChanged, this, &TForm1::FitScrollContent);
  connect(Image_Ref_, &TImageView::displayedSizeChanged, this, &TForm1::FitScrollContent);
}

void TForm1::ConnectWork() {
  connect(work_, &BackgroundWork::started, this, [this] { setCursor(Qt::BusyCursor); });
  connect(work_, &BackgroundWork::idle, this, [this] { unsetCursor(); });
  connect(work_, &BackgroundWork::failed, this,
          [this](const QString& text) { ShowError(this, text); });
  connect(work_, &BackgroundWork::cancelled, this, &TForm1::WorkCancelled);
}

void TForm1::WorkCancelled() {
  // The slider shows what is drawn.
  const QSignalBlocker blocker(TrackBar2_);
  // Puts the slider back to the thickness actually drawn, for example 0.65 × 20 = 13. The blocker
  // keeps this from asking for another redraw.
  TrackBar2_->setValue(static_cast<int>(std::lround(wallThicknessFactor_ * 20.0f)));
  statusLine_->ShowNote(QStringLiteral("Cancelled; nothing was changed."));
}

float TForm1::WallThicknessFromSlider(int position) {
  // Five hundredths per position, so 8 gives the single nearest to 0.4.
  return static_cast<float>(position * 5) / 100.0f;
}

double TForm1::DisplayScaleFromSlider(int position) {
  // Thousandths: position 300 gives 0.3 and 1000 gives 1.0.
  return position / 1000.0;
}

void TForm1::FormCreate() {
  wallThicknessFactor_ = 1.0f;
  mazeBitmap_ = QImage();
  sourcePicture_ = QImage();
  cropViewPicture_ = QImage();
  cellPicture_ = QImage();
  // The device pixel ratio; ShowCellPicture divides by it to turn the cell picture's pixels into
  // layout size.
  sceneScale_ = static_cast<float>(devicePixelRatioF());
  firstMaze_ = true;
}

void TForm1::FormShow() {
  // Qt sends a show event on every show, but the setup below runs once.
  if (shownBefore_) {
    return;
  }
  shownBefore_ = true;
  SetUpFolders();
  // A new window starts with a 400 × 400 project picture.
  Engine().dims.pictureWidth = 400;
  Engine().dims.pictureHeight = 400;
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shownBefore_) {
    // The start screen came up before this window existed on screen, so the
    // window system could not tie it to this window then: shown again now, it
    // stays above this window and below the dialogs opened from it.
    QTimer::singleShot(0, this, [] {
      if (QWidget* start = Windows().FStartScreen; start != nullptr && start->isVisible()) {
        start->hide();
        start->show();
      }
    });
  }
  FormShow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Asked before anything stops: saving the project is work of its own, behind
  // whatever runs.
  if (!MayLeaveProject(*this)) {
    event->ignore();
    return;
  }
  // Cancels all work and waits for it, before saving the window's place and hiding the owned
  // windows.
  work_->CancelAndWait();
  RememberMainWindowPlace(this);
  // The windows it owns go with it, each remembering where it was.
  for (QWidget* owned : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (owned->isWindow() && owned->isVisible()) {
      owned->hide();
    }
  }
  QWidget::closeEvent(event);
  // Emitted only once closing has gone ahead, after a refusal at the project question has already
  // returned.
  emit closed();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ScrollBox1_->viewport()) {
    if (event->type() == QEvent::Wheel) {
      auto* wheel = static_cast<QWheelEvent*>(event);
      if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
        // One notch reports 120, which makes one zoom step. Finer wheels give fractional steps.
        // Returning true keeps Ctrl+wheel from also scrolling.
        ZoomBy(wheel->angleDelta().y() / kWheelUnitsPerStep, wheel->position());
        return true;
      }
    } else if (event->type() == QEvent::Resize && fitting_) {
      FitMazeInView();
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool TForm1::HasMaze() const {
  // Both a picture and a grid with columns are needed; a picture alone is not a maze.
  return !mazeBitmap_.isNull() && Engine().dims.columns > 0;
}

int TForm1::HalvingsForView() const {
  return HalvingsForScale(viewScale_);
}

// A new maze may have a new size, so the layout size is reset. The view is refitted, or the
// current scale is applied again so it is clamped to the new zoom range.
void TForm1::ShowNewMaze(DrawnMaze drawn) {
  solutionShown_ = drawn.solutionShown;
  drawnOptions_ = drawn.options;
  mazeBitmap_ = std::move(drawn.picture);
  Image1_->SetPicture(mazeBitmap_, std::move(drawn.halvings));
  Image1_->SetLayoutSize(mazeBitmap_.size());
  if (fitting_) {
    FitMazeInView();
  } else {
    SetViewScale(viewScale_, QPointF());
  }
  UpdateMazeFacts();
}

// A redraw keeps the maze's size, so the layout, zoom and facts stay as they are.
void TForm1::ShowRedrawnMaze(DrawnMaze drawn) {
  solutionShown_ = drawn.solutionShown;
  drawnOptions_ = drawn.options;
  mazeBitmap_ = std::move(drawn.picture);
  Image1_->SetPicture(mazeBitmap_, std::move(drawn.halvings));
}

DrawingOptions TForm1::ChosenDrawingOptions(float wallThicknessFactor) const {
  // Until the crop window exists, the options carry only the wall thickness.
  const Tfmaincrop* crop = Windows().fmaincrop;
  return crop != nullptr ? crop->ChosenDrawingOptions(wallThicknessFactor)
                         : DrawingOptions{wallThicknessFactor};
}

DrawingOptions TForm1::drawingOptions() const {
  // The last drawing's options with the current thickness, which may have been set while there was
  // no maze.
  DrawingOptions options = drawnOptions_;
  options.wallThicknessFactor = wallThicknessFactor_;
  return options;
}

void TForm1::RenderNewMaze() {
  const DrawingOptions options = ChosenDrawingOptions(wallThicknessFactor_);
  DrawnMaze drawn;
  // Draws on the calling thread, not through the background work.
  RenderMaze(drawn.picture, Engine(), options);
  drawn.options = options;
  ShowNewMaze(std::move(drawn));
}

void TForm1::UpdateMazeFacts() {
  const MazeEngine& engine = Engine();
  statusLine_->SetPlaceholder(QStringLiteral("No maze yet: \"New\" (Ctrl+N) makes one."));
  if (!HasMaze()) {
    statusLine_->SetMazeFacts({});
    statusLine_->SetSeed(std::nullopt);
    return;
  }
  const uint64_t seed = engine.generator.random.seed();
  statusLine_->SetMazeFacts(
      StatusFactsOf(engine.dims, seed, ReadExportSettings(UserSettings()).plot));
  statusLine_->SetSeed(seed);
}

// Runs the same Protect and Add steps as the save itself, on a throwaway OutputFiles, before any
// work is queued. Nothing is staged or committed here.
void TForm1::CheckOutput(const QString& path, const QList<ProtectedInput>& inputs) {
  OutputFiles check;
  for (const ProtectedInput& input : inputs) {
    check.Protect(input);
  }
  check.Add(path);
}

bool TForm1::RequestFileWrite(const QString& kind, const QString& path,
                              const QList<ProtectedInput>& inputs,
                              std::function<FileWriting()> begin) {
  CheckOutput(path, inputs);
  WorkRequest request;
  request.title = QStringLiteral("Saving %1").arg(QFileInfo(path).fileName());
  request.kind = kind;
  // The begin step is called when the request's turn comes. An empty FileWriting gives an empty
  // worker part, so nothing is written and nothing is reported.
  request.begin = [this, path, begin = std::move(begin)]() -> WorkerPart {
    FileWriting write = begin();
    if (!write) {
      return {};
    }
    return [this, path, write = std::move(write)](const ProgressCallback& progress) -> ApplyWork {
      ApplyWork written = write(progress);
      // The write's own final step may be empty. The saved path is shown either way.
      return [this, path, written = std::move(written)] {
        if (written) {
          written();
        }
        statusLine_->ShowSaved(path);
      };
    };
  };
  return work_->Request(std::move(request));
}

void TForm1::BT_NewPrjClick() {
  ShowOwnedBy(Windows().Fnewproject, this);
}

void TForm1::Button3Click() {
  WorkRequest request;
  request.title = QStringLiteral("Drawing the solution");
  request.kind = kSolutionKind;
  // The picture, options and zoom halvings are taken at the request's turn, after any redraw
  // queued before it has finished.
  request.begin = [this]() -> WorkerPart {
    if (!HasMaze()) {
      return {};
    }
    const QImage picture = mazeBitmap_;
    const DrawingOptions options = drawnOptions_;
    const int halvings = HalvingsForView();
    return [this, picture, options, halvings](const ProgressCallback& progress) -> ApplyWork {
      // Solving works on a copy of the maze in the staging engine, so Engine() does not change
      // while it is solved. The states are swapped only in the final step.
      MazeEngine& staged = StagingEngine();
      CopyMazeState(Engine(), staged);
      SolveMaze(staged.maze, staged.dims, staged.solution);
      auto drawn = std::make_shared<DrawnMaze>(
          DrawSolutionForView(picture, staged, options, halvings, progress));
      return [this, drawn] {
        SwapMazeState(Engine(), StagingEngine());
        ShowRedrawnMaze(std::move(*drawn));
        session_.Changed();
      };
    };
  };
  RunButtonCommand(Button3_, this, [this, &request] { work_->Request(std::move(request)); });
}

void TForm1::Button2Click() {
  RunButtonCommand(Button2_, this, [this] {
    // A second Save Pic while one is queued or running is ignored.
    if (work_->IsBusyWith(kSavePictureKind)) {
      return;
    }
    if (!HasMaze()) {
      throw Failure("There is no maze to save yet. Make one with \"New\" first.");
    }
    const QString lastFilter = UserSettings().value(kSaveFilterSetting).toString();
    // PNG is suggested when no filter has been stored yet.
    const QString suffix =
        lastFilter.isEmpty() ? QStringLiteral("png") : SuffixOfFilter(lastFilter);
    const SaveFileRequest request{QStringLiteral("Save Picture"),
                                  StartFolderFor(file_kind::kPicture, Folders().projectsFolderPath),
                                  SaveFilters(), suffix};
    const std::optional<ChosenFile> chosen =
        CurrentFileDialogs().ChooseSaveFile(this, request, lastFilter);
    if (!chosen) {
      return;
    }
    UserSettings().setValue(kSaveFilterSetting, chosen->filter);
    RememberFolderOf(file_kind::kPicture, chosen->path);
    // The crop window's loaded photo file becomes the protected inputs for both the check and the
    // write.
    const QList<ProtectedInput> inputs = Windows().fmaincrop->LoadedPhotoFile();
    // The maze as it is when the work's turn comes, after any redraw asked
    // for before.
    RequestFileWrite(kSavePictureKind, chosen->path, inputs,
                     [this, path = chosen->path, filter = chosen->filter, inputs]() -> FileWriting {
                       const SavedMaze maze{mazeBitmap_, drawingOptions(), solutionShown_};
                       return [path, filter, inputs,
                               maze](const ProgressCallback& progress) -> ApplyWork {
                         SaveMazeFile(path, filter, maze, inputs, progress);
                         return {};
                       };
                     });
  });
}

void TForm1::Button4Click() {
  RunButtonCommand(Button4_, this, [this] {
    if (!HasMaze()) {
      throw Failure("There is no maze to print yet. Make one with \"New\" first.");
    }
    // In turn, so the maze printed is the one the work asked for before has
    // made; the print dialog runs on this thread when the turn comes, the
    // pages are painted on the worker.
    WorkRequest request;
    request.title = QStringLiteral("Printing");
    request.kind = kPrintKind;
    request.begin = [this]() -> WorkerPart {
      // Held in a shared_ptr so the copied lambda below can carry the job chosen in the print
      // dialog.
      auto job = std::make_shared<std::optional<PrintJob>>(AskToPrint(this, Engine()));
      if (!job->has_value()) {
        return {};
      }
      const DrawingOptions options = drawingOptions();
      return [this, job, options](const ProgressCallback& progress) -> ApplyWork {
        const MazeEngine& engine = Engine();
        // Wall widths come from the current options, so the printed walls match the current
        // thickness.
        PrintPages(**job, engine, WallWidthsFor(engine, options), progress);
        return [this] { statusLine_->ShowNote(QStringLiteral("Printed the maze.")); };
      };
    };
    work_->Request(std::move(request));
  });
}

void TForm1::Button6Click() {
  ShowOwnedBy(Windows().FPCB, this);
}

void TForm1::BT_aboutClick() {
  Windows().fabout->ShowAbove(this);
}

void TForm1::bt_loadImageRefClick() {
  // The crop window is given the project picture's size before it is shown.
  Tfmaincrop* crop = Windows().fmaincrop;
  crop->SetProjectSize(Engine().dims.pictureWidth, Engine().dims.pictureHeight);
  ShowOwnedBy(crop, this);
}

// The plot's own dialog shows its choices and size; its "Export..." writes
// the plot from the tones of the cell picture (PlotExportDialog::ExportClick).
void TForm1::Button_exportClick() {
  RunButtonCommand(Button_export_, this, [this] {
    // The dialog is made once as a child and reused on later clicks.
    auto* dialog = findChild<PlotExportDialog*>();
    if (dialog == nullptr) {
      dialog = new PlotExportDialog(this, Engine());
    }
    dialog->Open();
  });
}

void TForm1::TrackBar2Change() {
  const float factor = WallThicknessFromSlider(TrackBar2_->value());
  // With no maze and nothing queued, the thickness is just stored; nothing needs drawing.
  if (!HasMaze() && work_->IsIdle()) {
    wallThicknessFactor_ = factor;
    session_.Changed();
    return;
  }
  WorkRequest request;
  request.title = QStringLiteral("Drawing the maze");
  request.kind = kRedrawKind;
  // While the slider is dragged, each newer redraw replaces the one still waiting, so at most one
  // redraw waits behind the one running.
  request.repeat = WorkRequest::Repeat::ReplaceWaiting;
  request.begin = [this, factor]() -> WorkerPart {
    // The maze may be gone by the time the request's turn comes, so the check is made again here.
    if (!HasMaze()) {
      wallThicknessFactor_ = factor;
      session_.Changed();
      return {};
    }
    // The crop window's tone choices as they are now, with the new thickness.
    const DrawingOptions options = ChosenDrawingOptions(factor);
    const int halvings = HalvingsForView();
    return [this, options, halvings](const ProgressCallback& progress) -> ApplyWork {
      auto drawn =
          std::make_shared<DrawnMaze>(DrawMazeForView(Engine(), options, halvings, progress));
      return [this, drawn] {
        // The thickness is taken from what was drawn, so the stored factor always matches the
        // picture.
        wallThicknessFactor_ = drawn->options.wallThicknessFactor;
        ShowRedrawnMaze(std::move(*drawn));
        session_.Changed();
      };
    };
  };
  work_->Request(std::move(request));
}

void TForm1::track_mainscaleChange() {
  // Moving the slider ends fit mode, and the zoom is anchored at the viewport's centre.
  fitting_ = false;
  SetViewScale(DisplayScaleFromSlider(track_mainscale_->value()),
               CentreOf(ScrollBox1_->viewport()));
}

double TForm1::FitScaleNow() const {
  const QSize viewport = ScrollBox1_->maximumViewportSize() - QSize(1, 1);
  return FitScale(Image1_->LayoutSize(), viewport);
}

void TForm1::SetViewScale(double scale, QPointF anchor) {
  // Clamped to the zoom range, which depends on the current fit scale.
  scale = ZoomRangeFor(FitScaleNow()).Clamp(scale);
  const QPointF scroll(ScrollBox1_->horizontalScrollBar()->value(),
                       ScrollBox1_->verticalScrollBar()->value());
  // The new scroll position is worked out from the old viewScale_, before it is overwritten, so
  // the anchor point stays still on screen.
  const QPointF kept = ScrollKeepingAnchor(scroll, anchor, viewScale_, scale);
  viewScale_ = scale;
  Image1_->SetDisplayScale(scale);
  Image_Ref_->SetDisplayScale(scale);
  ScrollBox1_->horizontalScrollBar()->setValue(static_cast<int>(std::lround(kept.x())));
  ScrollBox1_->verticalScrollBar()->setValue(static_cast<int>(std::lround(kept.y())));
  ShowViewScaleOnSlider();
  statusLine_->SetZoom(scale);
}

void TForm1::ZoomBy(double steps, QPointF anchor) {
  fitting_ = false;
  SetViewScale(SteppedScale(viewScale_, steps, ZoomRangeFor(FitScaleNow())), anchor);
}

void TForm1::FitMazeInView() {
  fitting_ = true;
  // An empty anchor, then scrolled to the top-left corner, so a fitted maze starts at its origin.
  SetViewScale(FitScaleNow(), QPointF());
  ScrollBox1_->horizontalScrollBar()->setValue(0);
  ScrollBox1_->verticalScrollBar()->setValue(0);
}

void TForm1::BT_fitClick() {
  FitMazeInView();
}

QPointF TForm1::KeyboardZoomAnchor() const {
  const QWidget* viewport = ScrollBox1_->viewport();
  const QPoint mouse = viewport->mapFromGlobal(QCursor::pos());
  // The mouse is used only while it is over the viewport; otherwise the viewport's centre is used.
  if (viewport->rect().contains(mouse)) {
    return mouse;
  }
  return CentreOf(viewport);
}

void TForm1::ShowViewScaleOnSlider() {
  const QSignalBlocker blocker(track_mainscale_);
  track_mainscale_->setValue(SliderPositionFor(viewScale_));
}

void TForm1::FitScrollContent() {
  // The content is sized to the union of the paint box and both pictures, so none of them is cut
  // off.
  QRect bounds = PaintBox1_->geometry();
  bounds |= Image1_->geometry();
  bounds |= Image_Ref_->geometry();
  scrollContent_->resize(bounds.size());
  Image_rulerx_->resize(bounds.width(), 20);
  Image_rulery_->resize(20, bounds.height());
}

void TForm1::ScrollBox1ViewportPositionChange() {
  // The rulers move opposite to the scroll, so they stay lined up with the content.
  Image_rulerx_->move(-ScrollBox1_->horizontalScrollBar()->value(), 0);
  Image_rulery_->move(0, -ScrollBox1_->verticalScrollBar()->value());
}

void TForm1::DrawProjectFrame() {
  const QSize size = Image1_->Picture().size();
  if (size.isEmpty()) {
    return;
  }
  // The frame is drawn on a transparent image the size of the displayed picture. It replaces what
  // Image1_ shows, while mazeBitmap_ stays unchanged.
  QImage framed(size, QImage::Format_ARGB32);
  framed.fill(QColor(255, 255, 255, 0));
  QPainter painter(&framed);
  QPen pen(QColor(255, 0, 0));
  pen.setWidthF(3.0);
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setCapStyle(Qt::SquareCap);
  painter.setPen(pen);
  const ProjectDims& dims = Engine().dims;
  // The minus one keeps the right and bottom edges inside a picture that is pictureWidth ×
  // pictureHeight.
  painter.drawRect(QRectF(0, 0, dims.pictureWidth - 1, dims.pictureHeight - 1));
  painter.end();
  Image1_->SetPicture(framed);
}

void TForm1::PaintBox1MouseDown(Qt::MouseButton button, QPointF) {
  // Only the right button draws the project frame.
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
  // With no recent projects, a disabled entry says so.
  if (paths.isEmpty()) {
    recentProjects_->addAction(QStringLiteral("No recent projects"))->setEnabled(false);
  }
  for (const QString& path : paths) {
    QAction* action = recentProjects_->addAction(QFileInfo(path).completeBaseName());
    action->setToolTip(QDir::toNativeSeparators(path));
    action->setData(path);
    // Each entry opens its own path.
    connect(action, &QAction::triggered, this, [this, path] { OpenRecentProject(path); });
  }
}

void TForm1::ShowProjectState() {
  if (!session_.HasProject()) {
    setWindowTitle(QStringLiteral("Quillon 2026"));
    setWindowModified(false);
    statusLine_->SetFact(kDifficultyFact, QString());
    return;
  }
  // Qt shows the "[*]" mark only while the window is set as modified.
  setWindowTitle(QStringLiteral("%1[*] - Quillon 2026").arg(session_.DisplayName()));
  setWindowModified(session_.HasUnsavedChanges());
  // How hard the maze turned out, on the status line's second row.
  statusLine_->SetFact(kDifficultyFact, QString::fromStdString(DescribeMaze(session_.Statistics())),
                       TStatusLine::Row::Second);
}

void TForm1::ShowCellPicture(const QImage& cells) {
  cellPicture_ = cells;
  // A scale that is not positive counts as 1. Example: 800 × 600 cell pixels at scale 2 take 400 ×
  // 300 of layout.
  const double scale = sceneScale_ > 0.0f ? sceneScale_ : 1.0;
  Image_Ref_->SetLayoutSize(QSize(static_cast<int>(std::lround(cells.width() / scale)),
                                  static_cast<int>(std::lround(cells.height() / scale))));
  Image_Ref_->SetPicture(cellPicture_);
}

void TForm1::SetWallThickness(float factor) {
  wallThicknessFactor_ = factor;
  const QSignalBlocker quiet(TrackBar2_);
  // The slider is clamped but the factor is not. Example: 0.33 gives 6.6, rounded to 7 and clamped
  // to 8, while wallThicknessFactor_ stays 0.33.
  const int nearest = static_cast<int>(std::lround(factor * 20.0f));
  TrackBar2_->setValue(std::clamp(nearest, kWallSliderMin, kWallSliderMax));
}

}  // namespace quillon
