/*
 * Routes every unsaved-changes question through one replaceable instance: a modal message box by
 * default, or whatever a ScopedQuestions object installs until it is destroyed.
 */
#include "ui/questions.h"

#include <QMessageBox>

namespace quillon {
namespace {

class MessageBoxQuestions : public Questions {
 public:
  UnsavedChoice AskToSaveChanges(QWidget* parent, const QString& projectName) override {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quillon"),
                    QStringLiteral("Save the changes to \"%1\"?").arg(projectName),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setInformativeText(QStringLiteral("Without saving, they are lost."));
    box.setDefaultButton(QMessageBox::Save);
    // Save and Discard map to their own choices; any other result, such as Cancel or closing the
    // box, counts as Cancel.
    switch (box.exec()) {
      case QMessageBox::Save:
        return UnsavedChoice::Save;
      case QMessageBox::Discard:
        return UnsavedChoice::Discard;
      default:
        return UnsavedChoice::Cancel;
    }
  }
};

// The installed pointer lives in a function-local static that starts at the message-box instance;
// nested scopes restore correctly only when they end in reverse order of creation.
Questions*& Current() {
  static MessageBoxQuestions platformQuestions;
  static Questions* current = &platformQuestions;
  return current;
}

}  // namespace

Questions& CurrentQuestions() {
  return *Current();
}

ScopedQuestions::ScopedQuestions(Questions& questions) : previous_(Current()) {
  Current() = &questions;
}

ScopedQuestions::~ScopedQuestions() {
  Current() = previous_;
}

}  // namespace quillon
