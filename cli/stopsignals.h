#pragma once

namespace quillon::cli {

// Ctrl-C, a closed terminal or a kill while the tool works: before the files
// are committed the run ends at once and leaves no temporary file and every
// existing file as it was; while they are committed, it ends right after.
// A write to a closed pipe or beyond the file size limit is reported as a
// failed write instead of ending the run silently.
void InstallStopHandlers();

// Ends the run now, by the signal that asked for it, when one arrived while
// files were being committed.
void FinishDeferredStop();

}  // namespace quillon::cli
