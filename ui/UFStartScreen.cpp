/*
 * Builds the start screen as fixed-size, absolutely placed controls. On its first show it centres
 * itself and requests the update page. The request counts the run in the application folder, turns
 * the run text into the program's request fields, signs them with a token and sends the browser
 * view to the resulting address. shown_ makes later shows skip both the counting and the request.
 */
#include "ui/UFStartScreen.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "artwork/programicon.h"
#include "artwork/startpicture.h"
#include "ui/startscreentexts.h"
#include "ui/updatepageview.h"
#include "update/runcounter.h"
#include "update/updaterequest.h"

namespace quillon {

namespace {

// The window is fixed at this size, and every control is placed by coordinates inside it.
constexpr QSize clientSize(720, 358);
constexpr int startPictureSize = 320;
constexpr int programIconSize = 128;

// The icon is drawn at its full 128 pixels; its box ends where the window's
// right margin begins, so it is scaled down a little to fit inside the window.
constexpr QRect iconBox(601, 16, 111, 111);

// Sets the font size in pixels, so the text keeps the same size on screen whatever the font's
// point setting.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int pixelSize) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  label->setFont(font);
  return label;
}

QLabel* MakePicture(QWidget* parent, const char* name, const QImage& image, const QRect& box) {
  auto* picture = new QLabel(parent);
  picture->setObjectName(QString::fromLatin1(name));
  picture->setGeometry(box);
  picture->setAlignment(Qt::AlignCenter);
  // boundedTo means an image is only ever shrunk, never enlarged. The 128-pixel icon becomes 111 ×
  // 111 in its box, and a smaller image is shown centred.
  picture->setPixmap(QPixmap::fromImage(image.scaled(
      box.size().boundedTo(image.size()), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  return picture;
}

}  // namespace

// With an owner it is a dialog tied to that window. Without one it is a top-level window kept
// above every other window.
TFStartScreen::TFStartScreen(const QString& applicationFolderPath, QWidget* owner)
    : QWidget(owner, owner != nullptr ? Qt::Dialog : Qt::Window | Qt::WindowStaysOnTopHint),
      applicationFolderPath_(applicationFolderPath) {
  setObjectName(QStringLiteral("TFStartScreen"));
  setWindowTitle(QString::fromUtf8(startScreenCaption));
  setFixedSize(clientSize);
  CreateControls();
}

void TFStartScreen::CreateControls() {
  Image1 = MakePicture(this, "Image1", DrawStartPicture(startPictureSize), QRect(8, 8, 320, 342));

  Label1 = MakeLabel(this, "Label1", QString::fromUtf8(programNameText), 32);
  Label1->move(336, 8);
  Label1->adjustSize();

  ImageControl1 = MakePicture(this, "ImageControl1", DrawProgramIcon(programIconSize), iconBox);

  Label2 = MakeLabel(this, "Label2", QString::fromUtf8(checkingText), 14);
  Label2->setGeometry(336, 155, 364, 17);

  WebBrowser1 = CreateUpdatePageView(this);
  WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
  WebBrowser1->setGeometry(336, 180, 364, 121);

  Button1 = new QPushButton(QString::fromUtf8(okText), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(540, 309, 160, 41);
  connect(Button1, &QPushButton::clicked, this, &TFStartScreen::Button1Click);
}

void TFStartScreen::showEvent(QShowEvent* event) {
  // Qt sends a show event every time the window appears, so FormShow guards itself.
  QWidget::showEvent(event);
  FormShow();
}

void TFStartScreen::FormShow() {
  // Only the first show counts a run and sends a request. Hiding and showing again changes
  // nothing.
  if (shown_) {
    return;
  }
  shown_ = true;
  CentreOnMainWindow();
  RequestUpdatePage();
}

void TFStartScreen::RequestUpdatePage() {
  // Kept in members so runText() and requestAddress() report the first show's values afterwards.
  runText_ = CountRun(applicationFolderPath_);
  const UpdateRequestFields fields = ProgramRequestFields(runText_);
  requestAddress_ = UpdateRequestAddress(fields, UpdateToken(fields));
  WebBrowser1->Navigate(requestAddress_);
}

// The main window is usually not on screen yet, so fall back to the screen.
void TFStartScreen::CentreOnMainWindow() {
  QRect area;
  // Prefers the owner's frame, but only while it is visible. Otherwise it uses the primary
  // screen's free area. With no screen at all the window stays where it is.
  if (parentWidget() != nullptr && parentWidget()->isVisible()) {
    area = parentWidget()->frameGeometry();
  } else if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
    area = screen->availableGeometry();
  } else {
    return;
  }
  // Uses the frame geometry so the title bar is included when centring.
  QRect frame = frameGeometry();
  frame.moveCenter(area.center());
  move(frame.topLeft());
}

void TFStartScreen::Button1Click() {
  close();
}

}  // namespace quillon
