/*
 * Builds the maze's SVG as UTF-8 bytes in memory. BuildSvgFile rejects an empty maze, then writes
 * the root element with a millimetre size and a pixel viewBox, an optional title, a white ground,
 * the wall strokes and the dots, in that paint order. PathData assembles each path's `d` text in a
 * std::string with to_chars numbers. The wall writer reports progress once per stroke, and the
 * whole document is written before the bytes are returned.
 */
#include "export/svgfile.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace quillon {

namespace {

// Path data grows to megabytes; numbers go in through to_chars, the shortest
// form that reads back to the same value ("10", "12.5", "10.019608").
class PathData {
 public:
  // The size is only a guess for reserve; appends grow the string past it when a path needs more.
  explicit PathData(size_t expectedBytes) { text_.reserve(expectedBytes); }

  PathData& Put(char command) {
    text_.push_back(command);
    return *this;
  }
  PathData& Put(std::string_view text) {
    text_.append(text);
    return *this;
  }
  template <typename Number>
  requires std::is_arithmetic_v<Number> PathData& Put(Number value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_.append(digits, end);
    return *this;
  }
  PathData& Space() { return Put(' '); }

  // Latin-1 is enough here because every character put in is an ASCII command letter, digit, sign,
  // point or space.
  QString Take() { return QString::fromLatin1(text_.data(), static_cast<qsizetype>(text_.size())); }

 private:
  std::string text_;
};

// "M x y H x2" per level run and "M x y V y2" per upright one.
QString RunsPath(const WallStroke& stroke, int32_t cellSize) {
  // A per-run estimate for reserve only; a wrong guess costs reallocation, not correctness.
  constexpr size_t kBytesPerRun = 20;
  PathData d((stroke.across.size() + stroke.down.size()) * kBytesPerRun);
  for (const WallRun& run : stroke.across) {
    d.Put('M').Put(GridLineAt(run.first, cellSize)).Space().Put(GridLineAt(run.line, cellSize));
    d.Put('H').Put(GridLineAt(run.last + 1, cellSize));
  }
  for (const WallRun& run : stroke.down) {
    // For an upright run the roles swap: `line` gives x, and `first` and `last + 1` give the y
    // values.
    d.Put('M').Put(GridLineAt(run.line, cellSize)).Space().Put(GridLineAt(run.first, cellSize));
    d.Put('V').Put(GridLineAt(run.last + 1, cellSize));
  }
  return d.Take();
}

// Each circle as two half-circle arcs from its leftmost point.
QString DotsPath(const MazeVectors& maze) {
  constexpr size_t kBytesPerDot = 48;
  const double r = DotRadius(maze.cellSize);
  PathData d(maze.dots.size() * kBytesPerDot);
  for (const CellPos& dot : maze.dots) {
    // The pen starts at the circle's leftmost point. The lowercase `a` commands are relative: the
    // first moves +2r to the rightmost point and the second moves −2r back. Two arcs are needed
    // because one arc whose start equals its end draws nothing. With r 3 at centre (10,10) the
    // text is "M7 10a3 3 0 1 0 6 0a3 3 0 1 0 -6 0z".
    d.Put('M').Put(CellCentreAt(dot.column, maze.cellSize) - r).Space();
    d.Put(CellCentreAt(dot.row, maze.cellSize));
    d.Put('a').Put(r).Space().Put(r).Put(" 0 1 0 ").Put(2 * r).Put(" 0");
    d.Put('a').Put(r).Space().Put(r).Put(" 0 1 0 ").Put(-2 * r).Put(" 0z");
  }
  return d.Take();
}

// Widths stay floats, so they read "10.019608" rather than the float's
// digits as a double.
template <typename Value>
QString Number(Value value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return QString::fromLatin1(digits, end - digits);
}

// Millimetres to a hundredth of a micrometre, without a trailing tail of
// binary fractions (3020 x 0.1 is 302, not 302.00000000000006).
QString Millimetres(double pixels, double millimetresPerPixel) {
  // Five decimals in 'f' form always include a point, so stripping zeros stops there and never
  // eats integer digits: 10 px at 0.25 gives "2.50000", then "2.5mm"; 400 px gives "100.00000",
  // then "100.", then "100mm".
  QString text = QString::number(pixels * millimetresPerPixel, 'f', 5);
  while (text.endsWith(QLatin1Char('0'))) {
    text.chop(1);
  }
  if (text.endsWith(QLatin1Char('.'))) {
    text.chop(1);
  }
  return text + QStringLiteral("mm");
}

// The rect sits at the origin with the viewBox's size, and it is written first, so everything
// after it paints over it.
void WriteGround(QXmlStreamWriter& xml, const QSizeF& size) {
  xml.writeEmptyElement(QStringLiteral("rect"));
  xml.writeAttribute(QStringLiteral("width"), Number(size.width()));
  xml.writeAttribute(QStringLiteral("height"), Number(size.height()));
  xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#ffffff"));
}

// Colour, fill and round caps and joins are set once on the group, so each path carries only its
// width and its data.
void WriteWalls(QXmlStreamWriter& xml, const MazeVectors& maze, const ProgressCallback& progress) {
  xml.writeStartElement(QStringLiteral("g"));
  xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
  xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#000000"));
  xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
  xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
  const size_t count = maze.strokes.size();
  for (size_t k = 0; k < count; ++k) {
    const WallStroke& stroke = maze.strokes[k];
    xml.writeEmptyElement(QStringLiteral("path"));
    xml.writeAttribute(QStringLiteral("stroke-width"), Number(stroke.width));
    xml.writeAttribute(QStringLiteral("d"), RunsPath(stroke, maze.cellSize));
    // The division is reached only inside the loop, where count is at least 1; with 3 strokes it
    // reports 33, 66 and 100. The call can throw Cancelled part-way through the document.
    ReportProgress(progress, static_cast<int>(100 * (k + 1) / count));
  }
  xml.writeEndElement();
}

void WriteDots(QXmlStreamWriter& xml, const MazeVectors& maze) {
  // With no dots, the path is left out rather than written with an empty `d`.
  if (maze.dots.empty()) {
    return;
  }
  xml.writeEmptyElement(QStringLiteral("path"));
  xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#ff0000"));
  xml.writeAttribute(QStringLiteral("d"), DotsPath(maze));
}

}  // namespace

QByteArray BuildSvgFile(const MazeVectors& maze, const SvgOptions& options,
                        const ProgressCallback& progress) {
  // This check comes before any progress is reported or anything is written.
  if (maze.empty()) {
    throw std::invalid_argument("there is no maze to write as SVG");
  }
  ReportProgress(progress, 0);
  const QSizeF size = maze.pictureSize();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QXmlStreamWriter xml(&buffer);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(1);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("svg"));
  xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
  // A physical size in mm with a viewBox in pixels makes viewers scale the picture: 400 px at 0.25
  // mm per pixel prints as 100mm.
  xml.writeAttribute(QStringLiteral("width"),
                     Millimetres(size.width(), options.millimetresPerPixel));
  xml.writeAttribute(QStringLiteral("height"),
                     Millimetres(size.height(), options.millimetresPerPixel));
  xml.writeAttribute(QStringLiteral("viewBox"),
                     QStringLiteral("0 0 %1 %2").arg(Number(size.width()), Number(size.height())));
  if (!options.title.isEmpty()) {
    xml.writeTextElement(QStringLiteral("title"), options.title);
  }
  WriteGround(xml, size);
  WriteWalls(xml, maze, progress);
  // The dots come last, so they are drawn over the walls.
  WriteDots(xml, maze);
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

}  // namespace quillon
