/*
 * Turns a Project into the project.json text and reads it back. ProjectJson assembles the root
 * from the maze, drawing, statistics and, when present, photo sections. ReadProjectJson parses the
 * text and checks the format and version first, then reads each section through Fields. Fields
 * checks the type and range of each value and throws a ProjectProblem naming the dotted path, such
 * as "maze.columns" must be a whole number from 10 to 400. Optional sections and keys that are
 * absent keep the defaults of Project, MazeRecipe and PhotoSliders. The statistics section is
 * written but never read back.
 */
#include "project/projectjson.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QRegularExpression>
#include <array>
#include <charconv>
#include <cmath>

#include "maze/mazeseed.h"
#include "project/problem.h"

namespace quillon {

namespace {

// Counted in UTF-16 units, as QString::size counts them.
constexpr int kLongestName = 200;
// Crop coordinates beyond this are no photograph's.
constexpr double kFarthestCrop = 1e7;
// JSON numbers hold whole numbers exactly up to 2^53.
constexpr double kLargestExactWhole = 9007199254740992.0;
// A small tolerance so that a wall thickness of 0.4 written by hand is not
// refused for its rounding.
constexpr double kSlack = 1e-9;

// A name's index is the Direction's numeric value, both when writing and when reading, so this
// order must follow the enum's.
constexpr std::array<const char*, 4> kDirectionNames{"left", "up", "right", "down"};

QString DirectionName(Direction direction) {
  return QString::fromLatin1(kDirectionNames[static_cast<size_t>(direction)]);
}

// The float written with the fewest digits that read back as the same float,
// so 0.85f is stored as 0.85 rather than 0.8500000238418579.
double ShortestDouble(float value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  // Reading the short text back as a double gives the double nearest to "0.85", which the JSON
  // writer prints as 0.85.
  return QByteArray(buffer.data(), static_cast<qsizetype>(result.ptr - buffer.data())).toDouble();
}

QJsonObject MazeJson(const MazeRecipe& maze) {
  // The seed goes out as decimal text because values above 2^53 would not survive as a JSON
  // number; 18446744073709551615 is written exactly.
  return {{"columns", maze.columns},
          {"rows", maze.rows},
          {"cellSize", maze.cellSize},
          {"difficulty", maze.difficulty},
          {"seed", QString::number(maze.seed)},
          {"startDirection", DirectionName(maze.startDirection)}};
}

QJsonObject PhotoJson(const ProjectPhoto& photo, const QString& entry) {
  const QJsonObject crop{{"left", photo.crop.left},
                         {"top", photo.crop.top},
                         {"right", photo.crop.right},
                         {"bottom", photo.crop.bottom}};
  const QJsonObject adjustments{{"brightness", photo.sliders.brightness},
                                {"contrast", photo.sliders.contrast},
                                {"saturation", photo.sliders.saturation},
                                {"exposure", photo.sliders.exposure}};
  // "file" is the archive entry holding the photograph; "name" is the file name it was loaded
  // under.
  return {{"file", entry},
          {"name", photo.fileName},
          {"inMaze", photo.inMaze},
          {"crop", crop},
          {"adjustments", adjustments}};
}

// Reads the fields of one object, naming each by its path in messages.
class Fields {
 public:
  Fields(QJsonObject object, QString path) : object_(std::move(object)), path_(std::move(path)) {}

  bool Has(const char* key) const { return object_.contains(QLatin1String(key)); }

  [[noreturn]] void Fail(const char* key, const QString& must) const {
    throw ProjectProblem(QStringLiteral("\"%1\" %2").arg(Path(key), must));
  }

  // A missing key throws, for example "\"maze.seed\" is missing".
  QJsonValue Required(const char* key) const {
    if (!Has(key)) {
      Fail(key, QStringLiteral("is missing"));
    }
    return object_.value(QLatin1String(key));
  }

  Fields Object(const char* key) const {
    const QJsonValue value = Required(key);
    if (!value.isObject()) {
      Fail(key, QStringLiteral("must be an object"));
    }
    return Fields(value.toObject(), Path(key));
  }

  std::optional<Fields> OptionalObject(const char* key) const {
    // A key holding null counts as absent, so "photo": null means no photograph.
    if (!Has(key) || object_.value(QLatin1String(key)).isNull()) {
      return std::nullopt;
    }
    return Object(key);
  }

  int Whole(const char* key, WholeRange range) const {
    const QJsonValue value = Required(key);
    const double number = value.toDouble();
    if (!value.isDouble() || number != std::floor(number) || !range.Holds(number)) {
      Fail(key,
           QStringLiteral("must be a whole number from %1 to %2").arg(range.low).arg(range.high));
    }
    return static_cast<int>(number);
  }

  int Whole(const char* key, WholeRange range, int fallback) const {
    // Only a missing key takes the fallback. A key present with null or a bad value still throws.
    return Has(key) ? Whole(key, range) : fallback;
  }

