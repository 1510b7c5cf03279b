#pragma once

namespace quillon {

// What becomes of the files being written when a signal (Ctrl-C, a closed
// terminal, a kill) stops the program: before the commit the temporary files
// are removed and every target stays as it was; once the commit has begun it
// is finished first. A program that wants this installs handlers that call
// StopDuringOutput (quillon-cli does; see cli/stopsignals.h).

// Called from a signal handler (async-signal-safe). Returns true when the
// program may stop now: the staged files are removed and no commit runs or
// will start. Returns false while a commit runs: the caller lets it finish
// and stops afterwards (StopWasDeferred tells it so).
bool StopDuringOutput() noexcept;

// A stop arrived while files were being committed.
bool StopWasDeferred() noexcept;

namespace stopsignals_detail {

// For OutputFiles: the temporary files a stop removes. A slot is -1 when the
// table is full (the file is then only removed by its owner).
int RegisterStagedFile(const char* path) noexcept;
void UnregisterStagedFile(int slot) noexcept;

// For OutputFiles: brackets the replacing of targets. BeginCommit returns false
// when a stop has begun, in which case nothing may be replaced.
bool BeginCommit() noexcept;
void EndCommit() noexcept;

}  // namespace stopsignals_detail

}  // namespace quillon
