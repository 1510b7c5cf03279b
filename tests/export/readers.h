#pragma once

// Running the real programs that read our files.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace quillon::testing {

struct ToolRun {
  int exitCode = -1;
  QString output;  // stdout and stderr apart, as the tools use them differently
  QString errors;
};

// Fails the calling test, never skips it, when the tool is missing.
inline ::testing::AssertionResult Installed(const QString& tool, const char* package) {
  if (QStandardPaths::findExecutable(tool).isEmpty()) {
    return ::testing::AssertionFailure()
           << tool.toStdString()
           << " is not installed, so no real reader checks our files; install the Debian "
              "package "
           << package << " (scripts/deps.sh does)";
  }
  return ::testing::AssertionSuccess();
}

inline ToolRun RunTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(tool, arguments);
  ToolRun run;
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
