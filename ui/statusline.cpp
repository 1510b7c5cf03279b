#include "ui/statusline.h"

#include <QLabel>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

const QString kSeparator = QStringLiteral("   \u00B7   ");

bool IsMazeFactKey(const QString& key) {
  static const QStringList kKeys{QStringLiteral("cells"), QStringLiteral("picture"),
                                 QStringLiteral("seed"), QStringLiteral("plot"),
                                 QStringLiteral("board")};
  return kKeys.contains(key);
}

}  // namespace

TStatusLine::TStatusLine(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("statusLine"));
  setSizeGripEnabled(true);
  factsLabel_ = new QLabel(this);
  factsLabel_->setObjectName(QStringLiteral("statusFacts"));
  factsLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  zoomLabel_ = new QLabel(this);
  zoomLabel_->setObjectName(QStringLiteral("statusZoom"));
  addWidget(factsLabel_, 1);
  addPermanentWidget(zoomLabel_);
  SetZoom(1.0);
}

void TStatusLine::SetFact(const QString& key, const QString& text) {
  const auto same = std::find_if(facts_.begin(), facts_.end(),
                                 [&](const StatusFact& fact) { return fact.key == key; });
  if (same == facts_.end()) {
    if (text.isEmpty()) {
      return;
    }
    facts_.push_back({key, text});
  } else if (text.isEmpty()) {
    facts_.erase(same);
  } else if (same->text == text) {
    return;
  } else {
    same->text = text;
  }
  clearMessage();
  ShowFacts();
}

void TStatusLine::SetMazeFacts(const std::vector<StatusFact>& facts) {
  std::vector<QString> stale;
  for (const StatusFact& fact : facts_) {
    const bool named = std::any_of(facts.begin(), facts.end(),
                                   [&](const StatusFact& f) { return f.key == fact.key; });
    if (IsMazeFactKey(fact.key) && !named) {
      stale.push_back(fact.key);
    }
  }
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

QString TStatusLine::FactsText() const {
  if (facts_.empty()) {
    return placeholder_;
  }
  QStringList parts;
  for (const StatusFact& fact : facts_) {
    parts.append(fact.text);
  }
  return parts.join(kSeparator);
}

void TStatusLine::ShowFacts() {
  factsLabel_->setText(FactsText());
}

void TStatusLine::ShowSaved(const QString& path) {
  ShowNote(SavedText(path));
}

void TStatusLine::ShowNote(const QString& text) {
  showMessage(text, kNoteMs);
}

void TStatusLine::SetZoom(double scale) {
  zoomLabel_->setText(QStringLiteral("Zoom %1 %").arg(std::lround(scale * 100.0)));
}

}  // namespace quillon
