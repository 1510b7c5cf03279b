/*
 * Checks ParseOptions and HelpText against the program's command-line rules: the defaults, every
 * option in both the separate and the "=" spelling, both ends of each range, the exact one-line
 * UsageError for each bad input, and that help names every option. Runs that must succeed go
 * through Parsed, while failing inputs are rows of BadCase fed to one parameterized test. The
 * BadCase rows come from two tables registered on the same suite. CliRangeTest feeds the shared
 * WholeRange constants to ParseOptions, so the command-line limits cannot drift from them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "cli/options.h"
#include "project/project.h"

#include <ostream>

namespace quillon::cli {
namespace {

// Parses arguments that are expected to be valid. On a UsageError or HelpRequested the EXPECT
// fails and prints the arguments joined by spaces, and a default Options is returned, so the
// caller's checks run against defaults instead of failing inside std::get.
Options Parsed(const QStringList& arguments) {
  const ParseResult result = ParseOptions(arguments);
  EXPECT_TRUE(std::holds_alternative<Options>(result)) << arguments.join(' ').toStdString();
  return std::holds_alternative<Options>(result) ? std::get<Options>(result) : Options{};
}

// With no arguments every field keeps the program's own default; the seed is an empty optional
// rather than zero, so "no seed given" stays distinct from "--seed 0".
TEST(CliOptions, DefaultsAreTheProgramsOwn) {
  const Options o = Parsed({});
  EXPECT_EQ(o.columns, 150);
  EXPECT_EQ(o.rows, 150);
  EXPECT_EQ(o.cellSize, 20);
  EXPECT_EQ(o.difficulty, 25);
  EXPECT_FALSE(o.seed.has_value());
  EXPECT_DOUBLE_EQ(o.crop, 1.0);
  EXPECT_EQ(o.brightness, 0);
  EXPECT_EQ(o.contrast, 0);
  EXPECT_EQ(o.saturation, 100);
  EXPECT_EQ(o.exposure, 0);
  EXPECT_DOUBLE_EQ(o.wallThickness, 1.0);
  EXPECT_EQ(o.tones, ToneRule::Classic);
  EXPECT_FALSE(o.autoLevels);
  EXPECT_FALSE(o.solution);
  EXPECT_DOUBLE_EQ(o.svgScale, 0.25);
  EXPECT_EQ(o.page, PaperSize::A4);
  EXPECT_FALSE(o.answerKey);
}

// One list mixes "--name value" and "--name=value" spellings and flags with no value. The seed is
// the largest unsigned 64-bit value, so it must be read without overflow, and "-50" after
// --brightness must be taken as a value, not as an option.
TEST(CliOptions, ReadsEveryOptionInBothSpellings) {
  const Options o = Parsed({"--columns",
                            "10",
                            "--rows=400",
                            "--cell-size",
                            "5",
                            "--difficulty",
                            "100",
                            "--seed",
                            "18446744073709551615",
                            "--photo",
                            "p.jpg",
                            "--crop",
                            "0.1",
                            "--brightness",
                            "-50",
                            "--contrast",
                            "50",
                            "--saturation",
                            "200",
                            "--exposure=-100",
                            "--wall-thickness",
                            "0.4",
                            "--tones",
                            "faithful",
                            "--auto-levels",
                            "--solution",
                            "--out",
                            "m.bmp",
                            "--plt",
                            "m.plt",
                            "--gerber",
                            "m.gbr",
                            "--svg",
                            "m.svg",
                            "--svg-scale=0.01",
                            "--pdf",
                            "m.pdf",
                            "--page",
                            "Letter",
                            "--answer-key"});
  EXPECT_EQ(o.columns, 10);
  EXPECT_EQ(o.rows, 400);
  EXPECT_EQ(o.cellSize, 5);
  EXPECT_EQ(o.difficulty, 100);
  EXPECT_EQ(o.seed, 18446744073709551615ULL);
  EXPECT_EQ(o.photo, "p.jpg");
  EXPECT_DOUBLE_EQ(o.crop, 0.1);
  EXPECT_EQ(o.brightness, -50);
  EXPECT_EQ(o.contrast, 50);
  EXPECT_EQ(o.saturation, 200);
  EXPECT_EQ(o.exposure, -100);
  EXPECT_DOUBLE_EQ(o.wallThickness, 0.4);
  EXPECT_EQ(o.tones, ToneRule::Faithful);
  EXPECT_TRUE(o.autoLevels);
  EXPECT_TRUE(o.solution);
  EXPECT_EQ(o.out, "m.bmp");
  EXPECT_EQ(o.plt, "m.plt");
  EXPECT_EQ(o.gerber, "m.gbr");
  // Checked on a separate parse because the long list above sets faithful; this covers the "="
  // spelling of --tones with the other name.
  EXPECT_EQ(Parsed({"--tones=classic"}).tones, ToneRule::Classic);
  EXPECT_EQ(o.svg, "m.svg");
  EXPECT_DOUBLE_EQ(o.svgScale, 0.01);
  EXPECT_EQ(o.pdf, "m.pdf");
  EXPECT_EQ(o.page, PaperSize::Letter);
  EXPECT_TRUE(o.answerKey);
}

// Page names match whatever their case ("a4", "A3", "letter"), unlike --tones, where "Faithful" is
// refused in the error table.
TEST(CliOptions, PageSizesByName) {
  EXPECT_EQ(Parsed({"--page", "a4"}).page, PaperSize::A4);
  EXPECT_EQ(Parsed({"--page=A3"}).page, PaperSize::A3);
  EXPECT_EQ(Parsed({"--page", "letter"}).page, PaperSize::Letter);
  // 10 is the top of the --svg-scale range and must be accepted; 10.5 is refused in the error
  // table.
  EXPECT_DOUBLE_EQ(Parsed({"--svg-scale", "10"}).svgScale, 10.0);
}

// The top and the bottom of every range are the tool's own values.
TEST(CliOptions, TakeBothEndsOfEveryRange) {
  // Every option at the top of its range in one run, so no limit is exclusive; only a sample of
  // fields is checked afterwards.
  const Options top =
      Parsed({"--columns",        "400", "--rows",       "400", "--cell-size", "40",
              "--difficulty",     "100", "--brightness", "50",  "--contrast",  "50",
              "--saturation",     "200", "--exposure",   "100", "--crop",      "1.0",
              "--wall-thickness", "1.0"});
  EXPECT_EQ(top.columns, 400);
  EXPECT_EQ(top.cellSize, 40);
  EXPECT_EQ(top.brightness, 50);
  EXPECT_EQ(top.exposure, 100);
  EXPECT_DOUBLE_EQ(top.crop, 1.0);
  EXPECT_DOUBLE_EQ(top.wallThickness, 1.0);
  // The same options at the bottom of each range, including the negative ends of brightness and
  // contrast.
  const Options bottom =
      Parsed({"--columns",        "10", "--rows",       "10",   "--cell-size", "5",
              "--difficulty",     "10", "--brightness", "-50",  "--contrast",  "-50",
              "--saturation",     "50", "--exposure",   "-100", "--crop",      "0.1",
              "--wall-thickness", "0.4"});
  EXPECT_EQ(bottom.rows, 10);
  EXPECT_EQ(bottom.difficulty, 10);
  EXPECT_EQ(bottom.contrast, -50);
  EXPECT_EQ(bottom.saturation, 50);
  EXPECT_DOUBLE_EQ(bottom.crop, 0.1);
  EXPECT_DOUBLE_EQ(bottom.wallThickness, 0.4);
}

// One failing command line and the exact error text it must produce, compared whole, not as a
// prefix.
struct BadCase {
  QStringList arguments;
  const char* message;  // the whole one-line message

  // Prints the arguments separated by spaces for gtest failure output, showing an empty argument
  // as "" so a row such as --photo "" doesn't look like --photo alone.
  friend std::ostream& operator<<(std::ostream& out, const BadCase& k) {
    const char* separator = "";
    for (const QString& argument : k.arguments) {
      out << separator << (argument.isEmpty() ? std::string("\"\"") : argument.toStdString());
      separator = " ";
    }
    return out;
  }
};

// Rows come from two INSTANTIATE_TEST_SUITE_P tables, Table and ExportTable, which share this one
// test body.
class CliOptionErrors : public testing::TestWithParam<BadCase> {};

// ASSERT rather than EXPECT, so std::get is never reached when the result holds Options or
// HelpRequested.
TEST_P(CliOptionErrors, NameTheOptionAndWhatItTakes) {
  const ParseResult result = ParseOptions(GetParam().arguments);
  ASSERT_TRUE(std::holds_alternative<UsageError>(result));
  EXPECT_EQ(std::get<UsageError>(result).message.toStdString(), GetParam().message);
}

// Rows worth noting: a bare word such as maze.png is reported as an unknown option, "nan" and
// "ten" fail the range check like out-of-range numbers, and an option in the value's place
// ("--columns --rows 20") counts as a missing value rather than being consumed.
INSTANTIATE_TEST_SUITE_P(
    Table, CliOptionErrors,
    testing::Values(
        BadCase{{"--columns", "9"}, "--columns takes a number from 10 to 400"},
        BadCase{{"--rows", "401"}, "--rows takes a number from 10 to 400"},
        BadCase{{"--cell-size", "4"}, "--cell-size takes a number from 5 to 40"},
        BadCase{{"--difficulty", "9"}, "--difficulty takes a number from 10 to 100"},
        BadCase{{"--brightness", "51"}, "--brightness takes a number from -50 to 50"},
        BadCase{{"--contrast", "-51"}, "--contrast takes a number from -50 to 50"},
        BadCase{{"--saturation", "49"}, "--saturation takes a number from 50 to 200"},
        BadCase{{"--exposure", "101"}, "--exposure takes a number from -100 to 100"},
        BadCase{{"--crop", "0.09"}, "--crop takes a number from 0.1 to 1.0"},
        BadCase{{"--wall-thickness", "1.01"}, "--wall-thickness takes a number from 0.4 to 1.0"},
        BadCase{{"--columns", "ten"}, "--columns takes a number from 10 to 400"},
        BadCase{{"--crop", "nan"}, "--crop takes a number from 0.1 to 1.0"},
        BadCase{{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615"},
        BadCase{{"--colour"}, "unknown option --colour (see --help)"},
        BadCase{{"maze.png"}, "unknown option maze.png (see --help)"},
        BadCase{{"--solution=yes"}, "--solution takes no value"},
        BadCase{{"--help=1"}, "--help takes no value"},
        BadCase{{"--auto-levels=yes"}, "--auto-levels takes no value"},
        BadCase{{"--tones", "Faithful"}, "--tones takes classic or faithful"},
        BadCase{{"--tones"}, "--tones needs a value (see --help)"},
        BadCase{{"--rows"}, "--rows needs a value (see --help)"},
        BadCase{{"--columns", "--rows", "20"}, "--columns needs a value (see --help)"},
        BadCase{{"--out", "--plt", "m.plt"}, "--out needs a value (see --help)"},
        BadCase{{"--photo", ""}, "--photo takes a file name"},
        BadCase{{"--svg-scale", "0.009"}, "--svg-scale takes a number from 0.01 to 10.00"},
        BadCase{{"--svg-scale", "10.5"}, "--svg-scale takes a number from 0.01 to 10.00"},
        BadCase{{"--page", "b5"}, "--page takes a4, letter or a3"},
        BadCase{{"--page"}, "--page needs a value (see --help)"},
        BadCase{{"--answer-key=no"}, "--answer-key takes no value"},
        BadCase{{"--pdf", ""}, "--pdf takes a file name"},
        BadCase{{"--out", "maze.gif"},
                "--out takes a file name ending in .png, .jpg, .jpeg or .bmp"}),
    [](const testing::TestParamInfo<BadCase>& row) {
      // The arguments in letters and digits only, numbered so each name is unique.
      QString name = QString::number(row.index);
      // Builds each test name from the row index, then every argument's ASCII letters and digits
      // followed by "_". For example, row 0 {"--columns", "9"} becomes "0columns_9_", and
      // {"--photo", ""} at index 23 becomes "23photo__". The index keeps names unique where two
      // rows strip to the same letters.
      for (const QString& argument : row.param.arguments) {
        for (const QChar c : argument) {
          // isLetterOrNumber alone would also pass non-ASCII letters, so code points of 128 and
          // above are dropped.
          if (c.isLetterOrNumber() && c.unicode() < 128) {
            name += c;
          }
        }
        name += QLatin1Char('_');
      }
      return name.toStdString();
    });

// --help wins even after valid options, and HelpText must mention each option by its full name.
TEST(CliOptions, HelpDocumentsEveryOption) {
  EXPECT_TRUE(std::holds_alternative<HelpRequested>(ParseOptions({"--rows", "20", "--help"})));
  for (const char* option : {"--columns",  "--rows",        "--cell-size",  "--difficulty",
                             "--seed",     "--photo",       "--crop",       "--brightness",
                             "--contrast", "--saturation",  "--exposure",   "--wall-thickness",
                             "--tones",    "--auto-levels", "--solution",   "--out",
                             "--plt",      "--gerber",      "--svg",        "--svg-scale",
                             "--pdf",      "--page",        "--answer-key", "--help"}) {
    EXPECT_TRUE(HelpText().contains(option)) << option;
  }
}

// ---- Projects and statistics ---------------------------------------------------

TEST(CliOptions, ReadsTheProjectOptionsAndRemembersWhatWasGiven) {
  // Mixes both spellings with a flag and project options to check the given list.
  const Options o = Parsed({"--project", "a.quillon", "--columns=40", "--save-project", "b.quillon",
                            "--stats", "--solution", "--seed", "5"});
  EXPECT_EQ(o.project, "a.quillon");
  EXPECT_EQ(o.saveProject, "b.quillon");
  EXPECT_TRUE(o.stats);
  // given holds option names without values, in command-line order, with "--columns=40" recorded
  // as "--columns"; --stats is not among them.
  EXPECT_EQ(o.given,
            QStringList({"--project", "--columns", "--save-project", "--solution", "--seed"}));
  // Separate empty parses show that stats defaults to false and nothing is recorded as given.
  EXPECT_FALSE(Parsed({}).stats);
  EXPECT_TRUE(Parsed({}).given.isEmpty());
}

TEST(CliOptions, HelpDocumentsTheProjectOptions) {
  for (const char* option : {"--project", "--save-project", "--stats"}) {
    EXPECT_TRUE(HelpText().contains(option)) << option;
  }
}

// One option paired with the WholeRange constant its values must stay within.
struct SharedRange {
  const char* option;
  WholeRange range;
};

// Lets gtest print a row by its option name instead of its raw bytes.
void PrintTo(const SharedRange& shared, std::ostream* os) {
  *os << shared.option;
}

class CliRangeTest : public testing::TestWithParam<SharedRange> {};

// The command line keeps to the ranges that project files and the windows keep.
TEST_P(CliRangeTest, TakesTheSharedRangeAndNothingBeyond) {
  const QString option = QString::fromLatin1(GetParam().option);
  const WholeRange range = GetParam().range;
  // Each end of the range is accepted and the value one step beyond each end is refused, so an
  // off-by-one in either direction fails here.
  for (const int inside : {range.low, range.high}) {
    EXPECT_TRUE(std::holds_alternative<Options>(ParseOptions({option, QString::number(inside)})))
        << inside;
  }
  for (const int outside : {range.low - 1, range.high + 1}) {
    EXPECT_TRUE(
        std::holds_alternative<UsageError>(ParseOptions({option, QString::number(outside)})))
        << outside;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliRangeTest,
    testing::Values(
        SharedRange{"--columns", kColumnRange}, SharedRange{"--rows", kRowRange},
        SharedRange{"--cell-size", kCellSizeRange}, SharedRange{"--difficulty", kDifficultyRange},
        SharedRange{"--brightness", kBrightnessRange}, SharedRange{"--contrast", kContrastRange},
        SharedRange{"--saturation", kSaturationRange}, SharedRange{"--exposure", kExposureRange}),
    [](const auto& named) {
      // Strips the leading "--" and turns dashes into underscores, so "--cell-size" names the test
      // "cell_size".
      return QString::fromLatin1(named.param.option).mid(2).replace('-', '_').toStdString();
    });

}  // namespace
}  // namespace quillon::cli

namespace quillon::cli {
namespace {

// With no export options, the export settings equal a default-constructed ExportSettings.
TEST(CliExportOptions, DefaultsAreTheClassicFiles) {
  EXPECT_EQ(Parsed({}).exports, ExportSettings{});
}

// Sets every plot and board option in one run, mixing both spellings, and compares the whole
// ExportSettings at once.
TEST(CliExportOptions, ReadEveryPlotAndBoardOption) {
  const Options o = Parsed({"--upright", "--plot-fit", "A3", "--plot-margin=5", "--plot-mode",
                            "pen", "--pen-width", "0.3", "--pen-speed", "25", "--travel-speed",
                            "300", "--board-safe", "--min-track", "0.2", "--min-gap=0.125"});
  ExportSettings expected;
  // The fit sheet comes from ParseSheet on lower-case "a3" while the command line says "A3", so
  // sheet names must match regardless of case.
  expected.plot = {true, 1.0, ParseSheet(QStringLiteral("a3")), 5, PlotMode::Pen, 0.3, 25, 300};
  expected.board = {true, true, 0.2, 0.125};
  EXPECT_EQ(o.exports, expected);
  // The remaining checks cover one field each: the scale, the outline mode in "=" spelling, and a
  // sheet given as width x height in millimetres.
  EXPECT_DOUBLE_EQ(Parsed({"--plot-scale", "0.25"}).exports.plot.mmPerPixel, 0.25);
  EXPECT_EQ(Parsed({"--plot-mode=outline"}).exports.plot.mode, PlotMode::Outline);
  // fitSheet is dereferenced, so a custom "420x297" size must produce a sheet whose width is 420.
  EXPECT_EQ(Parsed({"--plot-fit", "420x297"}).exports.plot.fitSheet->widthMm, 420);
}

// A second table on the CliOptionErrors suite without a name generator, so its tests get gtest's
// default numbered names under the ExportTable prefix.
INSTANTIATE_TEST_SUITE_P(
    ExportTable, CliOptionErrors,
    testing::Values(
        BadCase{{"--plot-scale", "0"}, "--plot-scale takes a number from 0.001 to 10"},
        BadCase{{"--plot-scale", "11"}, "--plot-scale takes a number from 0.001 to 10"},
        BadCase{{"--plot-margin", "-1"}, "--plot-margin takes a number from 0 to 100"},
        BadCase{{"--pen-width", "0.01"}, "--pen-width takes a number from 0.05 to 5"},
        BadCase{{"--pen-speed", "0"}, "--pen-speed takes a number from 1 to 2000"},
        BadCase{{"--travel-speed", "fast"}, "--travel-speed takes a number from 1 to 2000"},
        BadCase{{"--min-track", "3"}, "--min-track takes a number from 0.01 to 2"},
        BadCase{{"--min-gap", "0"}, "--min-gap takes a number from 0.01 to 2"},
        BadCase{{"--plot-mode", "spiral"}, "--plot-mode takes outline or pen"},
        BadCase{{"--plot-fit", "a5"},
                "--plot-fit takes a4, a3, a2, a1, a0, letter or a size in millimetres such as "
                "420x297"},
        BadCase{{"--plot-fit", "a4", "--plot-scale", "2"},
                "choose either --plot-scale or --plot-fit, not both"},
        BadCase{{"--plot-scale", "1", "--plot-fit", "a4"},
                "choose either --plot-scale or --plot-fit, not both"},
        BadCase{{"--plot-fit", "150x150", "--plot-margin", "75"},
                "--plot-margin 75 leaves no room on 150 x 150 mm"},
        BadCase{{"--upright=yes"}, "--upright takes no value"},
        BadCase{{"--board-safe", "--pen-width"}, "--pen-width needs a value (see --help)"}));

// Each plot and board option must appear by name in HelpText.
TEST(CliExportOptions, HelpDocumentsThem) {
  for (const char* option :
       {"--upright", "--plot-scale", "--plot-fit", "--plot-margin", "--plot-mode", "--pen-width",
        "--pen-speed", "--travel-speed", "--board-safe", "--min-track", "--min-gap"}) {
    EXPECT_TRUE(HelpText().contains(option)) << option;
  }
}

}  // namespace
}  // namespace quillon::cli
