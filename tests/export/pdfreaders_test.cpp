// Real readers of our PDF (poppler): pdfinfo counts its pages and names their
// size, pdftotext finds the caption, pdfimages finds no bitmap in it, and
// pdftoppm draws it: the maze must lie inside the margins and show, at the
// size of our own picture, what that picture shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "export/pdffile.h"
#include "export/textfile.h"
#include "maze/mazestats.h"
#include "maze/solver.h"
#include "render/renderer.h"
#include "tests/export/mazesamples.h"
#include "tests/export/readers.h"
#include "tests/render/mazefixture.h"

namespace quillon {
namespace {

using testing::Installed;
using testing::RunTool;
using testing::ToolRun;

// Every maze here uses this seed, and the caption test expects "seed 4242" in the extracted text,
// so the two must change together.
constexpr uint64_t kSeed = 4242;
constexpr double kPointsPerInch = 72.0;
// Millimetres divided by 25.4 give inches, and inches times 72 give points; a 10 mm margin, for
// example, would be 10 × 72 / 25.4 ≈ 28.35 pt.
constexpr double kMarginPoints = kPageMarginMillimetres * kPointsPerInch / 25.4;

// Make must run before any other member, since it fills engine_, vectors_, options_ and pdfPath_,
// which the rest read. dir_ holds the PDF and every rendered PNG, so all of them are removed with
// the fixture.
class PdfFileTest : public ::testing::Test {
 protected:
  // A maze with every grey level, written as PDF; its own picture drawn by the
  // renderer for comparison.
  void Make(int columns, int rows, int cellSize, PdfOptions options) {
    engine_ = testing::GeneratedMaze(columns, rows, cellSize, kSeed, 40);
    // Tones are painted before MazeVectorsOf runs, so the vectors are built from the painted maze.
    testing::PaintTones(*engine_,
                        [cellSize](int c, int r) { return testing::SampledTone(c, r, cellSize); });
    // The solution is found before the vectors are built, so the answer-key page and DrawSolution
    // in Ours have a path to draw.
    SolveMaze(engine_->maze, engine_->dims, engine_->solution);
    // Kept because PageSize reads the paper from it after Make returns.
    options_ = options;
    vectors_ = MazeVectorsOf(*engine_, ClassicWallWidths(*engine_, 1.0F), options.answerKey);
    pdfPath_ = dir_.filePath(QStringLiteral("maze.pdf"));
    // The PDF is written from the same vectors_ whose pictureSize PageSize and Plan use, so the
    // page geometry in the tests matches the file.
    WriteTextFile(pdfPath_, BuildPdfFile(vectors_, FactsOf(*engine_), options));
  }

  // Draws at the same width factor 1.0 that Make passes to ClassicWallWidths, so the walls match
  // the PDF's; withSolution adds the path, to compare with the answer-key page.
  QImage Ours(bool withSolution) const {
    QImage picture;
    RenderMaze(picture, *engine_, 1.0F);
    if (withSolution) {
      DrawSolution(picture, *engine_);
    }
    return picture;
  }

  // The page size in points, oriented as the PDF has it.
  QSizeF PageSize() const {
    // The layout is turned to suit the picture's shape; in the paper cases, a 30 × 20 maze makes
    // A4 842 × 595 pt.
    const QPageLayout layout = MazePageLayout(PageSizeOf(options_.paper), vectors_.pictureSize());
    return layout.fullRect(QPageLayout::Point).size();
  }

  MazePagePlan Plan() const {
    // Equal margins on all four sides, the same inside rectangle the margins test checks; the plan
    // gives the maze's place on the page and its points per picture pixel.
    const QMarginsF margins(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints);
    return PlanMazePage(PageSize(), margins, vectors_.pictureSize());
  }

  // The arguments are taken by value so the PDF path can be appended last, after any options such
  // as -list.
  ToolRun Poppler(const char* tool, QStringList arguments) const {
    arguments.append(pdfPath_);
    return RunTool(QString::fromLatin1(tool), arguments);
  }

