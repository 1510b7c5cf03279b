#include "ui/updatepageview.h"

#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/browsersetup.h"
#include "ui/startscreentexts.h"
#ifdef QUILLON_WEBENGINE
#include "ui/webpageview.h"
#endif

namespace quillon {

UpdatePageView::UpdatePageView(QWidget* parent) : UpdatePageView(parent, true) {}

// Derived views pass false, and the constructor then returns before making the text box or a
// layout. plainText_ stays null and the derived class can install its own layout on this widget.
UpdatePageView::UpdatePageView(QWidget* parent, bool withPlainText) : QWidget(parent) {
  if (!withPlainText) {
    return;
  }
  plainText_ = new QTextEdit(this);
  plainText_->setObjectName(QStringLiteral("PlainPageText"));
  plainText_->setReadOnly(true);
  plainText_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  plainText_->setPlainText(QString::fromUtf8(checkingText));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(plainText_);
}

void UpdatePageView::Navigate(const QString& address) {
  requestedAddress_ = address;
  // When the text box was never made, as in the web view, only the address is recorded.
  if (plainText_ != nullptr) {
    plainText_->setPlainText(QString::fromUtf8(checkingText) + QStringLiteral("\n") + address);
  }
}

UpdatePageView* CreateUpdatePageView(QWidget* parent) {
#ifdef QUILLON_WEBENGINE
  if (EmbeddedBrowserInUse()) {
    return new WebPageView(parent);
  }
#endif
  return new UpdatePageView(parent);
}

}  // namespace quillon
