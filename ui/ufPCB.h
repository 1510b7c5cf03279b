#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace quillon {

// The Gerber window: writes the maze as a circuit-board layer.
class TFPCB : public QWidget {
  Q_OBJECT

 public:
  explicit TFPCB(QWidget* parent = nullptr);

  // Builds the whole file from the maze and the tones it holds now, then asks
  // for the file name (written as typed); a cancel writes nothing.
  void WriteGerberFile();

  void Button1Click();
  void Button2Click();

 private:
  QPlainTextEdit* Memo1_ = nullptr;
  QPushButton* codeGen_ = nullptr;
};

}  // namespace quillon
