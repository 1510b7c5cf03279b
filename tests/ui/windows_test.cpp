// The Gerber window and the about window.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <ostream>

#include "export/boardfile.h"
#include "export/exportsettingsstore.h"
#include "export/gerberfile.h"
#include "maze/engine.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/makerinfo.h"
#include "ui/ufPCB.h"
#include "ui/ufabout.h"
#include "ui/usersettings.h"

namespace quillon {
namespace {

using testing::MakeSeededMaze;
using testing::WindowSetFixture;

// Works on the PCB window taken from Windows(), with the Gerber file saved into the fixture's
// projects folder.
class GerberWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Windows().Form1->show(); }
  TFPCB* window() const { return Windows().FPCB; }
  QString FilePath(const QString& name) const {
    return QDir(fixture.ProjectsPath()).filePath(name);
  }
  WindowSetFixture fixture;
};

// With one cell forced to tone 0 and TrackBar2 at 8, the written file must equal BuildGerberFile
// for the engine at 0.4, byte for byte, under exactly the chosen name.
TEST_F(GerberWindowTest, CodeGenWritesExactlyWhatTheWriterBuildsAsTyped) {
  MakeSeededMaze(12, 9, 10, 31);
  Engine().tones[3][4] = 0;
  Windows().Form1->findChild<QSlider*>("TrackBar2")->setValue(8);
  const QString path = FilePath("board");
  fixture.dialogs.Answer(path);
  window()->findChild<QPushButton*>("Button1")->click();

  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly))
      << "no suffix may be added to " << path.toStdString();
  EXPECT_EQ(written.readAll(), BuildGerberFile(Engine(), 0.4f));
  // A single save request with no filter and no default suffix is why a name without an extension
  // is kept as typed.
  ASSERT_EQ(fixture.dialogs.saveRequests.size(), 1u);
  EXPECT_TRUE(fixture.dialogs.saveRequests[0].filter.isEmpty());
  EXPECT_TRUE(fixture.dialogs.saveRequests[0].defaultSuffix.isEmpty());
}

