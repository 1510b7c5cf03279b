#pragma once

#include <QWidget>

class QIODevice;
class QLabel;

namespace quillon {

// The window where a photograph is loaded and cropped into the picture of one
// pixel per cell.
class Tfmaincrop : public QWidget {
  Q_OBJECT

 public:
  explicit Tfmaincrop(QWidget* parent = nullptr);

  // "Project Size: %4d x %4d Pixels", each number right-aligned in four places.
  static QString ProjectSizeText(int pictureWidth, int pictureHeight);
  void SetProjectSize(int pictureWidth, int pictureHeight);

  // Decodes a picture from the stream into the main window's sourcePicture
  // and shows it; throws Failure when it cannot be read. The caller sets
  // pictureLoaded afterwards.
  void LoadPictureFromStream(QIODevice& stream);

  bool pictureLoaded() const { return pictureLoaded_; }
  void setPictureLoaded(bool value) { pictureLoaded_ = value; }

  QLabel* lb_prjsize() const { return lb_prjsize_; }
  QLabel* lb_miSize() const { return lb_miSize_; }

 private:
  QLabel* lb_prjsize_ = nullptr;
  QLabel* lb_miSize_ = nullptr;
  bool pictureLoaded_ = false;
};

}  // namespace quillon
