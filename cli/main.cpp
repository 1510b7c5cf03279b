// quillon-cli: the whole road from a photograph to the maze files, no window.
#include <QCoreApplication>
#include <QJsonDocument>
#include <variant>

#include "cli/options.h"
#include "cli/road.h"
#include "cli/stopsignals.h"
#include "cli/terminal.h"
#include "export/outputfiles.h"
#include "files/filenames.h"
#include "maze/failure.h"
#include "project/projectjson.h"

namespace {

constexpr int kDone = 0;
constexpr int kFileFailed = 1;
constexpr int kBadOptions = 2;

// The arguments as the system gave them: a file name that is not valid UTF-8
// keeps its bytes (QCoreApplication::arguments would replace them).
QStringList ArgumentsOf(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) {
    arguments << quillon::FileNameFromBytes(QByteArray(argv[i]));
  }
  return arguments;
}

void PrintStatistics(const quillon::MazeStatistics& statistics) {
  const QByteArray line =
      QJsonDocument(quillon::StatisticsJson(statistics)).toJson(QJsonDocument::Compact);
  quillon::cli::WriteStandardOutput(QString::fromUtf8(line) + '\n');
}

int Run(const quillon::cli::Options& options) {
  try {
    quillon::cli::RunRoad(
        options, quillon::Engine(),
        [](uint64_t seed) {
          quillon::cli::WriteStandardOutput(QStringLiteral("seed: %1\n").arg(seed));
        },
        options.stats ? PrintStatistics : std::function<void(const quillon::MazeStatistics&)>());
  } catch (const quillon::OutputClash& clash) {
    quillon::cli::SayLine(QString::fromUtf8(clash.what()));
    return kBadOptions;
  } catch (const quillon::Failure& failure) {
    quillon::cli::SayLine(QString::fromUtf8(failure.what()));
    return kFileFailed;
  }
  return kDone;
}

int Respond(const quillon::cli::ParseResult& parsed) {
  if (std::holds_alternative<quillon::cli::HelpRequested>(parsed)) {
    try {
      quillon::cli::WriteStandardOutput(quillon::cli::HelpText());
    } catch (const quillon::Failure& failure) {
      quillon::cli::SayLine(QString::fromUtf8(failure.what()));
      return kFileFailed;
    }
    return kDone;
  }
  if (const auto* error = std::get_if<quillon::cli::UsageError>(&parsed)) {
    quillon::cli::SayLine(error->message);
    return kBadOptions;
  }
  return Run(std::get<quillon::cli::Options>(parsed));
}

}  // namespace

int main(int argc, char* argv[]) {
  quillon::cli::TakeStandardDescriptors();
  quillon::cli::InstallStopHandlers();
  // Pictures without text need no display, so the tool runs on servers too.
  QCoreApplication app(argc, argv);
  quillon::cli::RouteQtMessages();
  const int status = Respond(quillon::cli::ParseOptions(ArgumentsOf(argc, argv)));
  quillon::cli::FinishDeferredStop();
  return status;
}
