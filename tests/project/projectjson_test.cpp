/*
 * Checks how a project is written to its JSON description and read back. ProjectJson writes a
 * Project together with its photo entry name and maze statistics, and ReadProjectJson turns the
 * bytes back into a ProjectDescription or throws ProjectProblem. The round-trip tests compare
 * whole projects or single written fields. The table at the end spoils one value of
 * ValidDescription at a time through With, Without and PhotoWith, and expects ReadProjectJson's
 * exact refusal message. Refusal turns the throw into text, so a description that is wrongly
 * accepted shows up as an empty string next to the expected reason.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>

#include "maze/mazeseed.h"
#include "project/problem.h"
#include "project/projectjson.h"
#include "tests/project/projectfixtures.h"

namespace quillon {
namespace {

// Uses QJsonDocument's default indented layout, so the reader is fed spaced, multi-line JSON as
// well as whatever ProjectJson writes.
QByteArray Json(const QJsonObject& object) {
  return QJsonDocument(object).toJson();
}

// Returns the message of the ProjectProblem that ReadProjectJson throws. Any other exception is
// not caught, so it escapes and fails the test instead.
std::string Refusal(const QByteArray& json) {
  try {
    ReadProjectJson(json);
  } catch (const ProjectProblem& problem) {
    return problem.what();
  }
  // Reached only when the description was accepted. The empty string never equals a table reason,
  // so such a case fails with the expected message shown.
  return {};
}

// FullProject sets every field away from its default, so a field dropped or mixed up on either
// side of the round trip makes the projects differ.
TEST(ProjectJsonTest, EveryFieldComesBack) {
  Project project = testing::FullProject();
  const QByteArray json = ProjectJson(project, QStringLiteral("photo.jpg"), MazeStatistics{});
  const ProjectDescription read = ReadProjectJson(json);
  EXPECT_EQ(read.photoEntry, "photo.jpg");
  // The description read back carries no photo bytes, only the entry that holds them. Clearing the
  // expected bytes lets operator== compare everything else.
  project.photo->bytes.clear();  // the bytes travel beside the description
  EXPECT_EQ(read.project, project);
}

TEST(ProjectJsonTest, WallThicknessIsWrittenShortAndReadBackAsTheSameSingle) {
  for (int position = 8; position <= 20; ++position) {
    Project project;
    // Positions 8 to 20 give 0.40 to 1.00 in steps of 0.05.
    project.wallThickness = static_cast<float>(position * 5) / 100.0f;  // the slider's values
    const QByteArray json = ProjectJson(project, QString(), MazeStatistics{});
    // The shortest decimal of the double. Position 9 gives "0.45", not the 0.44999998807907104
    // that 0.45f widens to, and position 20 gives "1". So the writer must round to the short form,
    // and the reader must still land on the identical float.
    const QString expected = QString::number(position * 5 / 100.0);
    EXPECT_TRUE(json.contains("\"wallThickness\": " + expected.toLatin1())) << json.toStdString();
    EXPECT_EQ(ReadProjectJson(json).project.wallThickness, project.wallThickness)
        << expected.toStdString();
  }
}

TEST(ProjectJsonTest, SeedsOfEverySizeAreWrittenAsTextAndComeBack) {
  // The values are 0, 2^53+1 (the first whole number a double cannot hold) and the largest
  // uint64_t. The last two would come back changed if they passed through a JSON number.
  for (const uint64_t seed :
       {uint64_t{0}, uint64_t{9007199254740993ULL}, uint64_t{18446744073709551615ULL}}) {
    Project project;
    project.maze.seed = seed;
    const QByteArray json = ProjectJson(project, QString(), MazeStatistics{});
    // The digits must stand inside quotes, which shows the seed is written as text.
    EXPECT_TRUE(json.contains("\"seed\": \"" + QByteArray::number(seed) + '"'));
    EXPECT_EQ(ReadProjectJson(json).project.maze.seed, seed);
  }
}

TEST(ProjectJsonTest, TheStatisticsAreWrittenForReaders) {
  // Only six counts are passed in. The written solutionShare is derived from them: 50 of 200 cells
  // gives 0.25.
  const MazeStatistics statistics{200, 50, 7, 9, 11, 13};
  const QJsonObject written =
      QJsonDocument::fromJson(ProjectJson(Project{}, QString(), statistics)).object();
  const QJsonObject expected{
      {"cells", 200},   {"solutionLength", 50}, {"solutionShare", 0.25}, {"deadEnds", 7},
      {"junctions", 9}, {"solutionTurns", 11},  {"longestCorridor", 13}};
  // Comparing whole objects means that an extra, missing or misnamed key fails the test too.
  EXPECT_EQ(written.value("statistics").toObject(), expected);
}

// Holds only format, version, the maze's size, cell size, difficulty and seed, and a photo with
// file and crop. Drawing, name, startDirection, adjustments and inMaze are all left out.
TEST(ProjectJsonTest, MissingOptionalFieldsTakeTheirDefaults) {
  const QJsonObject minimal{
      {"format", "quillon-project"},
      {"version", 1},
      {"maze", QJsonObject{{"columns", 20},
                           {"rows", 12},
                           {"cellSize", 8},
                           {"difficulty", 30},
                           {"seed", "4611686018427387911"}}},
      {"photo",
       QJsonObject{{"file", "photo.png"},
                   {"crop", QJsonObject{{"left", 1}, {"top", 2}, {"right", 30}, {"bottom", 20}}}}}};
  const ProjectDescription read = ReadProjectJson(Json(minimal));
  Project expected;
  // Without maze.startDirection, the recipe takes the direction the seed carries, which the check
  // below pins to Up for this seed.
  expected.maze = MazeRecipe{20, 12, 8, 30, 4611686018427387911ULL, Direction::Up};
  // A photo read without adjustments or inMaze gets empty bytes, default sliders and inMaze true.
  expected.photo = ProjectPhoto{{}, "photo.png", PixelRect{1, 2, 30, 20}, PhotoSliders{}, true};
  EXPECT_EQ(read.project, expected);
  // The start direction the seed itself carries.
  EXPECT_EQ(StartDirectionOf(4611686018427387911ULL), Direction::Up);
}

// Adds keys the reader does not know, both at the top level and inside maze. The project read must
// still equal the one read from the untouched description.
TEST(ProjectJsonTest, UnknownFieldsAreIgnored) {
  QJsonObject later = testing::ValidDescription();
  later.insert("board", QJsonObject{{"layers", 4}});
  QJsonObject maze = later.value("maze").toObject();
  maze.insert("shape", "hexagonal");
  later.insert("maze", maze);
  EXPECT_EQ(ReadProjectJson(Json(later)).project,
            ReadProjectJson(Json(testing::ValidDescription())).project);
}

// Besides text, a seed written as a JSON number is read too. The table shows that -1 and 1e300 are
// refused in that form.
TEST(ProjectJsonTest, ASeedWrittenAsAnExactNumberIsTaken) {
  QJsonObject description = testing::ValidDescription();
  QJsonObject maze = description.value("maze").toObject();
  maze.insert("seed", 123456789);
  description.insert("maze", maze);
  EXPECT_EQ(ReadProjectJson(Json(description)).project.maze.seed, 123456789U);
}

// ---- Damaged descriptions ------------------------------------------------------

struct DamagedDescription {
  // Becomes the test's name through the instantiation's naming lambda.
  const char* name;
  // Built inside the test body, so each row's JSON is made only when that row runs.
  std::function<QByteArray()> json;
  // The whole message, compared exactly.
  const char* reason;
};

// gtest prints failing parameters through PrintTo, so a failure shows the row's name rather than
// its function and bytes.
void PrintTo(const DamagedDescription& damaged, std::ostream* os) {
  *os << damaged.name;
}

// ValidDescription() with one value put at a path ("maze.columns"); a null
// value takes the field away.
QByteArray With(const QString& path, const QJsonValue& value) {
  // For "maze.columns" the keys are maze and columns. At depth 0, put rebuilds maze by calling
  // itself at depth 1, which sets columns, and then writes the changed maze back. A step that is
  // missing or not an object becomes an empty object through toObject.
  const QStringList keys = path.split('.');
  // std::function lets the lambda call itself. Each level takes its object by value and returns
  // it, because an object taken out of a parent is a copy and has to be inserted again.
  std::function<QJsonObject(QJsonObject, qsizetype)> put = [&](QJsonObject object,
                                                               qsizetype depth) {
    const QString& key = keys[depth];
    if (depth + 1 == keys.size()) {
      // Only an Undefined value removes the key. A JSON null is inserted as a value like any
      // other.
      if (value.isUndefined()) {
        object.remove(key);
      } else {
        object.insert(key, value);
      }
    } else {
      object.insert(key, put(object.value(key).toObject(), depth + 1));
    }
    return object;
  };
  // Always starts from a fresh ValidDescription, so no row sees another row's change.
  return Json(put(testing::ValidDescription(), 0));
}

// Undefined is the mark that makes With remove the last key of the path.
QByteArray Without(const QString& path) {
  return With(path, QJsonValue(QJsonValue::Undefined));
}

// Takes doubles so that rows can use values such as 1e300.
QJsonObject CropOf(double left, double top, double right, double bottom) {
  return {{"left", left}, {"top", top}, {"right", right}, {"bottom", bottom}};
}

// A photo object with a file and a 10 by 10 crop, with one key added, replaced or, for Undefined,
// removed. With then puts the whole object at photo, since ValidDescription has no photo.
QJsonObject PhotoWith(const char* key, const QJsonValue& value) {
  QJsonObject photo{{"file", "photo.png"}, {"crop", CropOf(0, 0, 10, 10)}};
  if (value.isUndefined()) {
    photo.remove(key);
  } else {
    photo.insert(key, value);
  }
  return photo;
}

class DamagedDescriptionTest : public ::testing::TestWithParam<DamagedDescription> {};

// The expected text is compared in full, so a changed wording in the reader fails here.
TEST_P(DamagedDescriptionTest, IsRefusedWithItsMessage) {
  EXPECT_EQ(Refusal(GetParam().json()), GetParam().reason);
}

// Each row names one kind of damage and its message. A wrong type and an out-of-range value share
// one message per field, as ColumnsAsText, HalfAColumn and TooFewColumns show. A text seed gets
// its own "written as text" ending, and the crop rows show that right and bottom must lie strictly
// past left and top.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedDescriptionTest,
    ::testing::Values(
        DamagedDescription{"NotJson",
                           [] { return QByteArray("{\"format\": \"quillon-project\","); },
                           "its description is damaged (unterminated object at byte 29)"},
        DamagedDescription{"AnArray", [] { return QByteArray("[1, 2]"); },
                           "it is not a Quillon project"},
        DamagedDescription{"OtherFormat", [] { return With("format", "word-processor"); },
                           "it is not a Quillon project"},
        DamagedDescription{"NoFormat", [] { return Without("format"); },
                           "it is not a Quillon project"},
        DamagedDescription{"NoVersion", [] { return Without("version"); },
                           "\"version\" is missing"},
        DamagedDescription{"VersionAsText", [] { return With("version", "1"); },
                           "\"version\" must be a whole number from 1 up"},
        DamagedDescription{"VersionZero", [] { return With("version", 0); },
                           "\"version\" must be a whole number from 1 up"},
        DamagedDescription{"VersionOneAndAHalf", [] { return With("version", 1.5); },
                           "\"version\" must be a whole number from 1 up"},
        DamagedDescription{"NewerVersion", [] { return With("version", 2); },
                           "it was saved by a newer Quillon (project version 2); this one opens "
                           "projects up to version 1"},
        DamagedDescription{"NewerVersionWithOtherFields",
                           [] {
                             // Holds only format, version 17 and an unknown mazes array. The
                             // message is still about the version, not the missing maze, so the
                             // version is judged before the fields that depend on it.
                             QJsonObject later{{"format", "quillon-project"},
                                               {"version", 17},
                                               {"mazes", QJsonArray{1, 2}}};
                             return Json(later);
                           },
                           "it was saved by a newer Quillon (project version 17); this one opens "
                           "projects up to version 1"},
        DamagedDescription{"NoMaze", [] { return Without("maze"); }, "\"maze\" is missing"},
        DamagedDescription{"MazeNotAnObject", [] { return With("maze", 5); },
                           "\"maze\" must be an object"},
        DamagedDescription{"TooFewColumns", [] { return With("maze.columns", 9); },
                           "\"maze.columns\" must be a whole number from 10 to 400"},
        DamagedDescription{"TooManyRows", [] { return With("maze.rows", 401); },
                           "\"maze.rows\" must be a whole number from 10 to 400"},
        DamagedDescription{"ColumnsAsText", [] { return With("maze.columns", "150"); },
                           "\"maze.columns\" must be a whole number from 10 to 400"},
        DamagedDescription{"HalfAColumn", [] { return With("maze.columns", 150.5); },
                           "\"maze.columns\" must be a whole number from 10 to 400"},
        DamagedDescription{"NoCellSize", [] { return Without("maze.cellSize"); },
                           "\"maze.cellSize\" is missing"},
        DamagedDescription{"CellsTooLarge", [] { return With("maze.cellSize", 41); },
                           "\"maze.cellSize\" must be a whole number from 5 to 40"},
        DamagedDescription{"TooEasy", [] { return With("maze.difficulty", 9); },
                           "\"maze.difficulty\" must be a whole number from 10 to 100"},
        DamagedDescription{"NoSeed", [] { return Without("maze.seed"); },
                           "\"maze.seed\" is missing"},
        DamagedDescription{"NegativeSeed", [] { return With("maze.seed", -1); },
                           "\"maze.seed\" must be a whole number from 0 to 18446744073709551615"},
        DamagedDescription{"SeedBeyondExactNumbers", [] { return With("maze.seed", 1e300); },
                           "\"maze.seed\" must be a whole number from 0 to 18446744073709551615"},
        DamagedDescription{"SeedWithLetters", [] { return With("maze.seed", "12a"); },
                           "\"maze.seed\" must be a whole number from 0 to 18446744073709551615, "
                           "written as text"},
        DamagedDescription{"SeedTooLarge", [] { return With("maze.seed", "18446744073709551616"); },
                           "\"maze.seed\" must be a whole number from 0 to 18446744073709551615, "
                           "written as text"},
        DamagedDescription{"SeedWithSpaces", [] { return With("maze.seed", " 12"); },
                           "\"maze.seed\" must be a whole number from 0 to 18446744073709551615, "
                           "written as text"},
        DamagedDescription{"NoSuchDirection", [] { return With("maze.startDirection", "north"); },
                           "\"maze.startDirection\" must be \"left\", \"up\", \"right\" or "
                           "\"down\""},
        DamagedDescription{"WallsTooThin", [] { return With("drawing.wallThickness", 0.3); },
                           "\"drawing.wallThickness\" must be a number from 0.4 to 1"},
        DamagedDescription{"WallsAsText", [] { return With("drawing.wallThickness", "thick"); },
                           "\"drawing.wallThickness\" must be a number from 0.4 to 1"},
        DamagedDescription{"SolutionAsText", [] { return With("drawing.solution", "yes"); },
                           "\"drawing.solution\" must be true or false"},
        DamagedDescription{"NoSuchToneRule", [] { return With("drawing.tones", "sepia"); },
                           "\"drawing.tones\" must be \"classic\" or \"faithful\""},
        DamagedDescription{"AutoLevelsAsText", [] { return With("drawing.autoLevels", "on"); },
                           "\"drawing.autoLevels\" must be true or false"},
        DamagedDescription{"NameAsNumber", [] { return With("name", 5); },
                           "\"name\" must be text of at most 200 characters"},
        DamagedDescription{"NameTooLong", [] { return With("name", QString(201, 'x')); },
                           "\"name\" must be text of at most 200 characters"},
        DamagedDescription{"PhotoNotAnObject", [] { return With("photo", "me.jpg"); },
                           "\"photo\" must be an object"},
        DamagedDescription{"PhotoWithoutFile",
                           [] { return With("photo", PhotoWith("file", QJsonValue::Undefined)); },
                           "\"photo.file\" is missing"},
        DamagedDescription{"PhotoWithoutCrop",
                           [] { return With("photo", PhotoWith("crop", QJsonValue::Undefined)); },
                           "\"photo.crop\" is missing"},
        DamagedDescription{"CropWithText",
                           [] {
                             // Only left is text, and the message names left, the field at fault.
                             return With("photo", PhotoWith("crop", QJsonObject{{"left", "a"},
                                                                                {"top", 0},
                                                                                {"right", 5},
                                                                                {"bottom", 5}}));
                           },
                           "\"photo.crop.left\" must be a number from -1e+07 to 1e+07"},
        DamagedDescription{"CropFarAway",
                           [] { return With("photo", PhotoWith("crop", CropOf(0, 0, 1e300, 5))); },
                           "\"photo.crop.right\" must be a number from -1e+07 to 1e+07"},
        DamagedDescription{"CropTurnedOver",
                           [] { return With("photo", PhotoWith("crop", CropOf(50, 0, 10, 5))); },
                           "\"photo.crop.right\" and \"bottom\" must lie right of and below the "
                           "left top"},
        DamagedDescription{"CropWithoutHeight",
                           [] { return With("photo", PhotoWith("crop", CropOf(0, 5, 10, 5))); },
                           "\"photo.crop.right\" and \"bottom\" must lie right of and below the "
                           "left top"},
        DamagedDescription{
            "SaturationTooLow",
            [] {
              // An adjustments object holding just a saturation of 10, below the 50 to 200 range.
              return With("photo", PhotoWith("adjustments", QJsonObject{{"saturation", 10}}));
            },
            "\"photo.adjustments.saturation\" must be a whole number from 50 to "
            "200"},
        DamagedDescription{"InMazeAsNumber", [] { return With("photo", PhotoWith("inMaze", 1)); },
                           "\"photo.inMaze\" must be true or false"}),
    [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace quillon
