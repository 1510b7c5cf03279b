// quillon-cli: the whole road from a photograph to the maze files, no window.
#include <QCoreApplication>
#include <QJsonDocument>
#include <cstdio>
#include <variant>

#include "cli/options.h"
#include "cli/road.h"
#include "maze/failure.h"
#include "project/projectjson.h"

namespace {

constexpr int kDone = 0;
constexpr int kFileFailed = 1;
constexpr int kBadOptions = 2;

void PrintStatistics(const quillon::MazeStatistics& statistics) {
  const QByteArray line =
      QJsonDocument(quillon::StatisticsJson(statistics)).toJson(QJsonDocument::Compact);
  std::printf("%s\n", line.constData());
  std::fflush(stdout);
}

int Run(const quillon::cli::Options& options) {
  try {
    quillon::cli::RunRoad(
        options, quillon::Engine(),
        [](uint64_t seed) {
          std::printf("seed: %llu\n", static_cast<unsigned long long>(seed));
          std::fflush(stdout);
        },
        options.stats ? PrintStatistics : std::function<void(const quillon::MazeStatistics&)>());
  } catch (const quillon::Failure& failure) {
    std::fprintf(stderr, "quillon-cli: %s\n", failure.what());
    return kFileFailed;
  }
  return kDone;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Pictures without text need no display, so the tool runs on servers too.
  QCoreApplication app(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();

  const auto parsed = quillon::cli::ParseOptions(arguments);
  if (std::holds_alternative<quillon::cli::HelpRequested>(parsed)) {
    std::fputs(qPrintable(quillon::cli::HelpText()), stdout);
    return kDone;
  }
  if (const auto* error = std::get_if<quillon::cli::UsageError>(&parsed)) {
    std::fprintf(stderr, "quillon-cli: %s\n", qPrintable(error->message));
    return kBadOptions;
  }
  return Run(std::get<quillon::cli::Options>(parsed));
}
