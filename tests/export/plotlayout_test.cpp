// Where the plot lands on the plotter, the sheets it can be fitted to, and
// the export choices kept between runs.
#include "export/plotlayout.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <ostream>

#include "export/exportsettingsstore.h"
#include "maze/failure.h"

namespace quillon {
namespace {

// Builds a ProjectDims from the three given sizes and repeats columns and rows as its fourth and
// fifth values. As the PlotFit comment says, each test's picture is then (columns + 1) x cellSize
// by (rows + 1) x cellSize pixels.
ProjectDims Dims(int columns, int rows, int cellSize) {
  return {columns, rows, cellSize, columns, rows};
}

// These settings ask for a fit to the named sheet. A name that ParseSheet refuses leaves fitSheet
// empty, and the margin defaults to 10 mm on each side.
PlotSettings FitTo(const char* sheet, double margin = 10.0) {
  PlotSettings settings;
  settings.fitSheet = ParseSheet(QString::fromLatin1(sheet));
  settings.marginMm = margin;
  return settings;
}

// 150 columns at cell size 20 give 151 x 20 = 3020 pixels, which is 3020 mm at the default scale.
// XUnits and YUnits give 40 plotter units per millimetre with no offset, so 12.5 pixels of 1 mm
// become 500 units and 2.625 become 105.
TEST(PlotLayout, DefaultsAreOneMillimetrePerPixelFromTheOrigin) {
  const PlotLayout layout = LayoutPlot(Dims(150, 150, 20), PlotSettings{});
  EXPECT_DOUBLE_EQ(layout.WidthMm(), 3020.0);
  EXPECT_DOUBLE_EQ(layout.HeightMm(), 3020.0);
  EXPECT_EQ(layout.XUnits(12.5), 500.0);
  EXPECT_EQ(layout.YUnits(2.625), 105.0);
}

// Dims(2, 1, 5) is 15 x 10 pixels. Upright measures y from the bottom, so 2.5 becomes (10 - 2.5) x
// 40 = 300 units and the bottom edge at 10 becomes 0, while x is unchanged.
TEST(PlotLayout, UprightFlipsYAboutThePicturesHeight) {
  PlotSettings settings;
  settings.upright = true;
  const PlotLayout layout = LayoutPlot(Dims(2, 1, 5), settings);  // 15 x 10 pixels
  EXPECT_EQ(layout.YUnits(2.5), 300.0);
  EXPECT_EQ(layout.YUnits(10.0), 0.0);
  EXPECT_EQ(layout.XUnits(2.5), 100.0);
}

// At a quarter millimetre per pixel, 3020 pixels make 755 mm. 100 pixels make 25 mm, which is 25 x
// 40 = 1000 units.
TEST(PlotLayout, ScaleMultipliesEveryCoordinate) {
  PlotSettings settings;
  settings.mmPerPixel = 0.25;
  const PlotLayout layout = LayoutPlot(Dims(150, 150, 20), settings);
  EXPECT_DOUBLE_EQ(layout.WidthMm(), 755.0);
  EXPECT_EQ(layout.XUnits(100.0), 1000.0);
}

// Each case is one sheet to fit and the orientation the layout is expected to choose. sheetShort
// and sheetLong are given the same way round whichever way the sheet name is typed.
struct FitCase {
  const char* name;
  int columns, rows;
  const char* sheet;
  double sheetShort, sheetLong;  // the sheet in millimetres
  bool landscape;

