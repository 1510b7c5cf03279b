#pragma once

#include <QString>
#include <stdexcept>

namespace quillon {

// Why a project file cannot be read or made, said as the end of a sentence
// that begins with the file's name (UTF-8).
class ProjectProblem : public std::runtime_error {
 public:
  explicit ProjectProblem(const QString& reason) : std::runtime_error(reason.toStdString()) {}
  QString reason() const { return QString::fromUtf8(what()); }
};

}  // namespace quillon
