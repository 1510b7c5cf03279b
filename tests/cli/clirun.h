#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace quillon::testing {

// What a run of the real tool left for its user.
struct Outcome {
  int exitCode = -1;
  bool crashed = false;  // ended by a signal
  QString out;
  QString err;
};

struct RunSetup {
  QString workingDirectory;       // empty: the test's own
  std::function<void()> inChild;  // runs in the child before the tool starts
  QString standardOutputFile;     // empty: read by the test
};

inline Outcome RunCli(const QStringList& arguments, const RunSetup& setup = {}) {
  QProcess process;
  if (!setup.workingDirectory.isEmpty()) {
    process.setWorkingDirectory(setup.workingDirectory);
  }
  if (setup.inChild) {
    process.setChildProcessModifier(setup.inChild);
  }
  if (!setup.standardOutputFile.isEmpty()) {
    process.setStandardOutputFile(setup.standardOutputFile);
  }
  process.start(QStringLiteral(QUILLON_CLI_PATH), arguments);
  process.waitForFinished(240'000);
  return {process.exitCode(), process.exitStatus() == QProcess::CrashExit,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

inline QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(bytes);
  }
}

// Every name in a folder, hidden ones included.
inline QStringList NamesIn(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace quillon::testing
