#pragma once

// Running the real programs that read our files, for the tests.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace quillon::testing {

struct ReaderRun {
  int exitCode = -1;
  QString output;
  QString errors;
};

// Fails the calling test, never skips it, when the program is missing.
inline ::testing::AssertionResult ReaderInstalled(const QString& program) {
  if (QStandardPaths::findExecutable(program).isEmpty()) {
    return ::testing::AssertionFailure()
           << program.toStdString()
           << " is not installed, so no real reader checks our files; install the Debian "
              "package of the same name (scripts/deps.sh does)";
  }
  return ::testing::AssertionSuccess();
}

inline ReaderRun RunReader(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(program, arguments);
  ReaderRun run;
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
    run.errors = QStringLiteral("did not finish normally");
    return run;
  }
  run.exitCode = process.exitCode();
  run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.errors = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

}  // namespace quillon::testing
