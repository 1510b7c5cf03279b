/*
 * Keeps a typed whole number that lies outside the spin box's range on screen instead of reverting
 * it. Validation lets such numbers through as intermediate, and every text change recolours the
 * editor and rewrites the tooltip. Focus loss and Enter are intercepted, so a refused entry is
 * neither replaced nor accepted. value() stays at the last accepted number, and RefusalText()
 * gives the reason to the code that reads the box.
 */
#include "ui/rangespinbox.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>

namespace quillon {

namespace {

const QColor kRefusedText(200, 0, 0);

}  // namespace

TRangeSpinBox::TRangeSpinBox(const QString& what, QWidget* parent) : QSpinBox(parent), what_(what) {
  connect(lineEdit(), &QLineEdit::textChanged, this, &TRangeSpinBox::ShowWhetherRefused);
}

// Anything the base spin box accepts stands; otherwise an optionally signed number of up to nine
// digits, which always fits an int, is kept as Intermediate, e.g. 5 in a box that takes 10 to 400.
QValidator::State TRangeSpinBox::validate(QString& input, int& position) const {
  const QValidator::State state = QSpinBox::validate(input, position);
  if (state != QValidator::Invalid) {
    return state;
  }
  static const QRegularExpression kWholeNumber(QStringLiteral(R"(^\s*[+-]?\d{1,9}\s*$)"));
  return kWholeNumber.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

bool TRangeSpinBox::HoldsRefusedEntry() const {
  bool isNumber = false;
  // cleanText() drops the prefix and suffix; text that fails toInt counts as refused, just like a
  // number out of range.
  const int entry = cleanText().trimmed().toInt(&isNumber);
  return !isNumber || entry < minimum() || entry > maximum();
}

QString TRangeSpinBox::RefusalText() const {
  if (!HoldsRefusedEntry()) {
    return {};
  }
  const QString entry = cleanText().trimmed();
  const QString range = QStringLiteral("%1 takes a whole number from %2 to %3")
                            .arg(what_)
                            .arg(minimum())
                            .arg(maximum());
  if (entry.isEmpty()) {
    return range + QStringLiteral("; it is empty.");
  }
  return range + QStringLiteral("; %1 is outside that range.").arg(entry);
}

// Runs on each text change: a refused entry turns the editor's text red, otherwise it takes the
// spin box's own text colour; the tooltip gives either the reason or the range.
void TRangeSpinBox::ShowWhetherRefused() {
  QPalette palette = lineEdit()->palette();
  palette.setColor(QPalette::Text,
                   HoldsRefusedEntry() ? kRefusedText : QSpinBox::palette().color(QPalette::Text));
  lineEdit()->setPalette(palette);
  setToolTip(HoldsRefusedEntry()
                 ? RefusalText()
                 : QStringLiteral("%1: %2 to %3").arg(what_).arg(minimum()).arg(maximum()));
}

void TRangeSpinBox::focusOutEvent(QFocusEvent* event) {
  if (!HoldsRefusedEntry()) {
    QSpinBox::focusOutEvent(event);
    return;
  }
  // The spin box would put its last value back here; the refused entry stays
  // in sight instead, and only the editor hears that the focus has gone.
  QCoreApplication::sendEvent(lineEdit(), event);
  QWidget::focusOutEvent(event);
}

void TRangeSpinBox::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && HoldsRefusedEntry()) {
    // Left to the dialog, whose default button then says what is wrong.
    event->ignore();
    return;
  }
  QSpinBox::keyPressEvent(event);
}

}  // namespace quillon
