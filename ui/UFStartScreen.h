#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QShowEvent;

namespace quillon {

class UpdatePageView;

// The start screen: greets the user and shows the update page for this version.
// The first time it is shown it counts the run in the application folder and
// asks the update server for the page with a signed request.
//
// Given the main window as its owner it is kept above that window only, so
// the dialogs the user opens from there come up in front of it; without an
// owner it stays above every window.
class TFStartScreen : public QWidget {
  Q_OBJECT

 public:
  explicit TFStartScreen(const QString& applicationFolderPath, QWidget* owner = nullptr);

  // The run text and the request address of the first show; empty before it.
  QString runText() const { return runText_; }
  QString requestAddress() const { return requestAddress_; }

  void FormShow();
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void CentreOnMainWindow();
  void RequestUpdatePage();

  QString applicationFolderPath_;
  bool shown_ = false;
  QString runText_;
  QString requestAddress_;

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* ImageControl1 = nullptr;
  QLabel* Label2 = nullptr;
  UpdatePageView* WebBrowser1 = nullptr;
  QPushButton* Button1 = nullptr;
};

}  // namespace quillon