TEST_F(GerberWindowTest, CancellingCodeGenWritesNothing) {
  MakeSeededMaze(12, 9, 10, 32);
  // An empty answer stands for the user cancelling the file dialog.
  fixture.dialogs.Answer(std::nullopt);
  window()->findChild<QPushButton*>("Button1")->click();
  EXPECT_TRUE(QDir(fixture.ProjectsPath()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
}

TEST_F(GerberWindowTest, AFailedWriteReachesTheErrorBox) {
  // A plain file named file.txt makes file.txt/board.gbr impossible to create, since its parent is
  // not a folder; the failure must show exactly one error-box message.
  QFile blocker(FilePath("file.txt"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  fixture.dialogs.Answer(FilePath("file.txt/board.gbr"));
  window()->findChild<QPushButton*>("Button1")->click();
  ASSERT_EQ(fixture.errors.texts.size(), 1);
}

// Each press of "test" appends a 100-line aperture list; exactly 200 lines after splitting means
// no trailing empty line, and no save dialog is opened.
TEST_F(GerberWindowTest, TestTwiceAppendsTheApertureListTwice) {
  auto* memo = window()->findChild<QPlainTextEdit*>("Memo1");
  auto* test = window()->findChild<QPushButton*>("Button2");
  test->click();
  test->click();
  const QStringList lines = memo->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 200);
  const QStringList list = GerberTestApertureList();
  EXPECT_EQ(lines.mid(0, 100), list);
  EXPECT_EQ(lines.mid(100, 100), list);
  // The first line defines aperture D100 as a circle of zero diameter, in Gerber's %AD...*% form.
  EXPECT_EQ(lines[0], "%ADD100C,0.00000*%");
  EXPECT_TRUE(fixture.dialogs.saveRequests.empty());
}

TEST_F(GerberWindowTest, ControlsCarryTheirCaptions) {
  EXPECT_EQ(window()->findChild<QPushButton*>("Button1")->text(), "CodeGen V2");
  EXPECT_EQ(window()->findChild<QPushButton*>("Button2")->text(), "test");
  EXPECT_TRUE(window()->findChild<QPlainTextEdit*>("Memo1")->toPlainText().isEmpty());
}

// The window's controls start at the defaults of BoardSettings: both boxes unchecked, with 0.15 mm
// minimum track and gap.
TEST_F(GerberWindowTest, BoardChoicesStartAtTheClassicFile) {
  EXPECT_FALSE(window()->findChild<QCheckBox*>("uprightCheck")->isChecked());
  EXPECT_FALSE(window()->findChild<QCheckBox*>("boardSafeCheck")->isChecked());
  EXPECT_DOUBLE_EQ(window()->findChild<QDoubleSpinBox*>("minTrackSpin")->value(), 0.15);
  EXPECT_DOUBLE_EQ(window()->findChild<QDoubleSpinBox*>("minGapSpin")->value(), 0.15);
  EXPECT_EQ(window()->Settings(), BoardSettings{});
}

// Twelve by nine cells 0.25 mm apart give (12 + 1) * 0.25 = 3.25 mm by (9 + 1) * 0.25 = 2.5 mm;
// with the default choices the board check finds it outside the limits.
TEST_F(GerberWindowTest, CodeGenAddsTheBoardCheckAfterWriting) {
  MakeSeededMaze(12, 9, 5, 33);
  const QString path = FilePath("board.gbr");
  fixture.dialogs.Answer(path);
  window()->findChild<QPushButton*>("Button1")->click();
  const QString memo = window()->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
  EXPECT_TRUE(memo.startsWith("Written " + path +
                              "\nBoard 3.250 x 2.500 mm: 12 x 9 cells, "
                              "0.250 mm apart\n"))
      << memo.toStdString();
  EXPECT_TRUE(memo.contains("Verdict: outside the limits")) << memo.toStdString();
}

// The expected board is built independently from the engine, the classic strokes at 1.0 and the
// same choices; the minimum track stays at its 0.15 default.
TEST_F(GerberWindowTest, BoardSafeUprightWritesTheStrictBoardOfTheChoices) {
  MakeSeededMaze(12, 9, 7, 34);
  Engine().tones[3][4] = 0;
  window()->findChild<QCheckBox*>("uprightCheck")->setChecked(true);
  window()->findChild<QCheckBox*>("boardSafeCheck")->setChecked(true);
  window()->findChild<QDoubleSpinBox*>("minGapSpin")->setValue(0.125);
  BoardSettings chosen;
  chosen.upright = true;
  chosen.boardSafe = true;
  chosen.minGapMm = 0.125;
  const Board expected = BuildBoard(Engine(), ClassicBoardStrokes(Engine(), 1.0F), chosen);

  const QString path = FilePath("safe.gbr");
  fixture.dialogs.Answer(path);
  window()->findChild<QPushButton*>("Button1")->click();
  EXPECT_TRUE(fixture.errors.texts.isEmpty());
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), expected.bytes);
  const QString memo = window()->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
  EXPECT_TRUE(memo.contains(DescribeBoard(expected))) << memo.toStdString();
  EXPECT_TRUE(memo.contains("Verdict: within the limits")) << memo.toStdString();
}

// Changing a control stores the choice in the user settings at once, and a newly constructed
// window starts from the stored choices.
TEST_F(GerberWindowTest, RemembersTheBoardChoices) {
  window()->findChild<QCheckBox*>("boardSafeCheck")->setChecked(true);
  window()->findChild<QDoubleSpinBox*>("minTrackSpin")->setValue(0.2);
  BoardSettings expected;
  expected.boardSafe = true;
  expected.minTrackMm = 0.2;
  EXPECT_EQ(ReadExportSettings(UserSettings()).board, expected);
  const TFPCB another;
  EXPECT_EQ(another.Settings(), expected);
}

class AboutWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Windows().Form1->show(); }
  Tfabout* about() const { return Windows().fabout; }
  void ClickAbout() { Windows().Form1->findChild<QToolButton*>("BT_about")->click(); }
  // Counts every visible top-level about window, so a second copy opened by a second click would
  // be caught.
  int VisibleAboutWindows() const {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      count += (qobject_cast<Tfabout*>(window) != nullptr && window->isVisible()) ? 1 : 0;
    }
    return count;
  }
  WindowSetFixture fixture;
};

