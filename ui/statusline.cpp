/*
 * Builds the status bar from two stacked, selectable labels that are fed by a keyed list of facts,
 * plus a Copy Seed button and a zoom label. Every fact change goes through SetFact, which clears
 * any note that is showing and redraws both rows from facts_. SetMazeFacts only drops stale maze
 * keys and then forwards to SetFact. Notes use the bar's timed message, which hides the fact rows
 * while the seed button and the zoom label, added as permanent widgets, stay visible.
 */
#include "ui/statusline.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

const QString kSeparator = QStringLiteral("   \u00B7   ");

// Only these keys count as maze facts; facts under any other key survive SetMazeFacts.
bool IsMazeFactKey(const QString& key) {
  static const QStringList kKeys{QStringLiteral("cells"), QStringLiteral("picture"),
                                 QStringLiteral("seed"), QStringLiteral("plot"),
                                 QStringLiteral("board")};
  return kKeys.contains(key);
}

QLabel* FactsLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // A long line is cut at the window's edge rather than widening the window;
  // its tip shows it whole.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

}  // namespace

TStatusLine::TStatusLine(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("statusLine"));
  setSizeGripEnabled(true);
  auto* rows = new QWidget(this);
  rows->setObjectName(QStringLiteral("statusRows"));
  factsLabel_ = FactsLabel("statusFacts", rows);
  secondRowLabel_ = FactsLabel("statusDifficulty", rows);
  secondRowLabel_->hide();
  auto* layout = new QVBoxLayout(rows);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(factsLabel_);
  layout->addWidget(secondRowLabel_);
  copySeed_ = new QToolButton(this);
  copySeed_->setObjectName(QStringLiteral("copySeed"));
  copySeed_->setText(QStringLiteral("Copy Seed"));
  copySeed_->setToolTip(
      QStringLiteral("Copies the seed, to make the same maze again with its size and difficulty"));
  copySeed_->setEnabled(false);
  connect(copySeed_, &QToolButton::clicked, this, &TStatusLine::CopySeed);
  zoomLabel_ = new QLabel(this);
  zoomLabel_->setObjectName(QStringLiteral("statusZoom"));
  // A stretch of 1 lets the rows take the free width; the permanent widgets sit at the right end.
  addWidget(rows, 1);
  addPermanentWidget(copySeed_);
  addPermanentWidget(zoomLabel_);
  SetZoom(1.0);
}

// A new key with empty text does nothing, an existing key with empty text is erased, and an
// unchanged text and row return early without ending a note.
void TStatusLine::SetFact(const QString& key, const QString& text, Row row) {
  const auto same =
      std::find_if(facts_.begin(), facts_.end(), [&](const Fact& fact) { return fact.key == key; });
  if (same == facts_.end()) {
    if (text.isEmpty()) {
      return;
    }
    facts_.push_back({key, text, row});
  } else if (text.isEmpty()) {
    facts_.erase(same);
  } else if (same->text == text && same->row == row) {
    return;
  } else {
    same->text = text;
    same->row = row;
  }
  clearMessage();
  ShowFacts();
}

void TStatusLine::SetMazeFacts(const std::vector<StatusFact>& facts) {
  std::vector<QString> stale;
  for (const Fact& fact : facts_) {
    const bool named = std::any_of(facts.begin(), facts.end(),
                                   [&](const StatusFact& f) { return f.key == fact.key; });
    if (IsMazeFactKey(fact.key) && !named) {
      stale.push_back(fact.key);
    }
  }
  // Stale keys are removed first; every fact named here then goes to the first row through
  // SetFact's default argument.
  for (const QString& key : stale) {
    SetFact(key, QString());
  }
  for (const StatusFact& fact : facts) {
    SetFact(fact.key, fact.text);
  }
}

void TStatusLine::SetPlaceholder(const QString& text) {
  placeholder_ = text;
  ShowFacts();
}

QString TStatusLine::RowText(Row row) const {
  QStringList parts;
  for (const Fact& fact : facts_) {
    if (fact.row == row) {
      parts.append(fact.text);
    }
  }
  return parts.join(kSeparator);
}

QString TStatusLine::FactsText() const {
  if (facts_.empty()) {
    return placeholder_;
  }
  const QString second = RowText(Row::Second);
  return second.isEmpty() ? RowText(Row::First) : RowText(Row::First) + '\n' + second;
}

void TStatusLine::ShowFacts() {
  // With no facts, the placeholder fills the first row; the second row is hidden whenever its text
  // is empty.
  const QString first = facts_.empty() ? placeholder_ : RowText(Row::First);
  const QString second = RowText(Row::Second);
  factsLabel_->setText(first);
  factsLabel_->setToolTip(first);
  secondRowLabel_->setText(second);
  secondRowLabel_->setToolTip(second);
  secondRowLabel_->setVisible(!second.isEmpty());
}

void TStatusLine::SetSeed(std::optional<uint64_t> seed) {
  seed_ = seed;
  copySeed_->setEnabled(seed.has_value());
}

void TStatusLine::CopySeed() const {
  if (seed_) {
    // Copies the seed as a decimal number; without a seed nothing is copied.
    QGuiApplication::clipboard()->setText(QString::number(*seed_));
  }
}

void TStatusLine::ShowSaved(const QString& path) {
  ShowNote(SavedText(path));
}

void TStatusLine::ShowNote(const QString& text) {
  showMessage(text, kNoteMs);
}

void TStatusLine::SetZoom(double scale) {
  // Rounded to a whole percent: a scale of 0.333 shows "Zoom 33 %".
  zoomLabel_->setText(QStringLiteral("Zoom %1 %").arg(std::lround(scale * 100.0)));
}

}  // namespace quillon
