// quillon-cli: the whole road from a photograph to the maze files, no window.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonDocument>
#include <cstring>
#include <memory>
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

QtMessageHandler routedMessages = nullptr;

// The platform looks for the session's runtime folder, which a run from cron
// or as root may not have; the tool keeps nothing there, so its note about
// that is no news to the user.
void QuietAboutTheRuntimeFolder(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")) ||
      routedMessages == nullptr) {
    return;
  }
  routedMessages(type, context, message);
}

// Pictures without text need no display, so the tool runs on servers too; the
// PDF's fonts come from the offscreen platform, which needs none either.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char* argv[]) {
  if (!AsksForPdf(argc, argv)) {
    return std::make_unique<QCoreApplication>(argc, argv);
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  routedMessages = qInstallMessageHandler(QuietAboutTheRuntimeFolder);
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  qInstallMessageHandler(routedMessages);
  return app;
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
  // Before the application, so that what its platform says is ours too.
  quillon::cli::RouteQtMessages();
  const auto app = MakeApplication(argc, argv);
  const int status = Respond(quillon::cli::ParseOptions(ArgumentsOf(argc, argv)));
  quillon::cli::FinishDeferredStop();
  return status;
}
