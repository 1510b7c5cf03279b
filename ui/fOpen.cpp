/*
 * TMisc::Open hands its address to whichever opener the static pointer holds, by default one that
 * asks QDesktopServices to open the URL; ScopedUrlOpener swaps that pointer and restores the
 * previous one when it ends.
 */
#include "ui/fOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace quillon {
namespace {

class DesktopUrlOpener : public UrlOpener {
 public:
  bool Open(const QString& address) override { return QDesktopServices::openUrl(QUrl(address)); }
};

UrlOpener*& Current() {
  static DesktopUrlOpener desktopOpener;
  static UrlOpener* current = &desktopOpener;
  return current;
}

}  // namespace

bool TMisc::Open(const QString& sCommand) {
  return Current()->Open(sCommand);
}

ScopedUrlOpener::ScopedUrlOpener(UrlOpener& opener) : previous_(Current()) {
  Current() = &opener;
}

ScopedUrlOpener::~ScopedUrlOpener() {
  Current() = previous_;
}

}  // namespace quillon
