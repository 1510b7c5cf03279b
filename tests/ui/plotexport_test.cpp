// The plot's dialog: its choices, the size they give, the file it writes and
// the choices it remembers.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "export/exportsettingsstore.h"
#include "export/plotfile.h"
#include "maze/engine.h"
#include "tests/ui/support.h"
#include "ui/Unit1.h"
#include "ui/plotexportdialog.h"
#include "ui/usersettings.h"

namespace quillon {
namespace {

using testing::MakeSeededMaze;
using testing::WindowSetFixture;

// Each test shows the main window, opens the plot dialog on a seeded maze and then drives the
// dialog's controls by their object names. The fixture member records what the tests check
// afterwards: the save requests, the answers given to them and the error texts.
class PlotDialogTest : public ::testing::Test {
 protected:
  // Shows the main window before every test; the dialog and its controls are then found as
  // children of that window.
  void SetUp() override { Windows().Form1->show(); }

  // "Export PLT" on a maze of this size; the dialog it opens.
  PlotExportDialog* OpenOn(int columns, int rows, int cellSize) {
    // The seed, 41, is the same on every call, so a given size always gives the same maze and the
    // same plot bytes.
    MakeSeededMaze(columns, rows, cellSize, 41);
    Windows().Form1->findChild<QToolButton*>(QStringLiteral("Button_export"))->click();
    return testing::OpenPlotDialog();
  }
  template <typename T>
  T* Control(const char* name) const {
    // The dialog is looked up again on every call rather than kept. A missing dialog or control is
    // recorded as a failure that carries the control's name.
    auto* dialog = Windows().Form1->findChild<PlotExportDialog*>();
    T* control = dialog == nullptr ? nullptr : dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QString SizeText() const { return Control<QLabel>("sizeLabel")->text(); }
  // Every file the tests write goes into the fixture's projects folder.
  QString ProjectFile(const QString& name) const {
    return QDir(fixture.ProjectsPath()).filePath(name);
  }
  // A file that cannot be opened reads as an empty array, which never equals a non-empty expected
  // plot.
  QByteArray Contents(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Selects fit-to-sheet mode first, then picks the sheet by its shown text. For an unknown name,
  // findText gives -1 and the combo is left with no selection.
  void ChooseSheet(const char* name) {
    Control<QRadioButton>("fitRadio")->setChecked(true);
    auto* sheets = Control<QComboBox>("sheetCombo");
    sheets->setCurrentIndex(sheets->findText(QString::fromLatin1(name)));
  }

  WindowSetFixture fixture;
};

// With a 10 x 10 maze of 20-pixel cells, the picture is (10 + 1) x 20 = 220 pixels on each side,
// so the default scale of 1 gives 220 x 220 mm.
TEST_F(PlotDialogTest, OpensWithTheClassicPlotAndItsSize) {
  ASSERT_NE(OpenOn(10, 10, 20), nullptr);
  EXPECT_FALSE(Control<QCheckBox>("uprightCheck")->isChecked());
  EXPECT_TRUE(Control<QRadioButton>("scaleRadio")->isChecked());
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>("scaleSpin")->value(), 1.0);
  EXPECT_EQ(Control<QComboBox>("modeCombo")->currentIndex(), 0);
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>("penWidthSpin")->value(), 0.5);
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>("penSpeedSpin")->value(), 40);
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>("travelSpeedSpin")->value(), 150);
  EXPECT_EQ(SizeText(), "Plot size 220 x 220 mm, 1 mm per pixel.");
  EXPECT_TRUE(Control<QLabel>("reportLabel")->text().isEmpty());
  EXPECT_TRUE(fixture.dialogs.saveRequests.empty());
}

TEST_F(PlotDialogTest, TellsTheSizeAsTheChoicesChange) {
  ASSERT_NE(OpenOn(10, 10, 20), nullptr);
  Control<QDoubleSpinBox>("scaleSpin")->setValue(0.5);
  // 220 pixels at 0.5 mm each give 110 mm.
  EXPECT_EQ(SizeText(), "Plot size 110 x 110 mm, 0.5 mm per pixel.");
  ChooseSheet("A3");
  // On portrait A3 the 297 mm width less two 10 mm margins leaves 277 mm, and 277 / 220 gives
  // 1.259 mm per pixel.
  EXPECT_EQ(SizeText(),
            "Plot size 277 x 277 mm on A3 (297 x 420 mm), portrait, inside 10 mm margins, 1.259 mm "
            "per pixel.");
  Control<QDoubleSpinBox>("marginSpin")->setValue(100);
  // With 100 mm margins, 297 - 200 = 97 mm remain, and 97 / 220 gives 0.4409 mm per pixel.
  EXPECT_EQ(SizeText(),
            "Plot size 97 x 97 mm on A3 (297 x 420 mm), portrait, inside 100 mm "
            "margins, 0.4409 mm per pixel.");
  EXPECT_TRUE(Control<QPushButton>("exportButton")->isEnabled());
}

