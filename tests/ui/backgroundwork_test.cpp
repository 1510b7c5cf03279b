// The queue of long work: order, results applied on the window's thread only
// after success, cancel, failures, and requests that repeat.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

#include "maze/failure.h"
#include "ui/backgroundwork.h"

namespace quillon {
namespace {

// Each test owns a fresh BackgroundWork and reads its outcome from applied and appliedOn, which
// only the apply steps of the work built here append to.
class BackgroundWorkTest : public ::testing::Test {
 protected:
  // Work that records its name in `applied` once it has succeeded.
  WorkRequest Recording(const QString& name,
                        WorkRequest::Repeat repeat = WorkRequest::Repeat::Ignore,
                        const QString& kind = QString()) {
    WorkRequest request;
    request.title = name;
    request.kind = kind;
    request.repeat = repeat;
    // There are three stages: begin returns the worker part, the worker part reports 50 and
    // returns the apply step, and only the apply step records the name and its thread. So applied
    // lists only work that reached its apply step.
    request.begin = [this, name]() -> WorkerPart {
      return [this, name](const ProgressCallback& progress) -> ApplyWork {
        ReportProgress(progress, 50);
        return [this, name] {
          applied.push_back(name);
          appliedOn.push_back(QThread::currentThread());
        };
      };
    };
    return request;
  }
  // Work that goes on until it is cancelled, reporting as it goes.
  WorkRequest Endless(const QString& name) {
    WorkRequest request;
    request.title = name;
    request.begin = [this, name]() -> WorkerPart {
      return [this, name](const ProgressCallback& progress) -> ApplyWork {
        // step runs 0..99 and wraps, so every report stays in range. The loop has no exit of its
        // own, so the worker part ends only if ReportProgress or msleep does not return, and the
        // cancel tests rely on that.
        for (int step = 0;; step = (step + 1) % 100) {
          ReportProgress(progress, step);
          QThread::msleep(2);
        }
        return [this, name] { applied.push_back(name); };
      };
    };
    return request;
  }
  void Finish() {
    // A fatal failure here ends only Finish; the calling test goes on with the failure already
    // recorded.
    ASSERT_TRUE(QTest::qWaitFor([this] { return work.IsIdle(); }, 20'000));
  }

  BackgroundWork work;
  std::vector<QString> applied;
  std::vector<QThread*> appliedOn;
};

TEST_F(BackgroundWorkTest, RunsInTheOrderAskedAndAppliesOnTheWindowsThread) {
  QSignalSpy idle(&work, &BackgroundWork::idle);
  work.Request(Recording("a"));
  work.Request(Recording("b"));
  work.Request(Recording("c"));
  // Requests are queued and not run inside Request, so the queue is busy straight after.
  EXPECT_FALSE(work.IsIdle());
  Finish();
  EXPECT_EQ(applied, (std::vector<QString>{"a", "b", "c"}));
  for (QThread* thread : appliedOn) {
    EXPECT_EQ(thread, QCoreApplication::instance()->thread());
  }
  // idle fires once, when the whole queue has drained, and not after each request.
  EXPECT_EQ(idle.count(), 1);
}

TEST_F(BackgroundWorkTest, EachRequestBeginsAfterTheOneBeforeWasApplied) {
  std::vector<QString> seenAtBegin;
  for (const QString& name : {QStringLiteral("a"), QStringLiteral("b")}) {
    WorkRequest request = Recording(name);
    auto inner = request.begin;
    request.begin = [this, inner, &seenAtBegin]() {
      // Records how many results had been applied when this begin runs: 0 for a and 1 for b shows
      // that b began only after a's apply step.
      seenAtBegin.push_back(QString::number(applied.size()));
      return inner();
    };
    work.Request(std::move(request));
  }
  Finish();
  EXPECT_EQ(seenAtBegin, (std::vector<QString>{"0", "1"}));
}

TEST_F(BackgroundWorkTest, AFailureIsReportedAndNothingApplied) {
  QSignalSpy failed(&work, &BackgroundWork::failed);
  WorkRequest request;
  request.begin = []() -> WorkerPart {
    return [](const ProgressCallback&) -> ApplyWork { throw Failure("Cannot write \"x\": full"); };
  };
  work.Request(std::move(request));
  work.Request(Recording("after"));
  Finish();
  ASSERT_EQ(failed.count(), 1);
  // The failure's message arrives as the signal's first argument.
  EXPECT_EQ(failed.at(0).at(0).toString(), "Cannot write \"x\": full");
  // The failure ends its own work only.
  EXPECT_EQ(applied, std::vector<QString>{"after"});
}

TEST_F(BackgroundWorkTest, AFailureBeforeTheWorkerStartsIsReportedToo) {
  QSignalSpy failed(&work, &BackgroundWork::failed);
  WorkRequest request;
  request.begin = []() -> WorkerPart { throw Failure("no maze"); };
  work.Request(std::move(request));
  Finish();
  EXPECT_EQ(failed.count(), 1);
}

TEST_F(BackgroundWorkTest, CancelStopsTheRunningWorkAndDropsTheWaiting) {
  QSignalSpy cancelled(&work, &BackgroundWork::cancelled);
  work.Request(Endless("endless"));
  work.Request(Recording("waiting"));
  // Waiting for more than three reports makes sure endless is inside its worker part before the
  // cancel.
  ASSERT_TRUE(QTest::qWaitFor([this] { return work.Reports() > 3; }, 5'000));
  EXPECT_EQ(work.RunningTitle(), "endless");
  work.CancelAll();
  Finish();
  EXPECT_TRUE(applied.empty());
  ASSERT_EQ(cancelled.count(), 1);
  // Only the running work is reported as cancelled; the dropped waiting request gives no signal.
  EXPECT_EQ(cancelled.at(0).at(0).toString(), "endless");
}

// A file may already be in place; what happened is what the window shows.
TEST_F(BackgroundWorkTest, WorkThatEndsBeforeItHearsTheCancelIsApplied) {
  QSignalSpy cancelled(&work, &BackgroundWork::cancelled);
  std::atomic<bool> release{false};
  WorkRequest request;
  // release is captured by reference, which holds because Finish waits for the worker to end
  // before release leaves scope.
  request.begin = [this, &release]() -> WorkerPart {
    return [this, &release](const ProgressCallback&) -> ApplyWork {
      while (!release) {
        QThread::msleep(1);
      }
      // Done without looking at the progress callback again.
      return [this] { applied.push_back("late"); };
    };
  };
  work.Request(std::move(request));
  // The cancel comes while the worker spins. It never calls progress again, so it does not hear
  // the cancel and its result is applied.
  work.CancelAll();
  release = true;
  Finish();
  EXPECT_EQ(applied, std::vector<QString>{"late"});
  EXPECT_EQ(cancelled.count(), 0);
}

TEST_F(BackgroundWorkTest, AButtonClickedAgainWhileItsWorkRunsIsIgnored) {
  EXPECT_TRUE(work.Request(Recording("first", WorkRequest::Repeat::Ignore, "save")));
  // This has the same kind and Repeat::Ignore while the first is still busy, so Request refuses it
  // and returns false.
  EXPECT_FALSE(work.Request(Recording("second", WorkRequest::Repeat::Ignore, "save")));
  EXPECT_TRUE(work.IsBusyWith("save"));
  Finish();
  EXPECT_EQ(applied, std::vector<QString>{"first"});
  EXPECT_FALSE(work.IsBusyWith("save"));
}

TEST_F(BackgroundWorkTest, ASliderDraggedDuringARedrawGivesOneMoreRedrawWithItsLastValue) {
  for (int value = 20; value >= 8; --value) {
    // There are 13 requests, from 20 down to 8. 20 starts at once and each later one replaces the
    // one waiting, so only 8 is left to run after it.
    work.Request(Recording(QString::number(value), WorkRequest::Repeat::ReplaceWaiting, "redraw"));
  }
  Finish();
  EXPECT_EQ(applied, (std::vector<QString>{"20", "8"}));
}

TEST_F(BackgroundWorkTest, ProgressReachesTheWindow) {
  QSignalSpy progressed(&work, &BackgroundWork::progressed);
  work.Request(Endless("endless"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return progressed.count() >= 2; }, 5'000));
  EXPECT_GE(work.Percent(), 0);
  EXPECT_LE(work.Percent(), 100);
  work.CancelAll();
  Finish();
}

TEST_F(BackgroundWorkTest, StopAndWaitEndsTheWorkAndTakesNoMore) {
  work.Request(Endless("endless"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return work.Reports() > 0; }, 5'000));
  // After StopAndWait the queue is idle and refuses new requests. processEvents lets any queued
  // apply step run, and none does.
  work.StopAndWait();
  EXPECT_TRUE(work.IsIdle());
  EXPECT_FALSE(work.Request(Recording("later")));
  QCoreApplication::processEvents();
  EXPECT_TRUE(applied.empty());
}

}  // namespace
}  // namespace quillon
