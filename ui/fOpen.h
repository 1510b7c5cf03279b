#pragma once

#include <QString>

namespace quillon {

// Hands an address to the desktop, which opens it in the default browser.
// Returns at once and reports nothing, whether or not that worked.
class TMisc {
 public:
  static void Open(const QString& sCommand);
};

// What TMisc::Open hands the address to. Tests install a recorder.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void Open(const QString& address) = 0;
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