  // Prints only the name, so gtest's failure output names the case instead of dumping the struct's
  // bytes.
  friend std::ostream& operator<<(std::ostream& out, const FitCase& k) { return out << k.name; }
};

class PlotFit : public ::testing::TestWithParam<FitCase> {};

// The picture has (columns + 1) x 20 by (rows + 1) x 20 pixels; the plot is
// the largest of its proportions inside 10 mm margins, centred.
TEST_P(PlotFit, FillsTheSheetInsideItsMarginsTurnedTheBetterWay) {
  const FitCase& k = GetParam();
  const double pw = (k.columns + 1) * 20.0;
  const double ph = (k.rows + 1) * 20.0;
  // The expected orientation decides which side counts as the width. For tall_on_custom, the sheet
  // typed as 300x200 is taken as 200 wide and 300 high.
  const double sheetW = k.landscape ? k.sheetLong : k.sheetShort;
  const double sheetH = k.landscape ? k.sheetShort : k.sheetLong;
  // The expected scale is the sheet less 20 mm (10 mm each side) over the picture, on the tighter
  // axis. For wide_on_a4, 620 x 420 pixels on a 297 x 210 sheet give min(277 / 620, 190 / 420) =
  // 0.44677, so the width is the limit.
  const double scale = std::min((sheetW - 20) / pw, (sheetH - 20) / ph);

  const PlotLayout layout = LayoutPlot(Dims(k.columns, k.rows, 20), FitTo(k.sheet));
  // A fit request must record the chosen sheet, since the rest of the checks and the description
  // depend on it.
  ASSERT_TRUE(layout.sheet.has_value());
  EXPECT_EQ(layout.Landscape(), k.landscape);
  EXPECT_NEAR(layout.mmPerPixel, scale, 1e-12);
  // The leftover space on each axis is split equally. wide_on_a4 gives (297 - 277) / 2 = 10 mm
  // across and about (210 - 187.65) / 2 = 11.18 mm down.
  EXPECT_NEAR(layout.offsetXMm, (sheetW - pw * scale) / 2, 1e-9);
  EXPECT_NEAR(layout.offsetYMm, (sheetH - ph * scale) / 2, 1e-9);
  // Neither offset may fall inside the 10 mm margin, except by rounding error.
  EXPECT_GE(layout.offsetXMm, 10 - 1e-9);
  EXPECT_GE(layout.offsetYMm, 10 - 1e-9);
  // One side touches its margins.
  EXPECT_NEAR(std::min(layout.offsetXMm, layout.offsetYMm), 10.0, 1e-9);
}

// The cases cover standard names in either case, Letter as 8.5 x 11 inches in millimetres, and a
// custom size. At 400 x 10 and 10 x 400 cells, one axis alone limits the scale.
INSTANTIATE_TEST_SUITE_P(
    Sheets, PlotFit,
    ::testing::Values(FitCase{"wide_on_a4", 30, 20, "a4", 210, 297, true},
                      FitCase{"tall_on_a4", 20, 30, "a4", 210, 297, false},
                      FitCase{"square_on_a3", 150, 150, "A3", 297, 420, false},
                      FitCase{"wide_on_letter", 400, 10, "letter", 215.9, 279.4, true},
                      FitCase{"tall_on_custom", 10, 400, "300x200", 200, 300, false}),
    [](const auto& row) { return std::string(row.param.name); });

// A4's short side is 210 mm. Margins of 105 leave 210 - 2 x 105 = 0 mm and are refused with a
// Failure, while margins of 104 leave 2 mm and are accepted.
TEST(PlotLayout, MarginsThatLeaveNoRoomAreRefused) {
  EXPECT_THROW(LayoutPlot(Dims(10, 10, 20), FitTo("a4", 105)), Failure);
  EXPECT_NO_THROW(LayoutPlot(Dims(10, 10, 20), FitTo("a4", 104)));
}

struct SizeCase {
  const char* name;
  int columns, rows, cellSize;
  const char* expected;

  friend std::ostream& operator<<(std::ostream& out, const SizeCase& k) { return out << k.name; }
};

class PlotSizeText : public ::testing::TestWithParam<SizeCase> {};

// Each plot is described at the default scale with no sheet. The warning is added on a new line
// only when the plot is larger than A0.
TEST_P(PlotSizeText, SaysTheSizeAndWarnsOnlyBeyondA0) {
  const SizeCase& k = GetParam();
  EXPECT_EQ(DescribePlotSize(LayoutPlot(Dims(k.columns, k.rows, k.cellSize), PlotSettings{})),
            QString::fromLatin1(k.expected));
}

// 40 x 58 cells at 20 are 820 x 1180 mm, inside A0's 841 x 1189. 58 x 40 is the same plot turned
// and also passes, so the plot is compared with A0 either way round. 40 x 59 cells give 1200 mm,
// which is too long on the long side alone.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PlotSizeText,
    ::testing::Values(
        SizeCase{"default_maze", 150, 150, 20,
                 "Plot size 3020 x 3020 mm, 1 mm per pixel.\nWarning: larger than A0 (841 x "
                 "1189 mm), more than most plotters take; fit it to a sheet or choose a smaller "
                 "scale."},
        SizeCase{"a0_portrait_fits", 40, 58, 20, "Plot size 820 x 1180 mm, 1 mm per pixel."},
        SizeCase{"a0_landscape_fits", 58, 40, 20, "Plot size 1180 x 820 mm, 1 mm per pixel."},
        SizeCase{"one_long_side_too_long", 40, 59, 20,
                 "Plot size 820 x 1200 mm, 1 mm per pixel.\nWarning: larger than A0 (841 x "
                 "1189 mm), more than most plotters take; fit it to a sheet or choose a smaller "
                 "scale."}),
    [](const auto& row) { return std::string(row.param.name); });

// Landscape A4 is named as laid, 297 x 210. 277 / 620 = 0.446774 mm per pixel is printed to four
// decimals, and 420 x 0.446774 = 187.645 mm is printed as 187.6.
TEST(PlotLayout, AFittedPlotNamesItsSheet) {
  EXPECT_EQ(DescribePlotSize(LayoutPlot(Dims(30, 20, 20), FitTo("a4"))),
            "Plot size 277 x 187.6 mm on A4 (297 x 210 mm), landscape, inside 10 mm margins, "
            "0.4468 mm per pixel.");
}

struct SheetCase {
  const char* text;
  bool valid;
  double width, height;

