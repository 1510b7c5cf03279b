#pragma once

#include <QSpinBox>

namespace quillon {

// A spin box that refuses an entry outside its range visibly instead of
// quietly putting the old value back: the entry stays as typed and turns red,
// value() keeps the last value in range, and the command that reads the box
// asks RefusalText() and says why it will not go on.
class TRangeSpinBox : public QSpinBox {
  Q_OBJECT

 public:
  // `what` names the box in the refusal ("Horizontal Cell Count").
  TRangeSpinBox(const QString& what, QWidget* parent = nullptr);

  // The entry is not a whole number in range.
  bool HoldsRefusedEntry() const;
  // "Horizontal Cell Count takes a whole number from 10 to 400; 5 is outside
  // that range." Empty when the entry is fine.
  QString RefusalText() const;

 protected:
  // A whole number outside the range may be typed (it shows red); only what
  // can never be a number is refused at the key.
  QValidator::State validate(QString& input, int& position) const override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowWhetherRefused();

  QString what_;
};

}  // namespace quillon
