/*
 * Turns the command-line arguments into a checked Options value, a help request or a usage error.
 * The maze, photograph and file options that take a value are rows in three tables keyed by flag
 * name, each reaching its Options field through a pointer to member. SetValueOption looks a name
 * up in those tables, then in a few special readers, and finally hands it to the export options.
 * ParseOptions walks the arguments once, splitting "--name=value", and tries export flags, then
 * switches, then value options, stopping at the first error. TakesValue probes SetValueOption with
 * a scratch Options, so a name is recognised before its value is read.
 */
#include "cli/options.h"

#include <QFileInfo>
#include <QSet>
#include <array>
#include <functional>

#include "cli/exportoptions.h"

namespace quillon::cli {

namespace {

// A row of kIntegerOptions: the flag, the int field of Options it fills, and its inclusive range
// as the message shows it.
struct IntegerOption {
  const char* name;
  int Options::*field;
  int low;
  int high;
};

// As IntegerOption, but for double fields; with 1 decimal the crop's range reads "0.1 to 1.0".
struct RealOption {
  const char* name;
  double Options::*field;
  double low;
  double high;
  int decimals;  // as the message shows the range
};

// A file option only has to be non-empty; the path is stored as given and not looked at here.
struct FileOption {
  const char* name;
  QString Options::*field;
};

// Each range here is also written out in HelpText, which is a literal, so both must change
// together.
constexpr std::array kIntegerOptions{
    IntegerOption{"--columns", &Options::columns, 10, 400},
    IntegerOption{"--rows", &Options::rows, 10, 400},
    IntegerOption{"--cell-size", &Options::cellSize, 5, 40},
    IntegerOption{"--difficulty", &Options::difficulty, 10, 100},
    IntegerOption{"--brightness", &Options::brightness, -50, 50},
    IntegerOption{"--contrast", &Options::contrast, -50, 50},
    IntegerOption{"--saturation", &Options::saturation, 50, 200},
    IntegerOption{"--exposure", &Options::exposure, -100, 100},
};

constexpr std::array kRealOptions{
    RealOption{"--crop", &Options::crop, 0.1, 1.0, 1},
    RealOption{"--wall-thickness", &Options::wallThickness, 0.4, 1.0, 1},
    RealOption{"--svg-scale", &Options::svgScale, kMinSvgMillimetresPerPixel,
               kMaxSvgMillimetresPerPixel, 2},
};

// Names are compared exactly, so "--PDF" counts as unknown.
constexpr std::array kFileOptions{
    FileOption{"--photo", &Options::photo},     FileOption{"--out", &Options::out},
    FileOption{"--plt", &Options::plt},         FileOption{"--gerber", &Options::gerber},
    FileOption{"--svg", &Options::svg},         FileOption{"--pdf", &Options::pdf},
    FileOption{"--project", &Options::project}, FileOption{"--save-project", &Options::saveProject},
};

struct PageName {
  const char* name;
  PaperSize paper;
};

// SetPage compares these without regard to case, so "A4" and "Letter" are accepted.
constexpr std::array kPageNames{
    PageName{"a4", PaperSize::A4},
    PageName{"letter", PaperSize::Letter},
    PageName{"a3", PaperSize::A3},
};

// Shared by the integer and real options, so both word their range errors the same way.
UsageError OutOfRange(const QString& name, const QString& low, const QString& high) {
  return {QStringLiteral("%1 takes a number from %2 to %3").arg(name, low, high)};
}

std::optional<UsageError> SetInteger(Options& options, const IntegerOption& option,
                                     const QString& text) {
  bool ok = false;
  // toInt refuses text such as "2.5" or "20px", which then gets the range message like any value
  // outside it.
  const int value = text.toInt(&ok);
  if (!ok || value < option.low || value > option.high) {
    return OutOfRange(option.name, QString::number(option.low), QString::number(option.high));
  }
  // Only reached for a value in range. A repeated option therefore keeps its last good value.
  options.*option.field = value;
  return std::nullopt;
}

std::optional<UsageError> SetReal(Options& options, const RealOption& option, const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  // A small tolerance so that 0.4 typed by a user is not refused for rounding.
  constexpr double kSlack = 1e-9;
  // The negated form refuses NaN too, since every comparison with it is false.
  if (!ok || !(value >= option.low - kSlack && value <= option.high + kSlack)) {
    return OutOfRange(option.name, QString::number(option.low, 'f', option.decimals),
                      QString::number(option.high, 'f', option.decimals));
  }
  options.*option.field = value;
  return std::nullopt;
}

std::optional<UsageError> SetSeed(Options& options, const QString& text) {
  bool ok = false;
  // Every 64-bit value is a usable seed, so the only failure is text that is not an unsigned whole
  // number in that range.
  const qulonglong value = text.toULongLong(&ok);
  if (!ok) {
    return UsageError{QStringLiteral("--seed takes a whole number from 0 to 18446744073709551615")};
  }
  // Setting the optional is what marks the seed as chosen; without --seed it stays empty.
  options.seed = value;
  return std::nullopt;
}

std::optional<UsageError> SetToneRule(Options& options, const QString& text) {
  // Name lookup is left to ToneRuleNamed; an empty result means the name is unknown.
  const std::optional<ToneRule> rule = ToneRuleNamed(text.toStdString());
  if (!rule) {
    return UsageError{QStringLiteral("--tones takes classic or faithful")};
  }
  options.tones = *rule;
  return std::nullopt;
}

std::optional<UsageError> SetPage(Options& options, const QString& text) {
  for (const PageName& page : kPageNames) {
    if (text.compare(QLatin1String(page.name), Qt::CaseInsensitive) == 0) {
      options.page = page.paper;
      return std::nullopt;
    }
  }
  return UsageError{QStringLiteral("--page takes a4, letter or a3")};
}

std::optional<UsageError> CheckPictureSuffix(const Options& options) {
  // Without --out no picture is written, so there is no suffix to check.
  if (options.out.isEmpty()) {
    return std::nullopt;
  }
  // suffix() is the text after the last dot, lowercased here, so "maze.PNG" passes while "maze" or
  // "maze.png.txt" fails.
  const QString suffix = QFileInfo(options.out).suffix().toLower();
  if (suffix != "png" && suffix != "jpg" && suffix != "jpeg" && suffix != "bmp") {
    return UsageError{
        QStringLiteral("--out takes a file name ending in .png, .jpg, .jpeg or .bmp")};
  }
  return std::nullopt;
}

// Sets one option that takes a value; nullopt when `name` is none of them.
std::optional<std::optional<UsageError>> SetValueOption(Options& options, const QString& name,
                                                        const QString& value) {
  // The tables are tried in order and the first match wins, so a name must appear in only one of
  // them.
  for (const auto& option : kIntegerOptions) {
    if (name == option.name) {
      return SetInteger(options, option, value);
    }
  }
  for (const auto& option : kRealOptions) {
    if (name == option.name) {
      return SetReal(options, option, value);
    }
  }
  for (const auto& option : kFileOptions) {
    if (name == option.name) {
      // Catches "--out=", whose inline value is empty, instead of leaving the path unset.
      if (value.isEmpty()) {
        return UsageError{QStringLiteral("%1 takes a file name").arg(name)};
      }
      options.*option.field = value;
      // An engaged outer optional holding no error: the name was known and its value taken.
      return std::optional<UsageError>{};
    }
  }
  if (name == "--seed") {
    return SetSeed(options, value);
  }
  if (name == "--tones") {
    return SetToneRule(options, value);
  }
  if (name == "--page") {
    return SetPage(options, value);
  }
  // Anything left goes to the export options, whose empty result tells the caller the name is
  // unknown.
  return SetExportOption(options.exports, name, value);
}

// Switches take no value. --help and -h end parsing at once; the others set a field.
bool IsSwitch(const QString& name) {
  return name == "--help" || name == "-h" || name == "--solution" || name == "--answer-key" ||
         name == "--stats" || name == "--auto-levels";
}

bool TakesValue(const QString& name) {
  Options scratch;
  // The "0" is only a probe. has_value is true for any known value option whether or not "0" is
  // accepted, and anything it writes lands in the scratch copy.
  return SetValueOption(scratch, name, QStringLiteral("0")).has_value();
}

}  // namespace

// Arguments are read left to right and the first problem ends parsing. So an error before --help
// is reported, and anything after --help is never looked at.
ParseResult ParseOptions(const QStringList& arguments) {
  Options options;
  QSet<QString> given;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    QString name = arguments[i];
    std::optional<QString> inlineValue;
    // Only a "--" option can carry an inline value, split at its first "=": "--crop=0.5" gives
    // "--crop" and "0.5", and a later "=" in a file name stays in the value.
    if (const qsizetype equals = name.indexOf('='); name.startsWith("--") && equals > 0) {
      inlineValue = name.mid(equals + 1);
      name = name.left(equals);
    }
    // This set records every name seen, flags and switches included, for CheckExportOptions.
    // options.given lists only the names a project must not override.
    given.insert(name);
    if (IsExportFlag(name)) {
      if (inlineValue) {
        return UsageError{QStringLiteral("%1 takes no value").arg(name)};
      }
      SetExportFlag(options.exports, name);
      continue;
    }
    if (IsSwitch(name)) {
      if (inlineValue) {
        return UsageError{QStringLiteral("%1 takes no value").arg(name)};
      }
      if (name == "--solution") {
        options.solution = true;
        // --solution and --auto-levels go into options.given so that a project does not overrule
        // them; --stats and --answer-key are not recorded.
        options.given.append(name);
        continue;
      }
      if (name == "--stats") {
        options.stats = true;
        continue;
      }
      if (name == "--auto-levels") {
        options.autoLevels = true;
        options.given.append(name);
        continue;
      }
      if (name == "--answer-key") {
        options.answerKey = true;
        continue;
      }
      // Only --help or -h reach this point.
      return HelpRequested{};
    }
    if (!TakesValue(name)) {
      return UsageError{QStringLiteral("unknown option %1 (see --help)").arg(arguments[i])};
    }
    // "--columns --rows 20" lacks the value of --columns; it does not make
    // "--rows" that value.
    if (!inlineValue && (i + 1 >= arguments.size() || arguments[i + 1].startsWith("--"))) {
      // A separate value that starts with a single dash, such as "-10" for --brightness, is still
      // taken. An inline value may even start with "--".
      return UsageError{QStringLiteral("%1 needs a value (see --help)").arg(name)};
    }
    // Incrementing i here consumes the value, so the loop does not read it as an option next.
    const QString value = inlineValue ? *inlineValue : arguments[++i];
    // Dereferencing is sound because TakesValue has just found the name known, so the outer
    // optional is engaged.
    if (auto error = *SetValueOption(options, name, value)) {
      return *error;
    }
    // Recorded only after the value was accepted.
    options.given.append(name);
  }
  // These checks wait for every option to be read, since --out or --plot-fit may come anywhere on
  // the line.
  if (auto error = CheckPictureSuffix(options)) {
    return *error;
  }
  if (auto error = CheckExportOptions(options.exports, given)) {
    return *error;
  }
  return options;
}

