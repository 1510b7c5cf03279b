#pragma once

#include <QString>

namespace quillon::cli {

// Everything quillon-cli says, each a whole line of its own. Standard error
// carries "quillon-cli: ..." lines only: progress, failures, and whatever Qt
// itself would print (which otherwise lands raw and unprefixed, sometimes in
// the middle of a progress line).

// Before anything opens a file: a standard descriptor that was closed at start
// gets /dev/null, so that no file the tool opens can take its number (and
// receive the seed line). Standard output remembers that it was closed.
void TakeStandardDescriptors();

// Qt's warnings go through SayLine from now on; its debug chatter is dropped.
void RouteQtMessages();

// One line on standard error, prefixed "quillon-cli: ". An open progress line
// is ended first.
void SayLine(const QString& text);

// "quillon-cli: what..." without an end of line, finished by EndProgressLine
// with " done". Lines said in between end it early; then the end is a line of
// its own.
void BeginProgressLine(const QString& what);
void EndProgressLine(const QString& what);

// Adds to the progress line of `what` (" 37%"), beginning it again when lines
// said in between have ended it.
void AddToProgressLine(const QString& what, const QString& text);

// Writes the text to standard output and flushes it; throws Failure when it
// does not get there (closed, full, a broken pipe): a seed line that is lost
// is a failed run.
void WriteStandardOutput(const QString& text);

}  // namespace quillon::cli
