#include "ui/fOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace quillon {
namespace {

class DesktopUrlOpener : public UrlOpener {
 public:
  void Open(const QString& address) override {
    // The result is deliberately ignored: without a browser the program simply
    // goes on as before.
    QDesktopServices::openUrl(QUrl(address));
  }
};

UrlOpener*& Current() {
  static DesktopUrlOpener desktopOpener;
  static UrlOpener* current = &desktopOpener;
  return current;
}

}  // namespace

void TMisc::Open(const QString& sCommand) {
  Current()->Open(sCommand);
}

ScopedUrlOpener::ScopedUrlOpener(UrlOpener& opener) : previous_(Current()) {
  Current() = &opener;
}

ScopedUrlOpener::~ScopedUrlOpener() {
  Current() = previous_;
}

}  // namespace quillon
