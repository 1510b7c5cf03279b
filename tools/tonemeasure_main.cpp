// quillon-tone-measure: how faithfully a drawn maze shows the photograph it
// was made from, seen from a distance, computed from the written picture.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "maze/failure.h"
#include "picture/photofile.h"
#include "tools/tonemeasure.h"

namespace {

// Exit codes: 0 for done, 1 when measuring fails, and 2 for bad arguments, which also prints the
// usage text.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

constexpr const char* kUsage =
    "Usage: quillon-tone-measure PHOTO MAZE --columns N --rows N --cell-size N [--crop F]\n"
    "Compares the drawn maze picture MAZE with the photograph PHOTO it was made from\n"
    "(the centred crop with the maze's proportions, F of the largest that fits, 1.0 by\n"
    "default, as quillon-cli takes it), cell by cell and in blocks of 2 x 2 cells: the\n"
    "ink (1 - grey / 255) each reaches from its 5th to its 95th percentile, the\n"
    "correlation of the two, and their mean difference in grey levels (0..255).\n";

struct Arguments {
  QString photo;
  QString maze;
  int columns = 0;
  int rows = 0;
  int cellSize = 0;
  double crop = 1.0;
};

// Words not starting with "--" are the two files, in order. Each "--" option takes the next word
// as its value, so options and files may be mixed freely.
std::optional<Arguments> Parse(QStringList words) {
  Arguments arguments;
  QStringList files;
  while (!words.isEmpty()) {
    const QString word = words.takeFirst();
    if (!word.startsWith("--")) {
      files.append(word);
      continue;
    }
    // An option given as the last word has no value, so the arguments are refused.
    if (words.isEmpty()) {
      return std::nullopt;
    }
    bool ok = false;
    const QString value = words.takeFirst();
    if (word == "--columns") {
      arguments.columns = value.toInt(&ok);
    } else if (word == "--rows") {
      arguments.rows = value.toInt(&ok);
    } else if (word == "--cell-size") {
      arguments.cellSize = value.toInt(&ok);
    } else if (word == "--crop") {
      arguments.crop = value.toDouble(&ok);
    }
    // ok stays false for an unknown option and for a value that does not parse as a number. Either
    // one rejects the whole command line.
    if (!ok) {
      return std::nullopt;
    }
  }
  // Needs exactly two files, at least 2 × 2 cells and a cell size of at least 1. The crop fraction
  // is passed on without a range check.
  if (files.size() != 2 || arguments.columns < 2 || arguments.rows < 2 || arguments.cellSize < 1) {
    return std::nullopt;
  }
  arguments.photo = files[0];
  arguments.maze = files[1];
  return arguments;
}

// The field widths line up under the header printed in Measure.
void PrintRow(const char* what, const quillon::ToneAgreement& a) {
  std::printf("%-14s %.2f - %.2f          %.2f - %.2f         %.3f         %.1f\n", what,
              a.photoInk.low, a.photoInk.high, a.mazeInk.low, a.mazeInk.high, a.correlation,
              a.meanError);
}

int Measure(const Arguments& arguments) {
  using namespace quillon;
  const QImage photo = ReadPhoto(arguments.photo);
  const QImage maze = ReadPhoto(arguments.maze);
  const GreyGrid photoCells =
      PhotoGreysPerCell(photo, arguments.crop, arguments.columns, arguments.rows);
  const GreyGrid mazeCells =
      MazeGreysPerCell(maze, arguments.columns, arguments.rows, arguments.cellSize);
  // An empty grid means the maze picture's size did not match the cells. The message shows the
  // actual size next to the expected grid.
  if (mazeCells.greys.empty()) {
    std::fprintf(stderr,
                 "quillon-tone-measure: %s is %d x %d pixels, not the picture of %d x %d cells "
                 "at %d\n",
                 qPrintable(arguments.maze), maze.width(), maze.height(), arguments.columns,
                 arguments.rows, arguments.cellSize);
    return kFailed;
  }
  std::printf("%s against %s, %d x %d cells at %d\n", qPrintable(arguments.maze),
              qPrintable(arguments.photo), arguments.columns, arguments.rows, arguments.cellSize);
  std::printf("               photo ink 5-95 %%    maze ink 5-95 %%    correlation   mean error\n");
  PrintRow("per cell", CompareTones(photoCells, mazeCells));
  // The same comparison on 2 × 2 block means. With odd counts the last column or row of cells is
  // left out.
  PrintRow("2 x 2 blocks", CompareTones(BlockMeans(photoCells, 2), BlockMeans(mazeCells, 2)));
  return kDone;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QStringList words = QCoreApplication::arguments();
  // Drops the program's own name, so only the user's words are parsed.
  words.removeFirst();
  // Help is looked for before parsing, so "--help" works whatever else is on the line.
  if (words.contains("--help") || words.contains("-h")) {
    std::fputs(kUsage, stdout);
    return kDone;
  }
  const std::optional<Arguments> arguments = Parse(words);
  if (!arguments) {
    std::fputs(kUsage, stderr);
    return kBadArguments;
  }
  // A Failure raised while measuring becomes a one-line message and exit code 1.
  try {
    return Measure(*arguments);
  } catch (const quillon::Failure& failure) {
    std::fprintf(stderr, "quillon-tone-measure: %s\n", failure.what());
    return kFailed;
  }
}
