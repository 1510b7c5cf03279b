#pragma once

#include <QWidget>

namespace quillon {

// The about window: name, version, release date and the maker's two web pages.
class Tfabout : public QWidget {
  Q_OBJECT

 public:
  explicit Tfabout(QWidget* parent = nullptr);

  // Shows the window without blocking, above `owner`; when it is already open
  // it is only brought to the front.
  void ShowAbove(QWidget* owner);

  void Button_webClick();
  void Button_bbsClick();
  void Button_closeClick();

 private:
  // Opens the address in the browser, or says that it could not and puts the
  // address on the clipboard to paste into one.
  void OpenPage(const QString& address);
};

}  // namespace quillon
