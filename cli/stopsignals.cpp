/*
 * Catches INT, TERM and HUP. Depending on StopDuringOutput, the handler either ends the run at
 * once or records the signal, which FinishDeferredStop acts on later.
 */
#include "cli/stopsignals.h"

#include <csignal>
#include <initializer_list>

#include "export/stopsignals.h"

namespace quillon::cli {

namespace {

volatile std::sig_atomic_t deferredSignal = 0;

void EndBySignal(int signal) {
  // Restoring the default action before raising makes the process end by the signal itself, so its
  // parent sees that signal as the cause.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void OnStopSignal(int signal) {
  if (StopDuringOutput()) {
    EndBySignal(signal);
    return;
  }
  deferredSignal = signal;
}

}  // namespace

void InstallStopHandlers() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  // All three signals are blocked while the handler runs, so a second one cannot interrupt it.
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    sigaddset(&action.sa_mask, signal);
  }
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal the caller chose to ignore (a job started with nohup) stays ignored.
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
      sigaction(signal, &action, nullptr);
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

void FinishDeferredStop() {
  if (const int signal = deferredSignal; signal != 0 && StopWasDeferred()) {
    EndBySignal(signal);
  }
}

}  // namespace quillon::cli
