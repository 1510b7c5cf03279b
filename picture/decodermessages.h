#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quillon {

// What Qt's picture decoders say (through its logging, mostly in the
// categories qt.gui.imageio...) while a photo is decoded on this thread: kept
// here instead of reaching the terminal raw, and read for signs that the
// picture is damaged or cut short, which the decoders report only this way
// (the picture they return looks whole, with its missing part grey).
class DecoderMessages {
 public:
  DecoderMessages();
  ~DecoderMessages();
  DecoderMessages(const DecoderMessages&) = delete;
  DecoderMessages& operator=(const DecoderMessages&) = delete;

  // The decoder's words about damage, joined; nothing when it reported none.
  std::optional<QString> Damage() const;
  QStringList Messages() const { return messages_; }

  // Called for every decoder message of this thread while collecting.
  void Keep(const char* category, const QString& message);

 private:
  QStringList messages_;
  QStringList damage_;
  DecoderMessages* outer_ = nullptr;
};

// Whether a decoder's message says that the picture is damaged or incomplete.
bool ReportsDamage(const char* category, const QString& message);

}  // namespace quillon
