#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace quillon {

// The application's one error box. Tests install a recorder in its place so
// that no modal window opens.
class ErrorBox {
 public:
  virtual ~ErrorBox() = default;
  virtual void Show(QWidget* parent, const QString& text) = 0;
};

// Installs `box` for the lifetime of this object, then puts back the previous one.
class ScopedErrorBox {
 public:
  explicit ScopedErrorBox(ErrorBox& box);
  ~ScopedErrorBox();
  ScopedErrorBox(const ScopedErrorBox&) = delete;
  ScopedErrorBox& operator=(const ScopedErrorBox&) = delete;

 private:
  ErrorBox* previous_;
};

// The text a user sees for a failure: a Failure's own text, or a plain word
// for running out of memory and for anything unforeseen.
QString FailureText(std::exception_ptr failure);

// Shows the text in the error box.
void ShowError(QWidget* parent, const QString& text);

// Runs a command's body. A failure ends the command and is shown once in the
// error box with its own text; whatever the body did before it stays done.
void RunCommand(QWidget* parent, const std::function<void()>& body);

}  // namespace quillon
