/*
 * Runs the page area in Qt WebEngine: the base class is built without its text box, and Navigate
 * records the address through the base before loading the URL that UpdateRequestUrl builds from
 * it.
 */
#include "ui/webpageview.h"

#include <QVBoxLayout>
#include <QWebEngineView>

#include "update/updaterequest.h"

namespace quillon {

WebPageView::WebPageView(QWidget* parent) : UpdatePageView(parent, false) {
  view_ = new QWebEngineView(this);
  view_->setObjectName(QStringLiteral("WebEngineView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}

void WebPageView::Navigate(const QString& address) {
  UpdatePageView::Navigate(address);
  view_->load(UpdateRequestUrl(address));
}

}  // namespace quillon
