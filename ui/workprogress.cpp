/*
 * Shows a progress window driven by BackgroundWork signals. `started` arms a single-shot timer,
 * `progressed` turns the busy bar into a percentage, and `idle` stops the timer and hides the
 * window. When the timer fires, Appear shows the window only if work is still running. Cancel asks
 * the work to cancel everything.
 */
#include "ui/workprogress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/backgroundwork.h"
#include "ui/windowplaces.h"

namespace quillon {

TWorkProgress::TWorkProgress(BackgroundWork& work, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      work_(work),
      appear_(new QTimer(this)) {
  setObjectName(QStringLiteral("progressDialog"));
  setWindowTitle(QStringLiteral("Quillon"));
  // The window shows without taking activation, so keyboard focus stays in the window being worked
  // in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedWidth(360);

  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("progressTitle"));
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("progressBar"));
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("progressCancel"));
  cancel_->setToolTip(QStringLiteral("Stop this work; everything stays as it was (Esc)"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addWidget(bar_);
  layout->addWidget(cancel_, 0, Qt::AlignRight);

  appear_->setSingleShot(true);
  appear_->setInterval(kAppearAfterMs);
  connect(appear_, &QTimer::timeout, this, &TWorkProgress::Appear);
  connect(cancel_, &QPushButton::clicked, this, [this] { work_.CancelAll(); });
  connect(&work_, &BackgroundWork::started, this, &TWorkProgress::WorkStarted);
  connect(&work_, &BackgroundWork::progressed, this, &TWorkProgress::WorkProgressed);
  connect(&work_, &BackgroundWork::idle, this, &TWorkProgress::WorkIdle);
}

void TWorkProgress::WorkStarted(const QString& title) {
  title_->setText(title);
  // A moving bar until the work says how far it is.
  bar_->setRange(0, 0);
  // A second start while the timer is running does not restart it, so the delay counts from the
  // first start.
  if (!isVisible() && !appear_->isActive()) {
    appear_->start();
  }
}

void TWorkProgress::WorkProgressed(int percent) {
  // A report of 0 or less keeps the busy bar instead of showing an empty 0 % bar.
  if (percent <= 0) {
    return;
  }
  bar_->setRange(0, 100);
  bar_->setValue(percent);
}

void TWorkProgress::WorkIdle() {
  appear_->stop();
  hide();
}

void TWorkProgress::Appear() {
  // When the timer fires, the window is shown only if work is still running.
  if (work_.IsIdle()) {
    return;
  }
  // The size is recomputed before centring, so CentreOn uses the height the current title needs;
  // the width is fixed at 360.
  adjustSize();
  CentreOn(this, parentWidget());
  show();
  raise();
}

}  // namespace quillon