// The export part comes from ExportOptionsHelp, so those lines are kept next to the options they
// describe.
QString HelpText() {
  return QStringLiteral(
             "Usage: quillon-cli [options]\n"
             "Makes a maze, optionally showing a photograph, and writes it as a picture, an HPGL\n"
             "plot, a Gerber file, an SVG drawing and a printable PDF, without opening a window.\n"
             "\n"
             "Maze:\n"
             "  --columns N          cells across, 10..400 (150)\n"
             "  --rows N             cells down, 10..400 (150)\n"
             "  --cell-size N        pixels from one cell centre to the next, 5..40 (20)\n"
             "  --difficulty N       10..100 (25); higher gives fewer straight corridors\n"
             "  --seed N             make the same maze again; the seed used is printed as 'seed: "
             "N'\n"
             "\n"
             "Photograph (without --photo every cell is white and every wall thin):\n"
             "  --photo FILE         any picture format Qt reads\n"
             "  --crop F             size of the centred crop with the maze's proportions,\n"
             "                       0.1..1.0 of the largest that fits (1.0)\n"
             "  --brightness N       -50..50 (0)\n"
             "  --contrast N         -50..50 (0)\n"
             "  --saturation N       50..200 (100)\n"
             "  --exposure N         -100..100 (0)\n"
             "\n"
             "Drawing and files:\n"
             "  --wall-thickness F   0.4..1.0 (1.0); the picture, the Gerber file, the SVG and "
             "the\n"
             "                       PDF use it, the plot always has full width\n"
             "  --tones RULE         how thick the walls are drawn for each tone (classic):\n"
             "                       classic   a cell's walls from 1/4 (white) to 3/4 (black) of\n"
             "                                 the cell, the original look\n"
             "                       faithful  each wall chosen so every cell's ink matches its\n"
             "                                 tone as closely as a passage of at least a tenth\n"
             "                                 of the cell (2 pixels or more) and walls of at\n"
             "                                 least 1 pixel allow; the Gerber file, the SVG and\n"
             "                                 the PDF take the same walls\n"
             "  --auto-levels        stretch the photograph's tones so its darkest and lightest\n"
             "                       hundredth become black and white (for flat, hazy photos)\n"
             "  --solution           draw the way through as red dots on the picture and the SVG\n"
             "  --out FILE           the picture: .png, .jpg, .jpeg or .bmp\n"
             "  --plt FILE           the HPGL plot (1 pixel = 1 mm)\n"
             "  --gerber FILE        the Gerber file (1 pixel = 0.05 mm)\n"
             "  --svg FILE           the maze as an SVG drawing, for laser cutters and drawing\n"
             "                       programs\n"
             "  --svg-scale F        millimetres per pixel in the SVG, 0.01..10.00 (0.25: a cell\n"
             "                       of 20 pixels is 5 mm)\n"
             "  --pdf FILE           the maze fitted to one page with a caption (size, seed,\n"
             "                       difficulty, and how hard it turned out: the solution's\n"
             "                       length, dead ends, ...), drawn as vectors for printing\n"
             "  --page SIZE          the PDF's paper: a4, letter or a3 (a4); portrait or\n"
             "                       landscape, whichever shows the maze larger\n"
             "  --answer-key         add a second PDF page with the solution\n"
             "\n"
             "Projects (the windows' \"Save Project\" files) and the maze's facts:\n"
             "  --project FILE       make everything from a saved project; the options given\n"
             "                       here override its own (--photo brings its own crop,\n"
             "                       centred as --crop says; the tone choices are kept\n"
             "                       unless --tones or --auto-levels is given)\n"
             "  --save-project FILE  write what was made as a project the windows open\n"
             "  --stats              after the seed, print one line of JSON: the solution's\n"
             "                       length in cells and as a share of all cells, dead ends,\n"
             "                       junctions, turns along the solution, longest corridor\n"
             "  --help               this text\n"
             "\n") +
         ExportOptionsHelp() +
         QStringLiteral(
             "\n"
             "A file given to --out, --plt, --gerber, --svg or --pdf is replaced only when every\n"
             "output is complete; none may be the photograph or another output (also through a\n"
             "link).\n"
             "\n"
             "Exit codes: 0 done, 1 a file could not be read or written (nothing was\n"
             "replaced), 2 bad options.\n");
}

}  // namespace quillon::cli
