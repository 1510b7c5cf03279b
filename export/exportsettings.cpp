/*
 * Converts between the text a user or settings file gives and Sheet values. Standard sheets are
 * found in a fixed table by their lower-cased key; any other text is tried as width x height in
 * millimetres. SheetKey and DescribeSheet go the other way, matching on the display name so a
 * standard sheet keeps its short key.
 */
#include "export/exportsettings.h"

#include <QStringList>
#include <array>

namespace quillon {

namespace {

struct NamedSheet {
  const char* key;
  const char* name;
  double widthMm;
  double heightMm;
};

// ISO 216 and US Letter, portrait.
constexpr std::array kStandardSheets{
    NamedSheet{"a4", "A4", 210, 297},  NamedSheet{"a3", "A3", 297, 420},
    NamedSheet{"a2", "A2", 420, 594},  NamedSheet{"a1", "A1", 594, 841},
    NamedSheet{"a0", "A0", 841, 1189}, NamedSheet{"letter", "Letter", 215.9, 279.4},
};

QString Millimetres(double value) {
  // Up to eight significant digits with no trailing zeros, so 210 prints as "210" and 215.9 as
  // "215.9".
  return QString::number(value, 'g', 8);
}

QString CustomName(double width, double height) {
  return QStringLiteral("%1 x %2 mm").arg(Millimetres(width), Millimetres(height));
}

std::optional<Sheet> ParseCustomSheet(const QString& text) {
  // Splits only on lower-case 'x'; ParseSheet lower-cases first, so "300.5X200" still works.
  // "1x2x3" gives three parts and is refused.
  const QStringList sides = text.split(QLatin1Char('x'));
  if (sides.size() != 2) {
    return std::nullopt;
  }
  bool widthOk = false;
  bool heightOk = false;
  const double width = sides[0].trimmed().toDouble(&widthOk);
  const double height = sides[1].trimmed().toDouble(&heightOk);
  // The largest bed any plotter has is a few metres; beyond 100 m it is a typo.
  constexpr double kLargestSide = 100000.0;
  // The negated comparison refuses NaN as well as zero and negative sides.
  if (!widthOk || !heightOk || !(width > 0 && height > 0) || width > kLargestSide ||
      height > kLargestSide) {
    return std::nullopt;
  }
  return Sheet{CustomName(width, height), width, height};
}

}  // namespace

Sheet SheetA0() {
  // "a0" is in the table, so the optional is always set.
  return *ParseSheet(QStringLiteral("a0"));
}

std::optional<Sheet> ParseSheet(const QString& text) {
  const QString key = text.trimmed().toLower();
  for (const NamedSheet& sheet : kStandardSheets) {
    if (key == QLatin1String(sheet.key)) {
      return Sheet{QString::fromLatin1(sheet.name), sheet.widthMm, sheet.heightMm};
    }
  }
  return ParseCustomSheet(key);
}

QString DescribeSheet(const Sheet& sheet) {
  const QString size = CustomName(sheet.widthMm, sheet.heightMm);
  // "A4" reads back as a standard sheet. A custom name such as "420 x 297 mm" splits into "420 "
  // and " 297 mm", and the second part does not parse, so it takes the other wording.
  if (ParseSheet(sheet.name)) {
    return QStringLiteral("%1 (%2)").arg(sheet.name, size);
  }
  return QStringLiteral("a %1 sheet").arg(size);
}

QString SheetKey(const Sheet& sheet) {
  for (const NamedSheet& named : kStandardSheets) {
    if (sheet.name == QLatin1String(named.name)) {
      return QString::fromLatin1(named.key);
    }
  }
  // For example "420x297", which ParseCustomSheet reads back to the same size.
  return Millimetres(sheet.widthMm) + QLatin1Char('x') + Millimetres(sheet.heightMm);
}

}  // namespace quillon
