#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "ui/projectsession.h"

#include "render/drawingoptions.h"

class QLabel;
class QMenu;
class QScrollArea;
class QSlider;
class QTabWidget;
class QToolButton;

namespace quillon {

class TImageView;
class TMazeFactsLine;
class TPaintBox;

// The main window: the maze view, the toolbar every command starts from, and
// the pictures and settings that the other windows share.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // Shared pictures and settings; the other windows read and write them here.
  QImage& mazeBitmap() { return mazeBitmap_; }
  QImage& sourcePicture() { return sourcePicture_; }
  QImage& cropViewPicture() { return cropViewPicture_; }
  QImage& cellPicture() { return cellPicture_; }
  float wallThicknessFactor() const { return wallThicknessFactor_; }
  // How the current picture was drawn from its tones, with the wall thickness
  // of now: what the Gerber file follows.
  DrawingOptions drawingOptions() const;
  // The wall thickness and the crop window's tone choices, taken for the
  // drawing about to be made (and kept as the picture's).
  DrawingOptions TakeDrawingOptions();
  // The maze picture shows the solution's dots.
  bool solutionShown() const { return solutionShown_; }
  float sceneScale() const { return sceneScale_; }
  bool firstMaze() const { return firstMaze_; }
  void setFirstMaze(bool value) { firstMaze_ = value; }

  TImageView* Image1() const { return Image1_; }
  TImageView* Image_Ref() const { return Image_Ref_; }
  TImageView* Image_orgsrc() const { return Image_orgsrc_; }
  TImageView* Image_cropsrc() const { return Image_cropsrc_; }

  // Copies mazeBitmap into the maze view; every command that changes the maze
  // picture ends with it.
  void ShowMazeBitmap();
  // Draws the current maze afresh into mazeBitmap, sizes the view to it and
  // shows it: the end of making a new maze.
  void RenderNewMaze();
  // After a crop is used: the tones from cellPicture, then the maze drawn again.
  void RefreshMaze();

  // The project the windows hold (saving, opening, unsaved changes).
  ProjectSession& session() { return session_; }
  // The title, its unsaved mark and the maze's facts, as the project stands.
  void ShowProjectState();
  // An opened project's pictures: the cell picture (null for none) and the
  // wall thickness, which the slider shows at its nearest step without
  // redrawing, and the maze picture drawn afresh, with or without the
  // solution, and shown at its size.
  void ShowCellPicture(const QImage& cells);
  void SetWallThickness(float factor);
  void ReplaceMazePicture(const std::function<void(QImage&)>& draw, bool withSolution);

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

 private:
  void BuildToolbar(QWidget* panel);
  void BuildLeftPanel(QWidget* panel);
  void BuildWorkArea(QWidget* panel);
  void ConnectHandlers();
  void FitScrollContent();
  bool HasMaze() const;
  // Runs a drawing step on mazeBitmap without the view holding a second
  // reference, so the picture is drawn in place rather than copied first.
  template <typename Draw>
  void RedrawMazeBitmap(Draw draw);
  void DrawProjectFrame();
  void SaveMazeFile(const QString& path, const QString& filter);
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

  QToolButton* BT_NewPrj_ = nullptr;
  QToolButton* openProject_ = nullptr;
  QToolButton* saveProject_ = nullptr;
  QMenu* recentProjects_ = nullptr;
  TMazeFactsLine* mazeFacts_ = nullptr;
  QToolButton* Button3_ = nullptr;
  QToolButton* Button2_ = nullptr;
  QToolButton* Button6_ = nullptr;
  QToolButton* Button4_ = nullptr;
  QToolButton* BT_about_ = nullptr;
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
};

}  // namespace quillon
