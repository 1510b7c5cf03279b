/*
 * Keeps a queue of work requests and runs at most one at a time. StartNext calls a request's begin
 * on the window's thread, then runs the returned worker part on a fresh QThread held in a Running
 * record. The worker writes its percentage, cancel state and result into that record. A 50 ms
 * timer turns the percentage into progressed signals, and the thread's finished signal leads to
 * Finish, which applies or reports the result and then starts the next request. finishing_ keeps
 * Request from starting work while a begin or a result sits inside a nested event loop, and
 * stopped_ refuses every request after StopAndWait.
 */
#include "ui/backgroundwork.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "ui/errorbox.h"

namespace quillon {

namespace {

// How often the window looks at the running work's progress.
constexpr int kPollIntervalMs = 50;

}  // namespace

// One running request's state. The worker writes only the atomics and apply, failure and
// stoppedItself; those three are read only after the thread has been waited for.
struct BackgroundWork::Running {
  QString title;
  QString kind;
  WorkerPart part;
  std::atomic<bool> cancel{false};
  // Stays at -1 until the first progress report.
  std::atomic<int> percent{-1};
  std::atomic<int> reports{0};
  // Written by the worker, read on the window's thread once it has finished.
  ApplyWork apply;
  std::exception_ptr failure;
  bool stoppedItself = false;
  std::unique_ptr<QThread> thread;
};

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent), poll_(new QTimer(this)) {
  poll_->setInterval(kPollIntervalMs);
  connect(poll_, &QTimer::timeout, this, &BackgroundWork::PollProgress);
}

BackgroundWork::~BackgroundWork() {
  StopAndWait();
}

bool BackgroundWork::Request(WorkRequest request) {
  if (stopped_) {
    return false;
  }
  // Requests with an empty kind skip both repeat rules, so each of them is queued.
  if (!request.kind.isEmpty()) {
    if (request.repeat == WorkRequest::Repeat::Ignore && IsBusyWith(request.kind)) {
      return false;
    }
    if (request.repeat == WorkRequest::Repeat::ReplaceWaiting) {
      const auto same = std::find_if(waiting_.begin(), waiting_.end(),
                                     [&](const WorkRequest& w) { return w.kind == request.kind; });
      if (same != waiting_.end()) {
        *same = std::move(request);
        return true;
      }
    }
  }
  waiting_.push_back(std::move(request));
  // While finishing_ is set, a begin or a result is being handled further up the stack, and
  // StartNext picks up the new request once that is done.
  if (!running_ && !finishing_) {
    StartNext();
  }
  return true;
}

bool BackgroundWork::IsIdle() const {
  return !running_ && waiting_.empty() && !finishing_;
}

bool BackgroundWork::IsBusyWith(const QString& kind) const {
  if (running_ && running_->kind == kind) {
    return true;
  }
  return std::any_of(waiting_.begin(), waiting_.end(),
                     [&](const WorkRequest& w) { return w.kind == kind; });
}

QString BackgroundWork::RunningTitle() const {
  return running_ ? running_->title : QString();
}

int BackgroundWork::Percent() const {
  return running_ ? running_->percent.load() : -1;
}

int BackgroundWork::Reports() const {
  return running_ ? running_->reports.load() : 0;
}

void BackgroundWork::WaitUntilIdle() {
  if (IsIdle()) {
    return;
  }
  // The nested loop ends when idle is emitted, from StartNext once nothing is left or from
  // CancelAndWait.
  QEventLoop loop;
  connect(this, &BackgroundWork::idle, &loop, &QEventLoop::quit);
  loop.exec();
}

void BackgroundWork::CancelAll() {
  waiting_.clear();
  if (running_) {
    running_->cancel = true;
  }
}

