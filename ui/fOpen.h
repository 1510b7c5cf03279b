#pragma once

#include <QString>

namespace quillon {

// Hands an address to the desktop, which opens it in the default browser.
// Returns at once, without waiting for the page: false when no browser could
// be started for it.
class TMisc {
 public:
  static bool Open(const QString& sCommand);
};

// What TMisc::Open hands the address to. Tests install a recorder.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool Open(const QString& address) = 0;
};

class ScopedUrlOpener {
 public:
  explicit ScopedUrlOpener(UrlOpener& opener);
  ~ScopedUrlOpener();
  ScopedUrlOpener(const ScopedUrlOpener&) = delete;
  ScopedUrlOpener& operator=(const ScopedUrlOpener&) = delete;

 private:
  UrlOpener* previous_;
};

}  // namespace quillon
