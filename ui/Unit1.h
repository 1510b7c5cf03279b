#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <memory>

#include "export/outputfiles.h"
#include "maze/progress.h"
#include "render/drawingoptions.h"
#include "ui/backgroundwork.h"
#include "ui/mazework.h"
#include "ui/projectsession.h"

class QLabel;
class QMenu;
class QScrollArea;
class QSlider;
class QTabWidget;
class QToolButton;

namespace quillon {

class BackgroundWork;
class TImageView;
class TPaintBox;
class TStatusLine;
class TWorkProgress;
struct MazeEngine;

// The main window: the maze view, the toolbar every command starts from, and
// the pictures and settings that the other windows share.
//
// Long work (drawing, writing files) runs through Work() on a worker thread;
// its results reach the shared pictures and the engine only on this window's
// thread, once the work has succeeded. While work runs, nothing else writes
// the engine, so the worker may read it.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // The window's size when there is no remembered one.
  static constexpr QSize kDefaultSize{1280, 804};

  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Shared pictures and settings; the other windows read and write them here.
  QImage& mazeBitmap() { return mazeBitmap_; }
  QImage& sourcePicture() { return sourcePicture_; }
  QImage& cropViewPicture() { return cropViewPicture_; }
  QImage& cellPicture() { return cellPicture_; }
  float wallThicknessFactor() const { return wallThicknessFactor_; }
  // How the current picture was drawn from its tones, with the wall thickness
  // of now: what the Gerber file, the SVG, the PDF and the printout follow.
  DrawingOptions drawingOptions() const;
  // The crop window's tone choices with this wall thickness: how the next
  // drawing is made. The picture keeps them once it is shown.
  DrawingOptions ChosenDrawingOptions(float wallThicknessFactor) const;
  // The maze picture shows the solution's dots.
  bool solutionShown() const { return solutionShown_; }
  float sceneScale() const { return sceneScale_; }
  bool firstMaze() const { return firstMaze_; }
  void setFirstMaze(bool value) { firstMaze_ = value; }

  TImageView* Image1() const { return Image1_; }
  TImageView* Image_Ref() const { return Image_Ref_; }
  TImageView* Image_orgsrc() const { return Image_orgsrc_; }
  TImageView* Image_cropsrc() const { return Image_cropsrc_; }

  // Long work: one request at a time, off this window's thread.
  BackgroundWork& Work() const { return *work_; }
  // A second engine for work that changes the maze: the work fills it from
  // Engine(), changes it, and its result swaps the two (SwapMazeState), so a
  // failed or cancelled command leaves the maze as it was.
  MazeEngine& StagingEngine() const { return *staging_; }
  TStatusLine* StatusLine() const { return statusLine_; }

  // How many halved copies the maze view needs at its present zoom: work that
  // draws a maze makes them with it (DrawMazeForView).
  int HalvingsForView() const;

  // A new maze picture: mazeBitmap, the view sized to it, the facts below.
  // Also an opened project's.
  void ShowNewMaze(DrawnMaze drawn);
  // A redrawn picture of the same maze.
  void ShowRedrawnMaze(DrawnMaze drawn);
  // Draws the current maze at once, on this thread, and shows it as a new one.
  void RenderNewMaze();
  // The cells, picture size and machine sizes of the current maze (the plot's
  // as its remembered settings lay it out).
  void UpdateMazeFacts();

  // Writes a file through Work(). The path is checked at once, as the writing
  // will check it (a folder, a device, one of the `inputs`: Failure), so a
  // refusal comes before any work. `begin` runs when the work's turn comes and
  // returns the writing, which runs on the worker. On success the status line
  // says "Saved <name> (<size>)", after what the writing returned (if
  // anything) has been applied on this thread. Ignored (false) while a file of
  // the same kind is being written.
  using FileWriting = std::function<ApplyWork(const ProgressCallback&)>;
  bool RequestFileWrite(const QString& kind, const QString& path,
                        const QList<ProtectedInput>& inputs, std::function<FileWriting()> begin);
  // Refuses an output as writing it would, writing nothing.
  static void CheckOutput(const QString& path, const QList<ProtectedInput>& inputs);

  // The view's zoom, with the picture point under `anchor` (viewport
  // coordinates) kept in place.
  double ViewScale() const { return viewScale_; }
  void SetViewScale(double scale, QPointF anchor);
  // Zooms in (positive) or out by whole or partial steps about `anchor`.
  void ZoomBy(double steps, QPointF anchor);
  void FitMazeInView();
  // The scale at which the whole maze fits the view.
  double FitScaleNow() const;
  QScrollArea* ScrollBox1() const { return ScrollBox1_; }

