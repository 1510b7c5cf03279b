// What the decoders say while a photo is read: kept from the terminal, and
// read for damage.
#include "picture/decodermessages.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QStringList>
#include <ostream>
#include <string>
#include <thread>

namespace quillon {
namespace {

// Collects every message that reaches Recorder, the handler installed before DecoderMessages
// exists; the test expects only the messages that DecoderMessages passes on to land here.
QStringList forwarded;

void Recorder(QtMsgType, const QMessageLogContext&, const QString& message) {
  forwarded << message;
}

// Same category name as the JPEG rows of the table below, so this warning reads as one from the
// JPEG decoder.
Q_LOGGING_CATEGORY(lcTestJpeg, "qt.gui.imageio.jpeg")

TEST(DecoderMessages, KeepsEverythingSaidOnItsThreadWhileItLasts) {
  // Cleared first, because the list is shared by the whole test program.
  forwarded.clear();
  const QtMessageHandler previous = qInstallMessageHandler(Recorder);
  {
    // While this object lives, warnings on this thread are expected to be kept by it and not
    // passed on.
    DecoderMessages messages;
    // Kept, and counted as damage: the table below marks this text in this category as lost
    // picture data.
    qCWarning(lcTestJpeg, "Corrupt JPEG data: premature end of data segment");
    // A plugin that logs without a category of its own.
    qWarning("QICNSHandler::scanDevice(): Failed, bad header at pos 8.");
    // join() returns only after the other thread has logged, so its message has been handled
    // before the checks below; messages from other threads are expected to pass through to
    // Recorder.
    std::thread([] { qWarning("from another thread"); }).join();
    EXPECT_EQ(messages.Messages(),
              (QStringList{"Corrupt JPEG data: premature end of data segment",
                           "QICNSHandler::scanDevice(): Failed, bad header at pos 8."}));
    // Only the JPEG line counts as damage; the ICNS line is kept in Messages() but is not treated
    // as damage.
    EXPECT_EQ(messages.Damage(),
              QStringLiteral("Corrupt JPEG data: premature end of data segment"));
  }
  // The DecoderMessages scope has closed, so this warning should reach Recorder again.
  qWarning("after the read");
  // Restores the earlier handler so later tests do not log into the shared list.
  qInstallMessageHandler(previous);
  // Order matters: the other thread's message arrived during the read, and this one arrived after
  // it.
  EXPECT_EQ(forwarded, (QStringList{"from another thread", "after the read"}));
}

// One table row: the logging category, the message text, and whether ReportsDamage must call it
// damage.
struct Words {
  const char* category;
  const char* message;
  bool damage;
};

// Makes gtest print only the message text of a failing row, not the struct's raw bytes.
void PrintTo(const Words& row, std::ostream* os) {
  *os << row.message;
}

class DamageWordsTest : public ::testing::TestWithParam<Words> {};

TEST_P(DamageWordsTest, TellLostPicturesFromHarmlessNotes) {
  EXPECT_EQ(ReportsDamage(GetParam().category, QString::fromUtf8(GetParam().message)),
            GetParam().damage);
}

// Both kinds of rows appear: truncation, bad Huffman codes and unknown markers are damage, while
// stray bytes before the end marker, an unknown JFIF revision and an sRGB profile note are
// harmless; the uncategorised "default" row shows a damage test that does not depend on the JPEG
// category.
INSTANTIATE_TEST_SUITE_P(
    Messages, DamageWordsTest,
    ::testing::Values(
        Words{"qt.gui.imageio.jpeg", "Corrupt JPEG data: premature end of data segment", true},
        Words{"qt.gui.imageio.jpeg", "Premature end of JPEG file", true},
        Words{"qt.gui.imageio.jpeg", "Corrupt JPEG data: bad Huffman code", true},
        Words{"qt.gui.imageio.jpeg", "Unsupported marker type 0x09", true},
        Words{"qt.gui.imageio.jpeg", "Corrupt JPEG data: 3 extraneous bytes before marker 0xd9",
              false},
        Words{"qt.gui.imageio.jpeg", "Warning: unknown JFIF revision number 3.01", false},
        Words{"qt.gui.imageio", "libpng warning: iCCP: known incorrect sRGB profile", false},
        Words{"qt.gui.imageio", "Image is truncated", true}, Words{"default", "Read error", true}),
    [](const ::testing::TestParamInfo<Words>& row) {
      // gtest names may hold only letters, digits and underscores, so the index is followed by the
      // message's letters alone; the index keeps rows 0 and 2 apart, since both begin with
      // "Corrupt JPEG data".
      std::string name = std::to_string(row.index);
      for (const char c : std::string(row.param.message)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
          name += c;
        }
      }
      // Row 0 gives "0" plus 40 letters, so the cut keeps 40 characters and drops the last "t" of
      // "segment".
      return name.substr(0, 40);
    });

}  // namespace
}  // namespace quillon
