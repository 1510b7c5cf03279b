#pragma once

#include <QWidget>

namespace quillon {

// The start screen: greets the user and shows the update page for this version.
// It counts the run in the application folder the first time it is shown.
class TFStartScreen : public QWidget {
  Q_OBJECT

 public:
  explicit TFStartScreen(const QString& applicationFolderPath, QWidget* parent = nullptr);

 private:
  QString applicationFolderPath_;
};

}  // namespace quillon
