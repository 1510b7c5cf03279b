/*
 * A status line that shows a maze's seed and statistics, with a button that copies the seed to the
 * clipboard. ShowMaze stores the seed as text and enables the button. ShowNothing clears both and
 * disables the button, and the constructor ends by calling it so that the line starts empty.
 */
#include "ui/mazefactsline.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace quillon {

TMazeFactsLine::TMazeFactsLine(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("mazeFacts"));
  statusLine_ = new QLabel(this);
  statusLine_->setObjectName(QStringLiteral("statusLine"));
  // Making the text selectable by mouse and keyboard lets the seed be copied from the label as
  // well as with the button.
  statusLine_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  copySeed_ = new QToolButton(this);
  copySeed_->setObjectName(QStringLiteral("copySeed"));
  copySeed_->setText(QStringLiteral("Copy Seed"));
  copySeed_->setToolTip(
      QStringLiteral("Copies the seed, to make the same maze again with its "
                     "size and difficulty"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 2, 8, 2);
  layout->addWidget(statusLine_, 1);
  layout->addWidget(copySeed_);
  connect(copySeed_, &QToolButton::clicked, this, &TMazeFactsLine::CopySeed);
  ShowNothing();
}

QString TMazeFactsLine::FactsText(uint64_t seed, const MazeStatistics& statistics) {
  return QStringLiteral("Seed %1 \u00b7 %2")
      .arg(QString::number(seed), QString::fromStdString(DescribeMaze(statistics)));
}

void TMazeFactsLine::ShowMaze(uint64_t seed, const MazeStatistics& statistics) {
  seed_ = QString::number(seed);
  statusLine_->setText(FactsText(seed, statistics));
  copySeed_->setEnabled(true);
}

void TMazeFactsLine::ShowNothing() {
  seed_.clear();
  statusLine_->clear();
  copySeed_->setEnabled(false);
}

void TMazeFactsLine::CopySeed() const {
  // seed_ is empty after ShowNothing. CopySeed is public, so it can be called even while the
  // button is disabled, and this check leaves the clipboard unchanged in that case.
  if (!seed_.isEmpty()) {
    QGuiApplication::clipboard()->setText(seed_);
  }
}

}  // namespace quillon