TEST_F(PlotDialogTest, WarnsBeyondA0AndRefusesMarginsWithoutRoom) {
  // 150 columns of 20-pixel cells give 151 x 20 = 3020 mm at 1 mm per pixel, more than either side
  // of A0.
  ASSERT_NE(OpenOn(150, 150, 20), nullptr);
  EXPECT_TRUE(SizeText().contains("Warning: larger than A0")) << SizeText().toStdString();
  ChooseSheet("Custom");
  Control<QDoubleSpinBox>("sheetWidthSpin")->setValue(150);
  Control<QDoubleSpinBox>("sheetHeightSpin")->setValue(150);
  Control<QDoubleSpinBox>("marginSpin")->setValue(80);
  // Two 80 mm margins take 160 mm, more than the 150 mm sheet. The label says so in place of a
  // size, and export is disabled.
  EXPECT_EQ(SizeText(), "margins of 80 mm leave no room on a 150 x 150 mm sheet");
  EXPECT_FALSE(Control<QPushButton>("exportButton")->isEnabled());
}

TEST_F(PlotDialogTest, ExportWritesThePlotOfTheChoicesAndSaysWhatItAsks) {
  ASSERT_NE(OpenOn(12, 9, 20), nullptr);
  Control<QCheckBox>("uprightCheck")->setChecked(true);
  Control<QComboBox>("modeCombo")->setCurrentIndex(1);
  Control<QDoubleSpinBox>("penWidthSpin")->setValue(0.7);
  PlotSettings chosen;
  chosen.upright = true;
  chosen.mode = PlotMode::Pen;
  chosen.penWidthMm = 0.7;
  // The expected plot is built straight from the engine with the same choices. Every other field
  // keeps its default, and the first test shows these defaults match the dialog's.
  const Plot expected = BuildPlot(Engine(), chosen);

  const QString path = ProjectFile("pen.plt");
  // The export is written to this path, as the byte comparison below shows.
  fixture.dialogs.Answer(path);
  testing::PressPlotExport();
  EXPECT_TRUE(fixture.errors.texts.isEmpty()) << fixture.errors.texts.join('\n').toStdString();
  EXPECT_EQ(Contents(path), expected.bytes);
  ASSERT_EQ(fixture.dialogs.saveRequests.size(), 1u);
  EXPECT_EQ(fixture.dialogs.saveRequests[0].filter, "PLT (*.plt)");
  EXPECT_EQ(Control<QLabel>("reportLabel")->text(),
            "Written pen.plt.\n" + DescribePlotStats(expected.stats, chosen));
}

// An answer of nullopt stands for a cancelled save dialog. Nothing is reported and no file appears
// in the projects folder.
TEST_F(PlotDialogTest, CloseAndCancelWriteNothing) {
  ASSERT_NE(OpenOn(12, 9, 20), nullptr);
  fixture.dialogs.Answer(std::nullopt);
  testing::PressPlotExport();
  EXPECT_TRUE(Control<QLabel>("reportLabel")->text().isEmpty());
  Control<QPushButton>("closeButton")->click();
  EXPECT_FALSE(Windows().Form1->findChild<PlotExportDialog*>()->isVisible());
  EXPECT_TRUE(QDir(fixture.ProjectsPath()).entryList(QDir::Files).isEmpty());
}

TEST_F(PlotDialogTest, RemembersTheChoicesForTheNextTime) {
  ASSERT_NE(OpenOn(12, 9, 20), nullptr);
  Control<QCheckBox>("uprightCheck")->setChecked(true);
  ChooseSheet("Letter");
  Control<QDoubleSpinBox>("marginSpin")->setValue(15);
  Control<QComboBox>("modeCombo")->setCurrentIndex(1);
  Control<QDoubleSpinBox>("travelSpeedSpin")->setValue(300);
  Control<QPushButton>("closeButton")->click();

  PlotSettings expected;
  expected.upright = true;
  // The sheet is parsed from lower-case text, while the combo shows "Letter"; both must give the
  // same sheet.
  expected.fitSheet = ParseSheet(QStringLiteral("letter"));
  expected.marginMm = 15;
  expected.mode = PlotMode::Pen;
  expected.travelSpeedMmPerS = 300;
  // The choices are already stored once the dialog is closed, before it is opened again.
  EXPECT_EQ(ReadExportSettings(UserSettings()).plot, expected);

  Windows().Form1->findChild<QToolButton*>(QStringLiteral("Button_export"))->click();
  ASSERT_NE(testing::OpenPlotDialog(), nullptr);
  EXPECT_TRUE(Control<QCheckBox>("uprightCheck")->isChecked());
  EXPECT_TRUE(Control<QRadioButton>("fitRadio")->isChecked());
  EXPECT_EQ(Control<QComboBox>("sheetCombo")->currentText(), "Letter");
  EXPECT_EQ(Control<QComboBox>("modeCombo")->currentIndex(), 1);
  // The whole settings value must match, including the fields the test never touched.
  EXPECT_EQ(testing::OpenPlotDialog()->Settings(), expected);
}

}  // namespace
}  // namespace quillon
