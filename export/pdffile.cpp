/*
 * Builds a maze PDF in memory: it checks for a GUI application and a non-empty maze, then points a
 * PDF writer at a buffer over a byte array and has PaintMazePages draw the puzzle page, followed
 * by the answer key's page when asked.
 */
#include "export/pdffile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

namespace quillon {

namespace {

void RequireFonts() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    throw std::logic_error("a PDF's caption needs a QGuiApplication for its font");
  }
}

std::vector<MazePage> PagesFor(const PdfOptions& options) {
  if (options.answerKey) {
    return {MazePage::Puzzle, MazePage::AnswerKey};
  }
  return {MazePage::Puzzle};
}

}  // namespace

QByteArray BuildPdfFile(const MazeVectors& maze, const MazeFacts& facts, const PdfOptions& options,
                        const ProgressCallback& progress) {
  RequireFonts();
  if (maze.empty()) {
    throw std::invalid_argument("there is no maze to write as PDF");
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The scope destroys the painter and then the writer before the bytes are returned, so the
    // document is finished in the buffer.
    QPdfWriter writer(&buffer);
    writer.setPageLayout(MazePageLayout(PageSizeOf(options.paper), maze.pictureSize()));
    writer.setTitle(MazeCaption(facts));
    writer.setCreator(QStringLiteral("Quillon"));
    QPainter painter(&writer);
    PaintMazePages(painter, writer, maze, facts, PagesFor(options), progress);
  }
  return bytes;
}

}  // namespace quillon