  // The project the windows hold (saving, opening, unsaved changes).
  ProjectSession& session() { return session_; }
  // The title, its unsaved mark and the maze's facts, as the project stands.
  void ShowProjectState();
  // An opened project's pictures: the cell picture (null for none) and the
  // wall thickness, which the slider shows at its nearest step without
  // redrawing; its maze picture comes through ShowNewMaze.
  void ShowCellPicture(const QImage& cells);
  void SetWallThickness(float factor);

  // The slider positions behind the two factors.
  static float WallThicknessFromSlider(int position);
  static double DisplayScaleFromSlider(int position);

  // Event handlers, connected explicitly in the constructor.
  void FormCreate();
  void FormShow();
  void BT_NewPrjClick();
  void Button3Click();
  void Button2Click();
  void Button6Click();
  void Button4Click();
  void BT_aboutClick();
  void bt_loadImageRefClick();
  void Button_exportClick();
  void TrackBar2Change();
  void track_mainscaleChange();
  void ScrollBox1ViewportPositionChange();
  void PaintBox1MouseDown(Qt::MouseButton button, QPointF position);
  void PaintBox1MouseMove(QPointF position);
  void PaintBox1MouseUp(Qt::MouseButton button, QPointF position);
  void PaintBox1Paint();
  void BT_fitClick();
  void OpenProjectClick();
  void SaveProjectClick();
  void SaveProjectAsClick();
  void OpenRecentProject(const QString& path);

 signals:
  // The user closed the main window: the program ends.
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildToolbar(QWidget* panel);
  void BuildLeftPanel(QWidget* panel);
  void BuildWorkArea(QWidget* panel);
  void BuildKeys();
  void ConnectHandlers();
  void ConnectWork();
  void FitScrollContent();
  bool HasMaze() const;
  QSize MinimumSizeForControls() const;
  // Where keyboard zoom centres: the mouse when it is over the view, else the
  // middle of the view.
  QPointF KeyboardZoomAnchor() const;
  void ShowViewScaleOnSlider();
  void DrawProjectFrame();
  void WorkCancelled();
  void FillRecentProjects();

  QImage mazeBitmap_;
  QImage sourcePicture_;
  QImage cropViewPicture_;
  QImage cellPicture_;
  float wallThicknessFactor_ = 1.0f;
  DrawingOptions drawnOptions_;
  float sceneScale_ = 1.0f;
  bool firstMaze_ = true;
  bool shownBefore_ = false;
  ProjectSession session_;
  // The view shows the solution's dots: the vector files then carry them too.
  bool solutionShown_ = false;
  double viewScale_ = 1.0;
  // The last zoom was "Fit": a new maze or a resized window is fitted again.
  bool fitting_ = false;

  std::unique_ptr<MazeEngine> staging_;
  BackgroundWork* work_ = nullptr;
  TWorkProgress* progress_ = nullptr;

  QToolButton* BT_NewPrj_ = nullptr;
  QToolButton* openProject_ = nullptr;
  QToolButton* saveProject_ = nullptr;
  QMenu* recentProjects_ = nullptr;
  QToolButton* Button3_ = nullptr;
  QToolButton* Button2_ = nullptr;
  QToolButton* Button6_ = nullptr;
  QToolButton* Button4_ = nullptr;
  QToolButton* BT_about_ = nullptr;
  QToolButton* BT_fit_ = nullptr;
  QSlider* TrackBar2_ = nullptr;
  QSlider* track_mainscale_ = nullptr;
  QTabWidget* TabControl1_ = nullptr;
  QToolButton* bt_loadImageRef_ = nullptr;
  QToolButton* Button_export_ = nullptr;
  TImageView* Image_orgsrc_ = nullptr;
  TImageView* Image_cropsrc_ = nullptr;
  QScrollArea* ScrollBox1_ = nullptr;
  QWidget* scrollContent_ = nullptr;
  TImageView* Image_Ref_ = nullptr;
  TImageView* Image1_ = nullptr;
  TPaintBox* PaintBox1_ = nullptr;
  TImageView* Image_rulerx_ = nullptr;
  TImageView* Image_rulery_ = nullptr;
  TStatusLine* statusLine_ = nullptr;
};

}  // namespace quillon
