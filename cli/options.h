#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <variant>

#include "export/exportsettings.h"
#include "export/mazepages.h"
#include "export/svgfile.h"
#include "render/drawingoptions.h"

namespace quillon::cli {

// Everything the command line asks for, already checked against its range.
struct Options {
  int columns = 150;
  int rows = 150;
  int cellSize = 20;
  int difficulty = 25;
  std::optional<uint64_t> seed;
  QString photo;
  double crop = 1.0;
  int brightness = 0;
  int contrast = 0;
  int saturation = 100;
  int exposure = 0;
  double wallThickness = 1.0;
  ToneRule tones = ToneRule::Classic;
  bool autoLevels = false;
  bool solution = false;
  QString out;
  QString plt;
  QString gerber;
  QString svg;
  double svgScale = kDefaultSvgMillimetresPerPixel;
  QString pdf;
  PaperSize page = PaperSize::A4;
  bool answerKey = false;
  ExportSettings exports;

  // Projects and the maze's facts.
  QString project;      // make everything from this project file
  QString saveProject;  // write what was made as a project file
  bool stats = false;   // print the maze's statistics as JSON after the seed
  // The options given on the command line, by name ("--columns"), so a project
  // fills in only the others.
  QStringList given;
};

struct HelpRequested {};

// A one-line message naming the option and what it accepts.
struct UsageError {
  QString message;
};

using ParseResult = std::variant<Options, HelpRequested, UsageError>;

// Reads the arguments after the program name.
ParseResult ParseOptions(const QStringList& arguments);

QString HelpText();

}  // namespace quillon::cli
