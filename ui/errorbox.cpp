/*
 * Sends every error message through one replaceable box. CurrentBox holds a pointer that starts at
 * a Qt critical message box, and ScopedErrorBox swaps it for its lifetime. RunCommand turns any
 * exception from a command body into text with FailureText and shows it.
 */
#include "ui/errorbox.h"

#include <QMessageBox>
#include <exception>
#include <new>

namespace quillon {
namespace {

class CriticalMessageBox : public ErrorBox {
 public:
  void Show(QWidget* parent, const QString& text) override {
    QMessageBox::critical(parent, QStringLiteral("Quillon"), text);
  }
};

ErrorBox*& CurrentBox() {
  static CriticalMessageBox platformBox;
  static ErrorBox* current = &platformBox;
  return current;
}

}  // namespace

QString FailureText(std::exception_ptr failure) {
  try {
    // Rethrowing lets ordinary catch clauses sort the exception; bad_alloc is caught before
    // std::exception because it derives from it.
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return QStringLiteral("There is not enough memory for this command.");
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("The command failed for an unknown reason.");
  }
}

void ShowError(QWidget* parent, const QString& text) {
  CurrentBox()->Show(parent, text);
}

ScopedErrorBox::ScopedErrorBox(ErrorBox& box) : previous_(CurrentBox()) {
  CurrentBox() = &box;
}

ScopedErrorBox::~ScopedErrorBox() {
  CurrentBox() = previous_;
}

void RunCommand(QWidget* parent, const std::function<void()>& body) {
  std::exception_ptr failure;
  try {
    body();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Shown outside the catch so that a busy cursor set by the body is gone.
    ShowError(parent, FailureText(failure));
  }
}

}  // namespace quillon
