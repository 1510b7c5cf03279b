#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

class QLineEdit;
class QPushButton;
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

  // Makes the following mazes from this seed instead of the clock, so a run
  // (a test, a reported problem) can be repeated; nullopt goes back to the clock.
  // A seed typed into "Seed" comes first.
  void SetGeneratorSeed(std::optional<uint64_t> seed) { seed_ = seed; }

  // The seed typed into "Seed": nullopt when the box is empty. Throws Failure
  // when it is not a whole number from 0 to 2^64 - 1.
  std::optional<uint64_t> TypedSeed() const;

 private:
  void MakeMaze();
  void LoadFirstSample();

  QLineEdit* Edit_name_ = nullptr;
  QPushButton* makeButton_ = nullptr;
  QSpinBox* sbhcc_ = nullptr;
  QSpinBox* Sbvcc_ = nullptr;
  QSpinBox* Sbcellsize_ = nullptr;
  QSpinBox* SpinBox_MD_ = nullptr;
  QLineEdit* Edit_seed_ = nullptr;
  std::optional<uint64_t> seed_;
};

}  // namespace quillon
