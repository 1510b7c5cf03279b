// The file dialogs' filters: which suffix a filter gives, which filter a name
// matches, and the dialog's default suffix following the user's choice.
#include "ui/filedialogs.h"

#include <gtest/gtest.h>

#include <QFileDialog>

namespace quillon {
namespace {

TEST(FileFilters, GiveTheSuffixOfTheirFirstPattern) {
  EXPECT_EQ(SuffixOfFilter("SVG (*.svg)"), "svg");
  EXPECT_EQ(SuffixOfFilter("PDF, Letter page (*.pdf)"), "pdf");
  EXPECT_EQ(SuffixOfFilter("Pictures (*.png *.jpg)"), "png");
  EXPECT_EQ(SuffixOfFilter("All files (*)"), "");
}

TEST(FileFilters, NameTheFirstEntryTheFileMatches) {
  const QString filters = "PNG (*.png);;SVG (*.svg);;PDF, A4 page (*.pdf);;PDF, A3 page (*.pdf)";
  EXPECT_EQ(FilterMatching(filters, "/tmp/maze.svg"), "SVG (*.svg)");
  EXPECT_EQ(FilterMatching(filters, "/tmp/maze.PDF"), "PDF, A4 page (*.pdf)");
  EXPECT_EQ(FilterMatching(filters, "/tmp/maze"), "PNG (*.png)");
  EXPECT_EQ(FilterMatching(filters, "/tmp/maze.gif"), "PNG (*.png)");
}

TEST(FileFilters, TheChosenFilterGivesANameTypedWithoutSuffixItsSuffix) {
  QFileDialog dialog(nullptr, "Save", QString(), "PNG (*.png);;SVG (*.svg);;All files (*)");
  dialog.setDefaultSuffix("png");
  SuffixFollowsFilter(dialog);
  emit dialog.filterSelected("SVG (*.svg)");
  EXPECT_EQ(dialog.defaultSuffix(), "svg");
  // A filter without a suffix of its own leaves the last one.
  emit dialog.filterSelected("All files (*)");
  EXPECT_EQ(dialog.defaultSuffix(), "svg");
}

}  // namespace
}  // namespace quillon
