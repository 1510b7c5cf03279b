/*
 * Turns a maze's dimensions, seed and plot settings into keyed status facts, and formats file
 * sizes for the note shown after saving.
 */
#include "ui/statustexts.h"

#include <QFileInfo>
#include <array>

#include "export/plotlayout.h"
#include "maze/failure.h"

namespace quillon {

namespace {

// Millimetres per picture pixel of the board file.
constexpr double kBoardMillimetresPerPixel = 0.05;

QString Millimetres(double value, int decimals) {
  return QString::number(value, 'f', decimals);
}

}  // namespace

std::vector<StatusFact> StatusFactsOf(const ProjectDims& dims, uint64_t seed,
                                      const PlotSettings& plot) {
  // Any dimension that is not positive yields no facts at all.
  if (dims.columns <= 0 || dims.rows <= 0 || dims.cellSize <= 0) {
    return {};
  }
  // The picture is one cell wider and taller than the grid: 40 x 30 cells of 10 px give 410 x 310
  // px, which is a board of 20.5 x 15.5 mm.
  const int width = (dims.columns + 1) * dims.cellSize;
  const int height = (dims.rows + 1) * dims.cellSize;
  std::vector<StatusFact> facts{
      {QStringLiteral("cells"), QStringLiteral("%1 x %2 cells").arg(dims.columns).arg(dims.rows)},
      {QStringLiteral("picture"), QStringLiteral("picture %1 x %2 px").arg(width).arg(height)},
      {QStringLiteral("seed"), QStringLiteral("seed %1").arg(seed)},
  };
  // A layout failure leaves out only the plot fact, so the order is cells, picture, seed, then
  // plot when present, then board.
  try {
    const PlotLayout layout = LayoutPlot(dims, plot);
    facts.push_back({QStringLiteral("plot"),
                     QStringLiteral("plot %1 x %2 mm")
                         .arg(FormatMm(layout.WidthMm()), FormatMm(layout.HeightMm()))});
  } catch (const Failure&) {
    // Margins that leave no room: the plot's dialog says so; there is no size.
  }
  facts.push_back(
      {QStringLiteral("board"), QStringLiteral("board %1 x %2 mm")
                                    .arg(Millimetres(width * kBoardMillimetresPerPixel, 1),
                                         Millimetres(height * kBoardMillimetresPerPixel, 1))});
  return facts;
}

QString FileSizeText(int64_t bytes) {
  // Below a thousand, the exact count is given.
  if (bytes < 1000) {
    return QStringLiteral("%1 bytes").arg(bytes);
  }
  static constexpr std::array<const char*, 4> kUnits{"kB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes);
  std::size_t unit = 0;
  value /= 1000.0;
  // The 999.95 limit avoids "1000.0 kB": 999,960 bytes gives 999.96, which moves on to "1.0 MB",
  // and 1,234,567 bytes gives "1.2 MB". TB is the last unit, however large the count.
  while (value >= 999.95 && unit + 1 < kUnits.size()) {
    value /= 1000.0;
    ++unit;
  }
  return QStringLiteral("%1 %2").arg(QString::number(value, 'f', 1),
                                     QString::fromLatin1(kUnits[unit]));
}

QString SavedText(const QString& path) {
  const QFileInfo file(path);
  return QStringLiteral("Saved %1 (%2)").arg(file.fileName(), FileSizeText(file.size()));
}

}  // namespace quillon
