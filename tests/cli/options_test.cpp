#include <gtest/gtest.h>

#include <ostream>

#include "cli/options.h"

namespace quillon::cli {
namespace {

Options Parsed(const QStringList& arguments) {
  const ParseResult result = ParseOptions(arguments);
  EXPECT_TRUE(std::holds_alternative<Options>(result)) << arguments.join(' ').toStdString();
  return std::holds_alternative<Options>(result) ? std::get<Options>(result) : Options{};
}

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
  EXPECT_FALSE(o.solution);
}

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
                            "--solution",
                            "--out",
                            "m.bmp",
                            "--plt",
                            "m.plt",
                            "--gerber",
                            "m.gbr"});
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
  EXPECT_TRUE(o.solution);
  EXPECT_EQ(o.out, "m.bmp");
  EXPECT_EQ(o.plt, "m.plt");
  EXPECT_EQ(o.gerber, "m.gbr");
}

// The top and the bottom of every range are the tool's own values.
TEST(CliOptions, TakeBothEndsOfEveryRange) {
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

struct BadCase {
  QStringList arguments;
  const char* message;  // the whole one-line message

  friend std::ostream& operator<<(std::ostream& out, const BadCase& k) {
    const char* separator = "";
    for (const QString& argument : k.arguments) {
      out << separator << (argument.isEmpty() ? std::string("\"\"") : argument.toStdString());
      separator = " ";
    }
    return out;
  }
};

class CliOptionErrors : public testing::TestWithParam<BadCase> {};

TEST_P(CliOptionErrors, NameTheOptionAndWhatItTakes) {
  const ParseResult result = ParseOptions(GetParam().arguments);
  ASSERT_TRUE(std::holds_alternative<UsageError>(result));
  EXPECT_EQ(std::get<UsageError>(result).message.toStdString(), GetParam().message);
}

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
        BadCase{{"--rows"}, "--rows needs a value (see --help)"},
        BadCase{{"--columns", "--rows", "20"}, "--columns needs a value (see --help)"},
        BadCase{{"--out", "--plt", "m.plt"}, "--out needs a value (see --help)"},
        BadCase{{"--photo", ""}, "--photo takes a file name"},
        BadCase{{"--out", "maze.gif"},
                "--out takes a file name ending in .png, .jpg, .jpeg or .bmp"}),
    [](const testing::TestParamInfo<BadCase>& row) {
      // The arguments in letters and digits only, numbered so each name is unique.
      QString name = QString::number(row.index);
      for (const QString& argument : row.param.arguments) {
        for (const QChar c : argument) {
          if (c.isLetterOrNumber() && c.unicode() < 128) {
            name += c;
          }
        }
        name += QLatin1Char('_');
      }
      return name.toStdString();
    });

TEST(CliOptions, HelpDocumentsEveryOption) {
  EXPECT_TRUE(std::holds_alternative<HelpRequested>(ParseOptions({"--rows", "20", "--help"})));
  for (const char* option :
       {"--columns", "--rows", "--cell-size", "--difficulty", "--seed", "--photo", "--crop",
        "--brightness", "--contrast", "--saturation", "--exposure", "--wall-thickness",
        "--solution", "--out", "--plt", "--gerber", "--help"}) {
    EXPECT_TRUE(HelpText().contains(option)) << option;
  }
}

}  // namespace
}  // namespace quillon::cli
