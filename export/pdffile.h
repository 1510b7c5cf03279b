#pragma once

#include <QByteArray>

#include "export/mazecaption.h"
#include "export/mazepages.h"
#include "export/mazevectors.h"

namespace quillon {

struct PdfOptions {
  PaperSize paper = PaperSize::A4;
  // A second page with the solution's dots; `maze` must carry them.
  bool answerKey = false;
};

// The maze as a PDF document: its page, and the answer key's when asked, drawn
// as vectors. Needs a QGuiApplication (the caption's font); throws
// std::logic_error without one and std::invalid_argument for an empty maze.
// Reports its progress while it draws; throws Cancelled when asked to stop.
QByteArray BuildPdfFile(const MazeVectors& maze, const MazeFacts& facts, const PdfOptions& options,
                        const ProgressCallback& progress = {});

}  // namespace quillon