  QImage Rendered(int page, double dotsPerInch) const {
    const QString prefix = dir_.filePath(QStringLiteral("page%1").arg(page));
    // -singlefile writes exactly prefix.png, and -f and -l, being equal, pick one page; the
    // resolution keeps six decimals because the drawing test asks for a fractional one.
    const ToolRun run =
        RunTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                 QString::number(page), QStringLiteral("-l"), QString::number(page),
                 QStringLiteral("-r"), QString::number(dotsPerInch, 'f', 6), pdfPath_, prefix});
    // A failure is recorded but not fatal, and the QImage then loads nothing and is null, which
    // callers assert against.
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    return QImage(prefix + QStringLiteral(".png"));
  }

  std::unique_ptr<MazeEngine> engine_;
  MazeVectors vectors_;
  PdfOptions options_;
  QTemporaryDir dir_;
  QString pdfPath_;
};

// Returns -1 when there is no "Pages:" line, so the comparison fails and prints the output instead
// of matching a count.
int PageCount(const QString& pdfinfo) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(pdfinfo);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Without the answer key, the file has a single page, and pdfinfo must also report nothing on its
// error stream.
TEST_F(PdfFileTest, PdfinfoCountsOnePage) {
  ASSERT_TRUE(Installed(QStringLiteral("pdfinfo"), "poppler-utils"));
  Make(23, 17, 12, {});
  const ToolRun run = Poppler("pdfinfo", {});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(PageCount(run.output), 1) << run.output.toStdString();
  EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
}

TEST_F(PdfFileTest, PdfinfoCountsTwoPagesWithTheAnswerKey) {
  ASSERT_TRUE(Installed(QStringLiteral("pdfinfo"), "poppler-utils"));
  // The second field is answerKey, which Make passes on and which adds the second page.
  Make(23, 17, 12, {PaperSize::A4, true});
  const ToolRun run = Poppler("pdfinfo", {});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(PageCount(run.output), 2) << run.output.toStdString();
}

struct PaperCase {
  PaperSize paper;
  int columns;
  int rows;
  // Compared with everything after "Page size:" up to the newline, so spacing and the paper's name
  // in parentheses must match exactly.
  const char* pageSize;  // as pdfinfo says it
  const char* name;
};

void PrintTo(const PaperCase& c, std::ostream* os) {
  *os << c.name;
}

class PdfPaper : public PdfFileTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PdfPaper, PdfinfoNamesThePaperTurnedToFitTheMaze) {
  ASSERT_TRUE(Installed(QStringLiteral("pdfinfo"), "poppler-utils"));
  const PaperCase& c = GetParam();
  Make(c.columns, c.rows, 10, {c.paper, false});
  const ToolRun run = Poppler("pdfinfo", {});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Page size:\\s+(.*)\\n")).match(run.output);
  ASSERT_TRUE(m.hasMatch()) << run.output.toStdString();
  EXPECT_EQ(m.captured(1).toStdString(), c.pageSize);
}