  double Number(const char* key, double low, double high) const {
    const QJsonValue value = Required(key);
    const double number = value.toDouble();
    // The negated test also refuses NaN. With the slack, a thickness of 0.3999999999 is accepted,
    // while 0.39 is not.
    if (!value.isDouble() || !(number >= low - kSlack && number <= high + kSlack)) {
      Fail(key, QStringLiteral("must be a number from %1 to %2").arg(low).arg(high));
    }
    return number;
  }

  bool Boolean(const char* key, bool fallback) const {
    if (!Has(key)) {
      return fallback;
    }
    const QJsonValue value = object_.value(QLatin1String(key));
    if (!value.isBool()) {
      Fail(key, QStringLiteral("must be true or false"));
    }
    return value.toBool();
  }

  QString Text(const char* key, int longest) const {
    const QJsonValue value = Required(key);
    // A value longer than the limit is refused, not cut short.
    if (!value.isString() || value.toString().size() > longest) {
      Fail(key, QStringLiteral("must be text of at most %1 characters").arg(longest));
    }
    return value.toString();
  }

  QString Text(const char* key, int longest, const QString& fallback) const {
    return Has(key) ? Text(key, longest) : fallback;
  }

 private:
  QString Path(const char* key) const {
    const QString name = QString::fromLatin1(key);
    // The root has an empty path, so its keys stand alone, while crop keys read as
    // "photo.crop.left".
    return path_.isEmpty() ? name : path_ + '.' + name;
  }

