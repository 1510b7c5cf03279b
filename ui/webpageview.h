#pragma once

#include "ui/updatepageview.h"

class QWebEngineView;

namespace quillon {

// The update page in Qt WebEngine. Loading runs in the browser's own process;
// without a network the browser shows its own error page.
class WebPageView : public UpdatePageView {
  Q_OBJECT

 public:
  explicit WebPageView(QWidget* parent = nullptr);

  void Navigate(const QString& address) override;

 private:
  QWebEngineView* view_ = nullptr;
};

}  // namespace quillon
