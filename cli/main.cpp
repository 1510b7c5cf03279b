// quillon-cli: the whole road from a photograph to the maze files, no window.
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>
#include <variant>

#include "cli/options.h"
#include "cli/road.h"
#include "maze/failure.h"

namespace {

constexpr int kDone = 0;
constexpr int kFileFailed = 1;
constexpr int kBadOptions = 2;

int Run(const quillon::cli::Options& options) {
  try {
    quillon::cli::RunRoad(options, quillon::Engine(), [](uint64_t seed) {
      std::printf("seed: %llu\n", static_cast<unsigned long long>(seed));
      std::fflush(stdout);
    });
  } catch (const quillon::Failure& failure) {
    std::fprintf(stderr, "quillon-cli: %s\n", failure.what());
    return kFileFailed;
  }
  return kDone;
}

// The PDF's caption needs fonts, and fonts a QGuiApplication; asked before
// the options are read, since the application object comes first.
bool AsksForPdf(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pdf") == 0 || std::strncmp(argv[i], "--pdf=", 6) == 0) {
      return true;
    }
  }
  return false;
}

// Pictures without text need no display, so the tool runs on servers too; the
// PDF's fonts come from the offscreen platform, which needs none either.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char* argv[]) {
  if (!AsksForPdf(argc, argv)) {
    return std::make_unique<QCoreApplication>(argc, argv);
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
  const auto app = MakeApplication(argc, argv);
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