  QJsonObject object_;
  QString path_;
};

// Decimal text, as written; a whole JSON number is taken too while it is exact.
uint64_t ReadSeed(const Fields& maze) {
  const QJsonValue value = maze.Required("seed");
  const QString must = QStringLiteral("must be a whole number from 0 to 18446744073709551615");
  if (value.isDouble()) {
    const double number = value.toDouble();
    // The check runs before the cast, so only whole values from 0 to 2^53 become a seed.
    if (number != std::floor(number) || number < 0 || number > kLargestExactWhole) {
      maze.Fail("seed", must);
    }
    return static_cast<uint64_t>(number);
  }
  static const QRegularExpression kDigits(QStringLiteral("^[0-9]{1,20}$"));
  bool ok = false;
  const uint64_t seed = value.toString().toULongLong(&ok);
  // The pattern refuses signs, spaces and more than 20 digits. "18446744073709551616" has 20
  // digits but overflows, so ok is false. Leading zeros such as "007" pass.
  if (!value.isString() || !kDigits.match(value.toString()).hasMatch() || !ok) {
    maze.Fail("seed", must + QStringLiteral(", written as text"));
  }
  return seed;
}

Direction ReadStartDirection(const Fields& maze, uint64_t seed) {
  if (!maze.Has("startDirection")) {
    return StartDirectionOf(seed);
  }
  // Five characters is the length of "right", the longest name; longer text fails with the text
  // message before the names are compared.
  const QString name = maze.Text("startDirection", 5);
  for (size_t k = 0; k < kDirectionNames.size(); ++k) {
    if (name == QLatin1String(kDirectionNames[k])) {
      return static_cast<Direction>(k);
    }
  }
  maze.Fail("startDirection", QStringLiteral("must be \"left\", \"up\", \"right\" or \"down\""));
}

MazeRecipe ReadMaze(const Fields& maze) {
  MazeRecipe recipe;
  recipe.columns = maze.Whole("columns", kColumnRange);
  recipe.rows = maze.Whole("rows", kRowRange);
  recipe.cellSize = maze.Whole("cellSize", kCellSizeRange);
  recipe.difficulty = maze.Whole("difficulty", kDifficultyRange);
  recipe.seed = ReadSeed(maze);
  // The seed is read first because an absent start direction is derived from it.
  recipe.startDirection = ReadStartDirection(maze, recipe.seed);
  return recipe;
}

PixelRect ReadCrop(const Fields& crop) {
  const PixelRect rect{crop.Number("left", -kFarthestCrop, kFarthestCrop),
                       crop.Number("top", -kFarthestCrop, kFarthestCrop),
                       crop.Number("right", -kFarthestCrop, kFarthestCrop),
                       crop.Number("bottom", -kFarthestCrop, kFarthestCrop)};
  // A crop of zero or negative width or height is refused, with the message attached to "right".
  if (!(rect.width() > 0.0 && rect.height() > 0.0)) {
    crop.Fail("right", QStringLiteral("and \"bottom\" must lie right of and below the left top"));
  }
  return rect;
}

// A missing section gives brightness 0, contrast 0, saturation 100 and exposure 0, and each key
// may also be missing on its own.
PhotoSliders ReadSliders(const std::optional<Fields>& adjustments) {
  PhotoSliders sliders;
  if (!adjustments) {
    return sliders;
  }
  sliders.brightness = adjustments->Whole("brightness", kBrightnessRange, sliders.brightness);
  sliders.contrast = adjustments->Whole("contrast", kContrastRange, sliders.contrast);
  sliders.saturation = adjustments->Whole("saturation", kSaturationRange, sliders.saturation);
  sliders.exposure = adjustments->Whole("exposure", kExposureRange, sliders.exposure);
  return sliders;
}

void ReadDrawing(const std::optional<Fields>& drawing, Project& project) {
  if (!drawing) {
    return;
  }
  // Each drawing key is optional. An absent key keeps the Project default: walls 1.0, Classic
  // tones, auto levels and solution off.
  if (drawing->Has("wallThickness")) {
    project.wallThickness =
        static_cast<float>(drawing->Number("wallThickness", kThinnestWalls, kThickestWalls));
  }
  project.solutionShown = drawing->Boolean("solution", project.solutionShown);
  if (drawing->Has("tones")) {
    const std::optional<ToneRule> rule =
        ToneRuleNamed(drawing->Text("tones", kLongestName).toStdString());
    if (!rule) {
      drawing->Fail("tones", QStringLiteral("must be \"classic\" or \"faithful\""));
    }
    project.toneRule = *rule;
  }
  project.autoLevels = drawing->Boolean("autoLevels", project.autoLevels);
}

QJsonObject DrawingJson(const Project& project) {
  return {{"wallThickness", ShortestDouble(project.wallThickness)},
          {"tones", QString::fromLatin1(ToneRuleName(project.toneRule))},
          {"autoLevels", project.autoLevels},
          {"solution", project.solutionShown}};
}

void RequireReadableVersion(const Fields& root) {
  // A missing or different format gives the plain "not a Quillon project" message, before the
  // version is looked at.
  if (!root.Has("format") || root.Required("format").toString() != QLatin1String(kProjectFormat)) {
    throw ProjectProblem(QStringLiteral("it is not a Quillon project"));
  }
  const QJsonValue value = root.Required("version");
  const double version = value.toDouble();
  // Fractional, zero or negative versions, and versions that are not numbers, are refused here.
  if (!value.isDouble() || version != std::floor(version) || version < 1) {
    root.Fail("version", QStringLiteral("must be a whole number from 1 up"));
  }
  if (version > kProjectVersion) {
    throw ProjectProblem(QStringLiteral("it was saved by a newer Quillon (project version %1); "
                                        "this one opens projects up to version %2")
                             .arg(QString::number(version, 'f', 0))
                             .arg(kProjectVersion));
  }
}

}  // namespace

QJsonObject StatisticsJson(const MazeStatistics& statistics) {
  return {{"cells", statistics.cells},
          {"solutionLength", statistics.solutionLength},
          {"solutionShare", statistics.SolutionShare()},
          {"deadEnds", statistics.deadEnds},
          {"junctions", statistics.junctions},
          {"solutionTurns", statistics.solutionTurns},
          {"longestCorridor", statistics.longestCorridor}};
}

QByteArray ProjectJson(const Project& project, const QString& photoEntry,
                       const MazeStatistics& statistics) {
  QJsonObject root{{"format", QString::fromLatin1(kProjectFormat)},
                   {"version", kProjectVersion},
                   {"name", project.name},
                   {"maze", MazeJson(project.maze)},
                   {"drawing", DrawingJson(project)},
                   {"statistics", StatisticsJson(statistics)}};
  if (project.photo) {
    root.insert(QStringLiteral("photo"), PhotoJson(*project.photo, photoEntry));
  }
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

ProjectDescription ReadProjectJson(const QByteArray& json) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) {
    throw ProjectProblem(QStringLiteral("its description is damaged (%1 at byte %2)")
                             .arg(error.errorString())
                             .arg(error.offset));
  }
  if (!document.isObject()) {
    throw ProjectProblem(QStringLiteral("it is not a Quillon project"));
  }
  // An empty path keeps top-level keys such as "name" unprefixed in messages.
  const Fields root(document.object(), QString());
  RequireReadableVersion(root);
  ProjectDescription description;
  Project& project = description.project;
  // A missing name keeps "New Maze"; the maze section that follows is required.
  project.name = root.Text("name", kLongestName, project.name);
  project.maze = ReadMaze(root.Object("maze"));
  ReadDrawing(root.OptionalObject("drawing"), project);
  if (const std::optional<Fields> photo = root.OptionalObject("photo")) {
    description.photoEntry = photo->Text("file", kLongestName);
    ProjectPhoto& taken = project.photo.emplace();
    // Without "name", the archive entry name is used as the photograph's file name.
    taken.fileName = photo->Text("name", kLongestName, description.photoEntry);
    taken.crop = ReadCrop(photo->Object("crop"));
    taken.sliders = ReadSliders(photo->OptionalObject("adjustments"));
    // A file without "inMaze" takes the crop into the maze.
    taken.inMaze = photo->Boolean("inMaze", true);
  }
  return description;
}

}  // namespace quillon
