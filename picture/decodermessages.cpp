#include "picture/decodermessages.h"

#include <QtGlobal>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace quillon {

namespace {

thread_local DecoderMessages* collecting = nullptr;

std::mutex& HandlerMutex() {
  static std::mutex mutex;
  return mutex;
}

QtMessageHandler previousHandler = nullptr;

void Forward(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  QtMessageHandler previous = nullptr;
  {
    std::lock_guard lock(HandlerMutex());
    previous = previousHandler;
  }
  if (previous != nullptr) {
    previous(type, context, message);
    return;
  }
  // What Qt's own handler would print.
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void CollectingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Everything said on this thread while a photo is decoded comes from the
  // decoders, whatever category they use (some plugins use none).
  if (collecting != nullptr) {
    collecting->Keep(context.category, message);
    return;
  }
  Forward(type, context, message);
}

// Messages of libjpeg that do not mean lost picture data: stray bytes between
// segments, an unknown version or colour transform, a damaged colour profile.
constexpr const char* kHarmlessJpegWords[] = {
    "extraneous bytes",      "JFIF revision",  "Invalid SOS parameters",
    "Adobe color transform", "bad ICC marker",
};

// Words any decoder uses for a picture that is damaged or cut short.
constexpr const char* kDamageWords[] = {"corrupt",    "premature end", "truncated",  "damaged",
                                        "incomplete", "read error",    "bad huffman"};

}  // namespace

bool ReportsDamage(const char* category, const QString& message) {
  if (category != nullptr && std::strcmp(category, "qt.gui.imageio.jpeg") == 0) {
    // libjpeg speaks only of faults: all but the harmless ones lose data.
    for (const char* harmless : kHarmlessJpegWords) {
      if (message.contains(QLatin1String(harmless), Qt::CaseInsensitive)) {
        return false;
      }
    }
    return true;
  }
  for (const char* words : kDamageWords) {
    if (message.contains(QLatin1String(words), Qt::CaseInsensitive)) {
      return true;
    }
  }
  return false;
}

void DecoderMessages::Keep(const char* category, const QString& message) {
  messages_ << message;
  if (ReportsDamage(category, message)) {
    damage_ << message;
  }
}

DecoderMessages::DecoderMessages() : outer_(collecting) {
  collecting = this;
  std::lock_guard lock(HandlerMutex());
  // Installed again at every read, in case the program replaced it meanwhile.
  const QtMessageHandler current = qInstallMessageHandler(CollectingHandler);
  if (current != CollectingHandler) {
    previousHandler = current;
  }
}

DecoderMessages::~DecoderMessages() {
  collecting = outer_;
}

std::optional<QString> DecoderMessages::Damage() const {
  if (damage_.isEmpty()) {
    return std::nullopt;
  }
  QStringList words = damage_;
  words.removeDuplicates();
  return words.join(QStringLiteral("; "));
}

}  // namespace quillon
