#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace quillon {

// "Create New Maze": the maze's size, cell size and difficulty, and the
// command that makes the maze.
class TFnewproject : public QDialog {
  Q_OBJECT

 public:
  explicit TFnewproject(QWidget* parent = nullptr);

  void Button3Click();
  void Button4Click();

 private:
  void MakeMaze();

  QLineEdit* Edit_name_ = nullptr;
  QSpinBox* sbhcc_ = nullptr;
  QSpinBox* Sbvcc_ = nullptr;
  QSpinBox* Sbcellsize_ = nullptr;
  QSpinBox* SpinBox_MD_ = nullptr;
};

}  // namespace quillon
