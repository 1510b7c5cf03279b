/*
 * A top-level window with two labels, one for the project size and one for the loaded picture's
 * size. LoadPictureFromStream decodes with QImageReader. It hands the picture to the main window,
 * as its source picture and as the image shown in its original-source view, then updates the size
 * label.
 */
#include "picture/ufMainCrop.h"

#include <QIODevice>
#include <QImageReader>
#include <QLabel>

#include "app/Unit1.h"
#include "app/imageview.h"
#include "app/windowset.h"
#include "maze/failure.h"

namespace quillon {

Tfmaincrop::Tfmaincrop(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("fmaincrop"));
  setWindowTitle(QStringLiteral("Photo Loader and Cropper"));
  resize(729, 654);
  lb_prjsize_ = new QLabel(QStringLiteral("Mosaic Size"), this);
  lb_prjsize_->setObjectName(QStringLiteral("lb_prjsize"));
  lb_prjsize_->setGeometry(8, 8, 240, 20);
  lb_miSize_ = new QLabel(QStringLiteral("File Size"), this);
  lb_miSize_->setObjectName(QStringLiteral("lb_miSize"));
  lb_miSize_->setGeometry(8, 28, 240, 20);
}

QString Tfmaincrop::ProjectSizeText(int pictureWidth, int pictureHeight) {
  // %4d pads to four places but never cuts, so 150 gives " 150" and 12345 takes five places.
  return QString::asprintf("Project Size: %4d x %4d Pixels", pictureWidth, pictureHeight);
}

void Tfmaincrop::SetProjectSize(int pictureWidth, int pictureHeight) {
  lb_prjsize_->setText(ProjectSizeText(pictureWidth, pictureHeight));
}

void Tfmaincrop::LoadPictureFromStream(QIODevice& stream) {
  QImageReader reader(&stream);
  QImage picture = reader.read();
  if (picture.isNull()) {
    throw Failure(
        QStringLiteral("The picture cannot be read: %1").arg(reader.errorString()).toStdString());
  }
  // The main window's picture is changed only after decoding succeeded, so a failed read leaves it
  // as it was.
  TForm1* form = Windows().Form1;
  form->sourcePicture() = picture;
  form->Image_orgsrc()->SetPicture(picture);
  lb_miSize_->setText(
      QStringLiteral("Picture Size %1x%2 Pixels").arg(picture.width()).arg(picture.height()));
}

}  // namespace quillon
