#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

class QLineEdit;
class QPushButton;

namespace quillon {

class TRangeSpinBox;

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
  // What the boxes ask for; a box holding an entry outside its range, or a
  // seed that is not a whole number, stops the command with the reason.
  struct MazeSettings {
    int columns = 0;
    int rows = 0;
    int cellSize = 0;
    int difficulty = 0;
    // Empty: from the clock, the walk going on from where the last maze ended.
    std::optional<uint64_t> seed;
    QString name;
  };
  MazeSettings SettingsFromBoxes() const;
  void MakeMaze();
  // The rest of the command once the new maze is shown.
  void AfterNewMaze(bool newProportions);
  void LoadFirstSample();

  QLineEdit* Edit_name_ = nullptr;
  QPushButton* makeButton_ = nullptr;
  TRangeSpinBox* sbhcc_ = nullptr;
  TRangeSpinBox* Sbvcc_ = nullptr;
  TRangeSpinBox* Sbcellsize_ = nullptr;
  TRangeSpinBox* SpinBox_MD_ = nullptr;
  QLineEdit* Edit_seed_ = nullptr;
  std::optional<uint64_t> seed_;
};

}  // namespace quillon
