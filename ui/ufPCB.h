#pragma once

#include <QWidget>

#include "export/exportsettings.h"

class QCheckBox;
class QDoubleSpinBox;
class QPlainTextEdit;
class QPushButton;

namespace quillon {

// The Gerber window: writes the maze as a circuit-board layer and checks it
// against a board house's limits.
class TFPCB : public QWidget {
  Q_OBJECT

 public:
  explicit TFPCB(QWidget* parent = nullptr);

  // Asks for the file name (written as typed), then builds the whole file from
  // the maze and the tones it holds when the work's turn comes and writes it
  // off the window's thread; a cancel writes nothing. After the write, the
  // board's design-rule check is added to the memo.
  void WriteGerberFile();

  // The board choices the window's controls hold.
  BoardSettings Settings() const;

  void Button1Click();
  void Button2Click();

 private:
  void BuildBoardControls();
  void BoardChoiceChanged();

  QPlainTextEdit* Memo1_ = nullptr;
  QPushButton* codeGen_ = nullptr;
  QCheckBox* uprightCheck_ = nullptr;
  QCheckBox* boardSafeCheck_ = nullptr;
  QDoubleSpinBox* minTrackSpin_ = nullptr;
  QDoubleSpinBox* minGapSpin_ = nullptr;
};

}  // namespace quillon