TEST_F(AboutWindowTest, ShowingTwiceShowsOneWindow) {
  ClickAbout();
  ClickAbout();
  EXPECT_EQ(VisibleAboutWindows(), 1);
  EXPECT_TRUE(about()->isVisible());
  // The about window is modeless and the main form stays usable while it is open.
  EXPECT_FALSE(about()->isModal());
  EXPECT_TRUE(Windows().Form1->isEnabled());
}

TEST_F(AboutWindowTest, IsFixedInSize) {
  // Equal minimum and maximum sizes are what keep the window from being resized.
  EXPECT_EQ(about()->minimumSize(), QSize(376, 392));
  EXPECT_EQ(about()->maximumSize(), QSize(376, 392));
}

// Pairs an about-window button's object name with the address it must open; operator<< lets the
// test framework print the case on failure.
struct LinkButton {
  const char* name;
  const char* address;

  friend std::ostream& operator<<(std::ostream& out, const LinkButton& k) {
    return out << k.name << " opens " << k.address;
  }
};

class AboutLinkTest : public AboutWindowTest, public ::testing::WithParamInterface<LinkButton> {};

TEST_P(AboutLinkTest, OpensItsAddressOnceAndStaysOpen) {
  ClickAbout();
  about()->findChild<QToolButton*>(GetParam().name)->click();
  // fixture.urls records each address handed out for opening; exactly one entry is expected.
  EXPECT_EQ(fixture.urls.addresses, QStringList{QString::fromLatin1(GetParam().address)});
  EXPECT_TRUE(about()->isVisible());
}

// Each case is named after its button, so a failure names the link that broke.
INSTANTIATE_TEST_SUITE_P(Links, AboutLinkTest,
                         ::testing::Values(LinkButton{"Button_web", maker::kWebSite},
                                           LinkButton{"Button_bbs", maker::kForumPage}),
                         [](const auto& p) { return std::string(p.param.name); });

// Close only hides the window, opens no address, and the next click shows it again.
TEST_F(AboutWindowTest, CloseHidesTheWindowAndKeepsIt) {
  ClickAbout();
  about()->findChild<QToolButton*>("Button_close")->click();
  EXPECT_FALSE(about()->isVisible());
  EXPECT_TRUE(fixture.urls.addresses.isEmpty());
  ClickAbout();
  EXPECT_TRUE(about()->isVisible());
}

// An object name in the about window, either a label or a tool button, with the text it must show.
struct AboutText {
  const char* name;
  QString text;

  friend std::ostream& operator<<(std::ostream& out, const AboutText& k) {
    return out << k.name << " \"" << k.text.toStdString() << "\"";
  }
};

class AboutTextTest : public AboutWindowTest, public ::testing::WithParamInterface<AboutText> {};

// A label is looked up first; if none has the name, a tool button of that name must exist, show
// its text under a non-null icon.
TEST_P(AboutTextTest, ShowsItsText) {
  auto* label = about()->findChild<QLabel*>(GetParam().name);
  if (label != nullptr) {
    EXPECT_EQ(label->text(), GetParam().text);
  } else {
    auto* button = about()->findChild<QToolButton*>(GetParam().name);
    ASSERT_NE(button, nullptr) << GetParam().name;
    EXPECT_EQ(button->text(), GetParam().text);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(button->icon().isNull());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AboutTextTest,
    ::testing::Values(AboutText{"Label1", "Quillon"}, AboutText{"Label2", "Version  2026"},
                      AboutText{"Label7", maker::kMakerName},
                      AboutText{"Label3", "Released Apr. 2026"},
                      AboutText{"Label5", maker::kWebSite},
                      AboutText{"Label8", "If you have any question, or suggestion,"},
                      AboutText{"Label9", QString("contact me:  ") + maker::kContactMail},
                      AboutText{"Button_web", "Visit Homepage"},
                      AboutText{"Button_bbs", "Visit Forum"}, AboutText{"Button_close", "Close"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace quillon