// A4 appears both tall (20 × 30 gives 595 x 842) and wide (30 × 20 gives 842 x 595), showing that
// the page turns to fit the maze; each case's name becomes its test suffix.
INSTANTIATE_TEST_SUITE_P(
    Papers, PdfPaper,
    ::testing::Values(PaperCase{PaperSize::A4, 20, 30, "595 x 842 pts (A4)", "A4_Tall"},
                      PaperCase{PaperSize::A4, 30, 20, "842 x 595 pts (A4)", "A4_Wide"},
                      PaperCase{PaperSize::Letter, 20, 30, "612 x 792 pts (letter)", "Letter_Tall"},
                      PaperCase{PaperSize::A3, 30, 20, "1191 x 842 pts (A3)", "A3_Wide"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PdfFileTest, PdftotextFindsTheCaptionOnEachPage) {
  ASSERT_TRUE(Installed(QStringLiteral("pdftotext"), "poppler-utils"));
  Make(23, 17, 12, {PaperSize::A4, true});
  // Extracts one page to standard output ("-") and collapses all whitespace, so the caption's two
  // lines come back joined by one space.
  const auto pageText = [this](int page) {
    const ToolRun run = RunTool(QStringLiteral("pdftotext"),
                                {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                 QString::number(page), pdfPath_, QStringLiteral("-")});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    return run.output.simplified().toStdString();
  };
  // The second line says how hard this maze turned out.
  const std::string measures = DescribeMaze(MeasureMaze(engine_->maze, engine_->dims));
  // Checks that the description starts with "solution "; if DescribeMaze's form changes, the
  // failure shows here rather than inside the caption comparisons.
  ASSERT_EQ(measures.rfind("solution ", 0), 0U);
  // 23 x 17 and the seed come from Make's arguments and kSeed; page two carries the same caption
  // after "Answer key: ".
  EXPECT_EQ(pageText(1), "Maze 23 x 17 cells, seed 4242, difficulty 40 " + measures);
  EXPECT_EQ(pageText(2), "Answer key: Maze 23 x 17 cells, seed 4242, difficulty 40 " + measures);
}

TEST_F(PdfFileTest, PdfimagesFindsNoBitmap) {
  ASSERT_TRUE(Installed(QStringLiteral("pdfimages"), "poppler-utils"));
  Make(23, 17, 12, {PaperSize::A4, true});
  // With -list, pdfimages prints a table with one row for each image it finds.
  const ToolRun run = Poppler("pdfimages", {QStringLiteral("-list")});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // Only the table's two heading lines.
  EXPECT_EQ(run.output.trimmed().split('\n').size(), 2) << run.output.toStdString();
}

// The dark pixels' bounding box in points: the walls and the caption.
QRectF InkBox(const QImage& page, double dotsPerInch) {
  // Greyscale gives one byte per pixel, so each scanline can be read as an array of brightness
  // values.
  const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
  QRect box;
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* line = grey.constScanLine(y);
    for (int x = 0; x < grey.width(); ++x) {
      // Any pixel below 250 counts, so even faint antialiased edges widen the box.
      if (line[x] < 250) {
        // Starts from a null QRect and unites each dark pixel into it; a page with no dark pixel
        // leaves the box null, of zero size at the origin.
        box |= QRect(x, y, 1, 1);
      }
    }
  }
  // Pixels per point: at 72 dpi a pixel is one point, and at 144 dpi a pixel is 0.5 pt.
  const double points = kPointsPerInch / dotsPerInch;
  return {box.x() * points, box.y() * points, box.width() * points, box.height() * points};
}

struct MarginCase {
  int columns;
  int rows;
  PaperSize paper;
  const char* name;
};

void PrintTo(const MarginCase& c, std::ostream* os) {
  *os << c.name;
}

class PdfMargins : public PdfFileTest, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(PdfMargins, EveryMarkLiesInsideTheMarginsAndTheMazeFillsThem) {
  ASSERT_TRUE(Installed(QStringLiteral("pdftoppm"), "poppler-utils"));
  const MarginCase& c = GetParam();
  Make(c.columns, c.rows, 10, {c.paper, true});
  // At 72 dpi one pixel is one point, so the ink box and the page rectangle share units without
  // rounding.
  constexpr double kDotsPerInch = 72;
  // The page in points, less the margin on each side: the area every mark must stay inside.
  const QRectF inside =
      QRectF(QPointF(0, 0), PageSize())
          .marginsRemoved({kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints});
  // Both pages are checked, because Make is given answerKey true.
  for (int page = 1; page <= 2; ++page) {
    const QImage rendered = Rendered(page, kDotsPerInch);
    ASSERT_FALSE(rendered.isNull());
    const QRectF ink = InkBox(rendered, kDotsPerInch);
    // The whole ink box must lie inside, so a single dark pixel in any margin fails the page.
    EXPECT_TRUE(inside.contains(ink))
        << "page " << page << ": ink from (" << ink.left() << ", " << ink.top() << ") to ("
        << ink.right() << ", " << ink.bottom() << ") pt";
    // Fitted: the walls reach nearly across the inside, or nearly to its top
    // (the picture's white margin of half a cell lies between).
    EXPECT_TRUE(ink.width() > 0.9 * inside.width() || ink.top() < inside.top() + 20)
        << "page " << page;
  }
}

// A wide maze, a tall one and a square one, on three different papers, so that fitting is checked
// both across and down.
INSTANTIATE_TEST_SUITE_P(Shapes, PdfMargins,
                         ::testing::Values(MarginCase{40, 20, PaperSize::A4, "Wide_A4"},
                                           MarginCase{20, 40, PaperSize::Letter, "Tall_Letter"},
                                           MarginCase{12, 12, PaperSize::A3, "Square_A3"}),
                         [](const auto& p) { return std::string(p.param.name); });

struct DrawnCase {
  int cellSize;
  bool solution;
};

void PrintTo(const DrawnCase& c, std::ostream* os) {
  *os << "cell size " << c.cellSize << (c.solution ? " with solution" : "");
}

class PdfDrawn : public PdfFileTest, public ::testing::WithParamInterface<DrawnCase> {};

// The puzzle page against our picture, the answer key's against our picture
// with the solution: the samples at one rendered pixel per picture pixel. At
// that size poppler snaps thin strokes to whole pixels, so the ink in each
// cell is compared at four pixels per picture pixel.
TEST_P(PdfDrawn, PdftoppmDrawsWhatOurPictureShows) {
  ASSERT_TRUE(Installed(QStringLiteral("pdftoppm"), "poppler-utils"));
  const DrawnCase& c = GetParam();
  Make(23, 17, c.cellSize, {PaperSize::A4, true});
  // The plan supplies the maze's rectangle in points and the points per picture pixel; both are
  // used below to line poppler's image up with ours.
  const MazePagePlan plan = Plan();
  // Page one is the puzzle and page two the answer key, matching Ours with or without the
  // solution.
  const int page = c.solution ? 2 : 1;
  const QImage ours = Ours(c.solution);
  // Where our picture's origin falls in a page rendered at one pixel per picture pixel; a maze at
  // (50, 100) pt with 0.5 pt per pixel gives (100, 200).
  const QPointF corner = plan.maze.topLeft() / plan.pointsPerPixel;
  // 72 points per inch over points per pixel gives pixels per inch; at 0.5 pt per pixel this is
  // 144 dpi.
  const double samePixels = kPointsPerInch / plan.pointsPerPixel;
  testing::ExpectSameSamples(ours, Rendered(page, samePixels), corner, *engine_, c.solution);
  constexpr double kFiner = 4;
  // The corner is scaled by the same factor as the resolution, since the finer page has four times
  // as many pixels along each side.
  testing::ExpectSameCellInk(ours, Rendered(page, kFiner * samePixels), corner * kFiner, kFiner,
                             engine_->dims);
}

// Small, medium and large cells, each checked on both the puzzle page and the answer-key page.
INSTANTIATE_TEST_SUITE_P(CellSizes, PdfDrawn,
                         ::testing::Values(DrawnCase{5, false}, DrawnCase{5, true},
                                           DrawnCase{12, false}, DrawnCase{12, true},
                                           DrawnCase{20, false}, DrawnCase{20, true}),
                         [](const auto& p) {
                           return "CellSize" + std::to_string(p.param.cellSize) +
                                  (p.param.solution ? "WithSolution" : "");
                         });

TEST(PdfFile, ReportsItsProgressAndStopsWhenAsked) {
  auto engine = testing::GeneratedMaze(30, 20, 10, 5);
  testing::PaintTones(*engine, testing::MixedTone);
  const MazeVectors vectors = MazeVectorsOf(*engine, ClassicWallWidths(*engine, 1.0F), false);
  std::vector<int> seen;
  // The callback receives each reported percentage, and returning true lets the build go on.
  BuildPdfFile(vectors, FactsOf(*engine), {}, [&seen](int percent) {
    seen.push_back(percent);
    return true;
  });
  // More than two reports means at least one lies between the first and the last.
  ASSERT_GT(seen.size(), 2U);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 100);
  // Sorted here means non-decreasing, so the same percentage may be reported twice but never a
  // lower one.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // The callback returns false from 50 percent on, and the build must then end by throwing
  // Cancelled.
  EXPECT_THROW(
      BuildPdfFile(vectors, FactsOf(*engine), {}, [](int percent) { return percent < 50; }),
      Cancelled);
}

TEST(PdfFile, RefusesAnEmptyMaze) {
  // Default-constructed vectors and facts must be refused with invalid_argument rather than
  // producing a file.
  EXPECT_THROW(BuildPdfFile(MazeVectors{}, MazeFacts{}, {}), std::invalid_argument);
}

}  // namespace
}  // namespace quillon