  // Quotes the text so that the empty and space-padded cases can be seen in failure output.
  friend std::ostream& operator<<(std::ostream& out, const SheetCase& k) {
    return out << '"' << k.text << '"';
  }
};

class SheetNames : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetNames, ReadStandardAndCustomSizes) {
  const SheetCase& k = GetParam();
  const std::optional<Sheet> sheet = ParseSheet(QString::fromLatin1(k.text));
  ASSERT_EQ(sheet.has_value(), k.valid);
  // A refused text must give no sheet, and nothing more is checked for it.
  if (!k.valid) {
    return;
  }
  EXPECT_DOUBLE_EQ(sheet->widthMm, k.width);
  EXPECT_DOUBLE_EQ(sheet->heightMm, k.height);
  // The text from SheetKey must parse back to an equal sheet; the key is printed when it does not.
  EXPECT_EQ(ParseSheet(SheetKey(*sheet)), sheet) << SheetKey(*sheet).toStdString();
}

// Names ignore case and surrounding spaces, and custom sizes accept x or X and decimals. The
// refused texts include an empty text, a5, a zero or negative side, a missing or extra number, and
// 1e9x10.
INSTANTIATE_TEST_SUITE_P(
    Texts, SheetNames,
    ::testing::Values(SheetCase{"a4", true, 210, 297}, SheetCase{"A3", true, 297, 420},
                      SheetCase{" a2 ", true, 420, 594}, SheetCase{"a1", true, 594, 841},
                      SheetCase{"a0", true, 841, 1189}, SheetCase{"Letter", true, 215.9, 279.4},
                      SheetCase{"420x297", true, 420, 297},
                      SheetCase{"300.5X200", true, 300.5, 200}, SheetCase{"", false, 0, 0},
                      SheetCase{"a5", false, 0, 0}, SheetCase{"0x100", false, 0, 0},
                      SheetCase{"-3x4", false, 0, 0}, SheetCase{"12x", false, 0, 0},
                      SheetCase{"12x34x5", false, 0, 0}, SheetCase{"1e9x10", false, 0, 0}));

