#pragma once

#include <QString>

class QWidget;

namespace quillon {

enum class UnsavedChoice { Save, Discard, Cancel };

// The questions the windows ask before something would be lost. Tests answer
// them without a modal window.
class Questions {
 public:
  virtual ~Questions() = default;
  // "Save the changes to <project>?" with Save, Discard and Cancel.
  virtual UnsavedChoice AskToSaveChanges(QWidget* parent, const QString& projectName) = 0;
};

Questions& CurrentQuestions();

// Installs `questions` for the lifetime of this object.
class ScopedQuestions {
 public:
  explicit ScopedQuestions(Questions& questions);
  ~ScopedQuestions();
  ScopedQuestions(const ScopedQuestions&) = delete;
  ScopedQuestions& operator=(const ScopedQuestions&) = delete;

 private:
  Questions* previous_;
};

}  // namespace quillon
