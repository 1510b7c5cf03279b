#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>

#include "maze/progress.h"

class QThread;
class QTimer;

namespace quillon {

// What long work hands back: it runs on the window's thread once the work has
// succeeded, and is the only place where the work's result reaches the
// program's state. Work that fails or stops on a cancel never gets this far,
// so everything stays exactly as it was.
using ApplyWork = std::function<void()>;

// The long part, run on a worker thread. It reads only what was handed to it
// (copies, shared pictures) or what nothing changes while work runs, reports
// progress and stops when asked (ReportProgress throws Cancelled), and returns
// what applies the result.
using WorkerPart = std::function<ApplyWork(const ProgressCallback& progress)>;

// A request for long work, for example a redraw or a file to write.
struct WorkRequest {
  // Shown while the work runs: "Drawing the maze", "Saving maze.png".
  QString title;
  // Requests of one kind: see `repeat`. Empty kinds are never merged.
  QString kind;
  enum class Repeat {
    // A further request while one of the kind is running or waiting is ignored
    // (a button clicked twice).
    Ignore,
    // A further request replaces one of the kind that is still waiting (a
    // slider dragged while the previous value is being drawn: one more redraw,
    // with the latest value).
    ReplaceWaiting,
  };
  Repeat repeat = Repeat::Ignore;
  // Runs on the window's thread when the request's turn comes, so it sees what
  // earlier requests have applied. It takes what the work needs and returns the
  // worker part; it may throw (a Failure is shown, nothing runs).
  std::function<WorkerPart()> begin;
};

// Runs long work one request at a time on a worker thread, in the order asked,
// so the windows keep repainting and answering. Reports progress, lets the user
// cancel, and applies each result on the window's thread.
class BackgroundWork : public QObject {
  Q_OBJECT

 public:
  explicit BackgroundWork(QObject* parent = nullptr);
  // Cancels whatever runs and waits for the worker; nothing more is applied.
  ~BackgroundWork() override;
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  // Queues the request (see WorkRequest::Repeat). Returns false when it was
  // ignored because one of its kind is already running or waiting.
  bool Request(WorkRequest request);

  bool IsIdle() const;
  // A request of this kind is running or waiting.
  bool IsBusyWith(const QString& kind) const;
  // The title of the running work; empty when idle.
  QString RunningTitle() const;
  // The running work's last report, 0..100, or -1 before its first.
  int Percent() const;
  // How many progress reports the running work has made.
  int Reports() const;

  // Runs the window's events until nothing runs or waits any more, so the
  // windows keep answering; for a command that must know how the work it
  // asked for ended before it goes on.
  void WaitUntilIdle();

  // Asks the running work to stop and drops the waiting requests.
  void CancelAll();
  // For tests: work stops at its `reports`-th progress report, as a Cancel at
  // that moment would, so a cancel part way does not depend on timing; 0
  // turns this off.
  void CancelAtReport(int reports) { cancelAtReport_ = reports; }
  // Cancels as CancelAll does and blocks until the worker has stopped; its
  // result is dropped. For closing a window.
  void CancelAndWait();
  // The same, and no further request is taken. For the end of the program.
  void StopAndWait();

 signals:
  // A request began; the window shows that work is going on.
  void started(const QString& title);
  // The running work reported a new percentage (checked a few times a second).
  void progressed(int percent);
  // The work was cancelled; nothing changed.
  void cancelled(const QString& title);
  // The work failed with this text for the user; nothing changed.
  void failed(const QString& text);
  // Nothing runs or waits any more.
  void idle();

 private:
  struct Running;
  void StartNext();
  void OnWorkerFinished();
  void PollProgress();
  void Finish(std::unique_ptr<Running> done);

  std::deque<WorkRequest> waiting_;
  std::unique_ptr<Running> running_;
  QTimer* poll_ = nullptr;
  int lastPercentSent_ = -1;
  // A request is beginning, or a result being applied or reported; new
  // requests wait for it.
  bool finishing_ = false;
  bool stopped_ = false;
  std::atomic<int> cancelAtReport_{0};
};

}  // namespace quillon