void BackgroundWork::CancelAndWait() {
  CancelAll();
  poll_->stop();
  if (running_) {
    // Blocks until the worker part returns; the part learns of the cancel from its progress
    // callback. Resetting running_ drops its result, and OnWorkerFinished ignores a finish that
    // arrives with no running_.
    running_->thread->wait();
    running_.reset();
    emit idle();
  }
}

void BackgroundWork::StopAndWait() {
  stopped_ = true;
  CancelAndWait();
}

void BackgroundWork::StartNext() {
  // A loop, because a request whose begin throws or returns an empty part is skipped and the next
  // one is tried at once.
  while (!running_ && !waiting_.empty() && !stopped_) {
    WorkRequest next = std::move(waiting_.front());
    waiting_.pop_front();
    WorkerPart part;
    // A dialog that the beginning opens, or the error box, runs the event
    // loop; what is asked meanwhile waits its turn.
    finishing_ = true;
    std::exception_ptr failure;
    try {
      part = next.begin();
    } catch (const Cancelled&) {
      // A Cancelled from begin drops the request quietly; any other exception is reported through
      // failed.
      part = {};
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      emit failed(FailureText(failure));
    }
    finishing_ = false;
    if (!part) {
      continue;
    }
    auto running = std::make_unique<Running>();
    running->title = next.title;
    running->kind = next.kind;
    running->part = std::move(part);
    Running* work = running.get();
    running->thread.reset(QThread::create([this, work] {
      const ProgressCallback progress = [this, work](int percent) {
        // Example: a report of 130 is stored as 100 and one of -5 as 0; every call counts as one
        // report.
        work->percent = std::clamp(percent, 0, 100);
        const int reports = ++work->reports;
        const int cancelAt = cancelAtReport_.load();
        // With CancelAtReport(3), the third report sets cancel and returns false, as a user's
        // cancel would.
        if (cancelAt > 0 && reports >= cancelAt) {
          work->cancel = true;
        }
        return !work->cancel.load();
      };
      try {
        work->apply = work->part(progress);
      } catch (const Cancelled&) {
        work->stoppedItself = true;
      } catch (...) {
        work->failure = std::current_exception();
      }
    }));
    // finished is delivered to this object on the window's thread, so Finish runs there.
    connect(running->thread.get(), &QThread::finished, this, &BackgroundWork::OnWorkerFinished);
    running_ = std::move(running);
    // Reset so that the first poll of the new work sends its percentage, even -1.
    lastPercentSent_ = -1;
    running_->thread->start();
    poll_->start();
    emit started(running_->title);
  }
  if (!running_ && waiting_.empty()) {
    poll_->stop();
    emit idle();
  }
}

void BackgroundWork::OnWorkerFinished() {
  if (!running_) {
    return;
  }
  // finished is emitted from the worker just before the thread ends; wait makes sure it has ended
  // before the record is used.
  running_->thread->wait();
  Finish(std::move(running_));
}

void BackgroundWork::Finish(std::unique_ptr<Running> done) {
  // What the result's application or a message box starts meanwhile waits
  // until this result is through.
  finishing_ = true;
  // A last poll, so the final percentage goes out before the result is reported.
  PollProgress();
  // Work that ended before it heard a cancel has done what it did (a file may
  // be in place by now), so its result is applied and reported as usual.
  if (done->stoppedItself) {
    emit cancelled(done->title);
  } else if (done->failure) {
    emit failed(FailureText(done->failure));
  } else if (done->apply) {
    try {
      done->apply();
    } catch (...) {
      emit failed(FailureText(std::current_exception()));
    }
  }
  finishing_ = false;
  // Destroying the record also destroys its ended QThread before the next request starts.
  done.reset();
  StartNext();
}

void BackgroundWork::PollProgress() {
  if (!running_) {
    return;
  }
  const int percent = running_->percent.load();
  // Only changes are sent: work that stays at 40% over many polls emits progressed once.
  if (percent != lastPercentSent_) {
    lastPercentSent_ = percent;
    emit progressed(percent);
  }
}

}  // namespace quillon