// dir_ is declared first so the temporary directory exists when settings_ opens its INI file.
// settings_ is also destroyed before the directory is removed.
class ExportSettingsStore : public ::testing::Test {
 protected:
  QTemporaryDir dir_;
  QSettings settings_{dir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
};

// An empty INI file must read back as a value-initialised ExportSettings.
TEST_F(ExportSettingsStore, NothingStoredReadsAsTheDefaults) {
  EXPECT_EQ(ReadExportSettings(settings_), ExportSettings{});
}

// Plot and board choices are saved by separate writers, and one ReadExportSettings call must
// return both equal to what was written.
TEST_F(ExportSettingsStore, EveryChoiceComesBack) {
  ExportSettings chosen;
  chosen.plot = {true, 0.25, ParseSheet(QStringLiteral("420x297")), 15, PlotMode::Pen, 0.3, 25, 90};
  chosen.board = {true, true, 0.2, 0.125};
  WritePlotSettings(settings_, chosen.plot);
  WriteBoardSettings(settings_, chosen.board);
  EXPECT_EQ(ReadExportSettings(settings_), chosen);
}

// Each bad entry reads as its default: text where a number belongs, a pen width of 99, an unknown
// mode name, an unparseable sheet and a negative gap. The whole result must then equal
// ExportSettings{}.
TEST_F(ExportSettingsStore, DamagedValuesReadAsTheirDefaults) {
  settings_.setValue(QStringLiteral("plot/mmPerPixel"), QStringLiteral("abc"));
  settings_.setValue(QStringLiteral("plot/penWidthMm"), 99);
  settings_.setValue(QStringLiteral("plot/mode"), QStringLiteral("spiral"));
  settings_.setValue(QStringLiteral("plot/fitSheet"), QStringLiteral("nonsense"));
  settings_.setValue(QStringLiteral("board/minGapMm"), -1);
  EXPECT_EQ(ReadExportSettings(settings_), ExportSettings{});
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

// 10 x 10 cells at 20 are 220 x 220 pixels. The sheet is turned to 200 x 300 and the width limits
// the scale: (200 - 20) / 220 = 0.8182 mm per pixel, or 180 mm each way.
TEST(PlotLayout, ASheetOfTheUsersOwnIsNamedByItsSize) {
  EXPECT_EQ(DescribePlotSize(LayoutPlot(Dims(10, 10, 20), FitTo("300x200"))),
            "Plot size 180 x 180 mm on a 200 x 300 mm sheet, portrait, inside 10 mm margins, "
            "0.8182 mm per pixel.");
  // ADD_FAILURE records a missing throw but lets the test go on. The Failure message must give the
  // margin and the sheet with its size.
  try {
    LayoutPlot(Dims(10, 10, 20), FitTo("a4", 105));
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "margins of 105 mm leave no room on A4 (210 x 297 mm)");
  }
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

// mmPerPixel and pen are the plot's scale and pen width in millimetres. warning is the exact text
// expected, and it is empty when no warning is due.
struct PenFitCase {
  const char* name;
  double mmPerPixel;
  double pen;
  const char* warning;

  friend std::ostream& operator<<(std::ostream& out, const PenFitCase& k) { return out << k.name; }
};

class PenFit : public ::testing::TestWithParam<PenFitCase> {};

// Cell size 20: a black wall is 15 pixels wide, the cells 20 pixels apart.
TEST_P(PenFit, WarnsWhenLessThanAPenWidthStaysOpen) {
  PlotSettings settings;
  // Only pen mode checks the open space between walls; the default mode is tested in
  // SaysNothingForOutlines.
  settings.mode = PlotMode::Pen;
  settings.mmPerPixel = GetParam().mmPerPixel;
  settings.penWidthMm = GetParam().pen;
  // The same dims go to both LayoutPlot and DescribePenFit, so the scale in the layout belongs to
  // the cells being measured.
  const ProjectDims dims = Dims(10, 10, 20);
  EXPECT_EQ(DescribePenFit(dims, LayoutPlot(dims, settings), settings),
            QString::fromLatin1(GetParam().warning));
}

// just_open leaves exactly one pen width open and gets no warning, so a gap equal to the pen is
// enough. The warning prints the gap to two decimals.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PenFit,
    ::testing::Values(
        // 20 mm apart, 30 strokes of 0.5 mm: 5 mm open.
        PenFitCase{"large_plot", 1.0, 0.5, ""},
        // 1 mm apart, 0.75 mm walls as two strokes: nothing open.
        PenFitCase{"pen_too_wide", 0.05, 0.5,
                   "Warning: with a 0.5 mm pen, 0.00 mm stay open between the darkest walls; a "
                   "larger plot or a finer pen keeps the passages clear."},
        // 2 mm apart, 1.5 mm walls as three strokes: 0.5 mm open, one pen width.
        PenFitCase{"just_open", 0.1, 0.5, ""},
        // 1.6 mm apart, 1.2 mm walls as two strokes of 0.6 mm: 0.4 mm open.
        PenFitCase{"narrow", 0.08, 0.6,
                   "Warning: with a 0.6 mm pen, 0.40 mm stay open between the darkest walls; a "
                   "larger plot or a finer pen keeps the passages clear."}),
    [](const auto& row) { return std::string(row.param.name); });

// At 0.05 mm per pixel pen mode warns, but with the default mode the text stays empty.
TEST(PenFit, SaysNothingForOutlines) {
  PlotSettings settings;
  settings.mmPerPixel = 0.05;
  const ProjectDims dims = Dims(10, 10, 20);
  EXPECT_TRUE(DescribePenFit(dims, LayoutPlot(dims, settings), settings).isEmpty());
}

}  // namespace
}  // namespace quillon
