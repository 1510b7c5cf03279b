#pragma once

#include <QByteArray>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace quillon {

// Appends text lines to a byte buffer, best sized up front by the caller.
// Millions of short lines are written through a raw pointer: going through
// QByteArray::append or QString for every line costs several times as much.
class LineBuffer {
 public:
  explicit LineBuffer(qsizetype capacity)
      : bytes_(std::max<qsizetype>(capacity, kMaxFixed), Qt::Uninitialized) {
    cursor_ = bytes_.data();
  }

  void Put(std::string_view text) {
    EnsureRoom(static_cast<qsizetype>(text.size()));
    std::memcpy(cursor_, text.data(), text.size());
    cursor_ += text.size();
  }

  void Put(int64_t value) {
    EnsureRoom(kMaxDigits);
    cursor_ = std::to_chars(cursor_, cursor_ + kMaxDigits, value).ptr;
  }

  // The decimal with exactly `decimals` digits after a point, whatever the locale.
  void PutFixed(double value, int decimals) {
    EnsureRoom(kMaxFixed);
    cursor_ =
        std::to_chars(cursor_, cursor_ + kMaxFixed, value, std::chars_format::fixed, decimals).ptr;
  }

  void EndLine() { Put("\r\n"); }

  void PutLine(std::string_view text) {
    Put(text);
    EndLine();
  }

  QByteArray Take() && {
    bytes_.resize(cursor_ - bytes_.data());
    return std::move(bytes_);
  }

 private:
  static constexpr qsizetype kMaxDigits = 20;  // of any 64-bit integer, sign included
  // Any double in fixed notation with a few decimals (the largest has 309 digits).
  static constexpr qsizetype kMaxFixed = 340;

  void EnsureRoom(qsizetype bytes) {
    const qsizetype used = cursor_ - bytes_.data();
    if (bytes_.size() - used >= bytes) {
      return;
    }
    bytes_.resize(std::max(bytes_.size() * 2, used + bytes));
    cursor_ = bytes_.data() + used;
  }

  QByteArray bytes_;
  char* cursor_ = nullptr;
};

}  // namespace quillon
