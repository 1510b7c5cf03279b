#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "maze/failure.h"

class QIODevice;

namespace quillon {

// Puts a file's whole content into the device. Throws Failure with the reason
// (without the path, which the caller adds) or Cancelled to stop.
using ContentWriter = std::function<void(QIODevice& device)>;

// An output that is the same file as an input or as another output of the
// same command; quillon-cli calls it a bad option.
class OutputClash : public Failure {
 public:
  using Failure::Failure;
};

// A file the command reads, which none of its outputs may replace; `role` names
// it in the message ("--photo", "the loaded photo").
struct ProtectedInput {
  QString path;
  QString role;
};

// The files one command writes: checked before the work, each written to a
// temporary file beside its target, and replaced together only when all are
// complete.
//
//   OutputFiles files;
//   files.Protect({photoPath, "--photo"});  // no output may replace the photo
//   files.Add(picturePath, "--out");        // checked at once, throws before any work
//   files.Add(plotPath, "--plt");
//   ... the long work ...
//   files.Stage(picturePath, [&](QIODevice& device) { encode into device });
//   files.Stage(plotPath, plotBytes);
//   files.CommitAll();                      // every target replaced now
//
// Files are compared as files, not as spellings: ./m.png and m.png, a symbolic
// link and its target, two hard links of one file. An existing target keeps
// its permission bits, its owner where the writer may set it, and its hard
// links. Where the folder cannot be written but the file can, the file is
// rewritten in place, last and only after every check passed. Destroying the
// object before CommitAll removes the temporary files and leaves every target
// as it was. Every Failure names the path and the reason.
class OutputFiles {
 public:
  OutputFiles();
  ~OutputFiles();
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;

  void Protect(const ProtectedInput& input);
  // Refuses a folder, a device, a FIFO or a socket, a missing or read-only
  // folder, a read-only file, and a file that is an input or an earlier output
  // (OutputClash).
  void Add(const QString& path, const QString& role = QString());
  void Stage(const QString& path, const QByteArray& content);
  void Stage(const QString& path, const ContentWriter& write);
  void CommitAll();

 private:
  struct Target;
  struct Known;
  Target& Find(const QString& path);

  std::vector<std::unique_ptr<Target>> targets_;
  std::vector<Known> known_;
};

// One file on its own, with the same checks and the same care.
void WriteOutputFile(const QString& path, const ContentWriter& write,
                     const QList<ProtectedInput>& inputs = {});

}  // namespace quillon
