#pragma once

#include <QString>
#include <QWidget>

class QTextEdit;

namespace quillon {

// The start screen's browser area. This base class is the plain view used
// without Qt WebEngine: it shows the greeting text and the address it was asked
// to open. The web view derives from it and really loads the page.
class UpdatePageView : public QWidget {
  Q_OBJECT

 public:
  explicit UpdatePageView(QWidget* parent = nullptr);

  // Starts loading the address and returns at once.
  virtual void Navigate(const QString& address);

  // The last address passed to Navigate, empty before.
  QString requestedAddress() const { return requestedAddress_; }

 protected:
  explicit UpdatePageView(QWidget* parent, bool withPlainText);

 private:
  QString requestedAddress_;
  QTextEdit* plainText_ = nullptr;
};

// The real browser when it is built in and enabled, else the plain view.
UpdatePageView* CreateUpdatePageView(QWidget* parent);

}  // namespace quillon
